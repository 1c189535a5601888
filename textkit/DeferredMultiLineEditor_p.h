#pragma once

// The multi-line text box of a text area control (Text1), as the control
// sees it. Qt's plain text editor costs about 25 KB and 0.2 ms to build,
// which a form of thousands of text areas would pay for each one the user
// never reaches. This widget keeps what the control
// sets (text, limit, lock, alignment, border, scroll bar) and creates its
// editor (MultiLineEditor) only once the editor is needed: when the box
// is first painted, takes the focus, or is asked for editor(). A paint fills
// the editor with the lines in sight only; the focus and editor() fill it
// with the whole text. From then on the box hands everything to the
// editor. The input handling lives here, so a control hears the same
// notifications before and after.

#include "TextEditor_p.h"
#include "TextInputHandler_p.h"
#include "textkit_export.h"

#include <QWidget>

namespace TextKit {

class MultiLineEditor;

/// A text area's text box, which creates its editor when first needed.
class TEXTKIT_EXPORT DeferredMultiLineEditor : public QWidget,
                                               public TextEditor,
                                               private TextInputHandler::Editor
{
    Q_OBJECT

public:
    /// A text box named Text1, child of `parent`, without its editor yet.
    explicit DeferredMultiLineEditor(QWidget *parent = nullptr);
    /// Destroys the editor while the input handling is still there.
    ~DeferredMultiLineEditor() override;

    /// The editor holding the whole text, created or filled now if need be.
    MultiLineEditor *editor();
    /// True once the editor exists.
    bool hasEditor() const { return m_editor != nullptr; }

    QWidget *widget() override { return this; }
    const QWidget *widget() const override { return this; }
    /// The input handling, which raises the notifications.
    TextInputHandler &input() override { return m_input; }

    QString text() const override;
    void setText(const QString &text) override;
    qint32 maximumLength() const override;
    void setMaximumLength(qint32 length) override;
    bool isLocked() const override;
    void setLocked(bool locked) override;
    Qt::Alignment horizontalAlignment() const override;
    void setHorizontalAlignment(Qt::Alignment alignment) override;
    void setBorder(bool nativeFrame, const QString &styleSheet) override;
    /// The editor's viewport once it exists; this widget before.
    QWidget *pointerWidget() override;
    void selectWholeText() override;
    /// Kept for the editor, which takes the focus, until it exists.
    void setAccessibleField(const QString &name, const QString &description) override;

    /// Shows or hides the vertical scroll bar.
    void setVerticalScrollBarShown(bool shown);
    /// True when the vertical scroll bar shows.
    bool isVerticalScrollBarShown() const;

protected:
    /// The first paint creates the editor and paints it.
    void paintEvent(QPaintEvent *event) override;
    /// The focus goes on to the editor, created now if need be.
    void focusInEvent(QFocusEvent *event) override;
    /// The editor fills the box.
    void resizeEvent(QResizeEvent *event) override;
    /// A new font reaches an editor with a style sheet too.
    void changeEvent(QEvent *event) override;

private:
    // What the control set before the editor existed.
    struct Settings
    {
        QString text;
        QString styleSheet;
        qint32 maximumLength = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool locked = false;
        bool nativeFrame = true;
        bool verticalScrollBar = false;
        QString accessibleName;
        QString accessibleDescription;
    };

    // The editor, created now holding the lines in sight if it does not exist yet.
    MultiLineEditor *createEditor();

    // The input handling's needs, met by the editor.
    QWidget *editorWidget() override;
    void insertTyped(const QString &text) override;
    void eraseBackward() override;
    bool takesLineBreaks() const override { return true; }
    void defaultKeyPress(QKeyEvent *event) override;
    void defaultInputMethod(QInputMethodEvent *event) override;
    QString fitCommit(const QString &commit, const QInputMethodEvent &event) override;
    bool isEditActionAvailable(TextInputHandler::EditAction action) const override;
    void runEditAction(TextInputHandler::EditAction action) override;
    // The editor reports every change, always.
    void reportTextChanges() override {}
    void reportEdits() override {}

    Settings m_settings;
    MultiLineEditor *m_editor = nullptr;
    TextInputHandler m_input{*this};
};

} // namespace TextKit
