#pragma once

// The multi-line editor of a text area's text box (Text1), which
// DeferredMultiLineEditor creates when it is first needed: a plain text editor
// whose lines wrap, with no scroll bars until the control shows the vertical
// one. Its input handling raises what LineEditor's raises; Enter
// starts a new line and Tab moves the focus. The maximum length limits what
// the user types, pastes or commits (TextInputHandler::fittingText, counted on
// the stored text); text set by code is never cut. text() reads back exactly
// what setText() set, line breaks and U+00A0 included (MultiLineText); only
// the display differs. Locked forbids changes only: the caret still moves
// and selects with the keys.
//
// Qt's editor keeps some 100 bytes a line, 300 more once a new width lays
// every line out, and takes microseconds a line to fill: a text of a
// million lines would cost a shown box 400 MB and seconds. Until the user
// reaches for the text (focus, a click, the wheel, a key) or the host asks
// for the editor, its document holds only the lines in sight and the last
// ones, which the scroll bar measures: the box looks the same and costs
// what it shows.

#include "MultiLineText.h"
#include "TextEditorAdaptor_p.h"
#include "textkit_export.h"

#include <QPlainTextEdit>

namespace TextKit {

/// The multi-line constituent text box, a QPlainTextEdit.
class TEXTKIT_EXPORT MultiLineEditor : public TextEditorAdaptor<QPlainTextEdit>
{
    Q_OBJECT

public:
    /// An editor named Text1 holding `text` (the lines in sight of it until
    /// loadWholeText()), child of `parent`, whose events go to `input`.
    MultiLineEditor(TextInputHandler &input, const QString &text, QWidget *parent);

    /// The input handling, the text box's, which raises the notifications.
    TextInputHandler &input() override { return m_input; }
    /// The text exactly as set or edited.
    QString text() const override { return m_content.text(); }
    /// Sets the text, unfiltered and uncut.
    void setText(const QString &text) override;
    Qt::Alignment horizontalAlignment() const override;
    void setHorizontalAlignment(Qt::Alignment alignment) override;
    /// The styled panel frame, or a flat border from `styleSheet`.
    void setBorder(bool nativeFrame, const QString &styleSheet) override;
    /// The viewport, where the text shows.
    QWidget *pointerWidget() override { return viewport(); }

    /// Shows or hides the vertical scroll bar.
    void setVerticalScrollBarShown(bool shown);
    /// True when the vertical scroll bar shows.
    bool isVerticalScrollBarShown() const;

    /// Fills the document with the whole text, if it holds only the lines
    /// in sight; from now on it always holds the whole text.
    void loadWholeText();

protected:
    /// Locked still lets the keys move the caret and select; a new font
    /// brings other lines into sight.
    void changeEvent(QEvent *event) override;
    /// Other lines come into sight.
    void resizeEvent(QResizeEvent *event) override;
    /// The user reaching for the text loads all of it first.
    bool event(QEvent *event) override;
    /// The same for the viewport's events.
    bool viewportEvent(QEvent *event) override;
    /// The same for the scroll bar's.
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Leaves no selection behind, as the single-line box.
    void focusOutEvent(QFocusEvent *event) override;
    /// Pastes what fits under the maximum length.
    void insertFromMimeData(const QMimeData *source) override;
    /// From viewport to text box coordinates.
    QPointF boxPosition(const QMouseEvent &event) const override;
    /// True over the viewport.
    bool releasedOverText(const QMouseEvent &event) const override;

private:
    // The text box forwards its input handling's needs here.
    friend class DeferredMultiLineEditor;

    // What fits of `text` in place of the selection, under the maximum
    // length, in the form the text stores it.
    QString fitting(const QString &text) const;
    void reportTextChange();
    // Puts the text, or the lines of it in sight, into the document.
    void fillDocument();
    // Fills the document again when it holds the lines in sight only, after
    // a change that laid them out anew.
    void refillBeginning();

    void insertTyped(const QString &text) override;
    void eraseBackward() override;
    bool takesLineBreaks() const override { return true; }
    void defaultKeyPress(QKeyEvent *event) override;
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        return ZunelCore::MultiLineText::shownForm(fitting(commit));
    }
    bool isEditActionAvailable(TextInputHandler::EditAction action) const override;
    void pasteFromClipboard() override { paste(); }
    // reportTextChange() raises both, always: the stored text follows every change.
    void reportTextChanges() override {}
    void reportEdits() override {}
    void deleteSelection() override { textCursor().removeSelectedText(); }

    TextInputHandler &m_input;
    ZunelCore::MultiLineText m_content;
    bool m_settingText = false;
    bool m_fillingDocument = false; // no change to the text at all
    bool m_wholeTextWanted = false;
    bool m_linesLeftOut = false;
};

} // namespace TextKit
