#pragma once

// The multi-line text box a text area control wraps (Text1): a plain text
// editor whose lines wrap, with no scroll bars until the control shows the
// vertical one. It reports what ConstituentTextBox reports, through the same
// input handling; Enter starts a new line and Tab moves the focus. The
// maximum length limits what the user types, pastes or commits
// (TextBoxRules::fittingText, counted on the stored text); text set by code
// is never cut. text() reads back exactly what setText() set, line breaks
// and U+00A0 included (MultiLineText); only the display differs. Locked
// forbids changes only: the caret still moves and selects with the keys.

#include "ClassicTextInput.h"
#include "controlkit_export.h"
#include "MultiLineText.h"

#include <QPlainTextEdit>

namespace ControlKit {

class CONTROLKIT_EXPORT ConstituentTextArea : public QPlainTextEdit,
                                              private ClassicTextInput::Editor
{
    Q_OBJECT

public:
    explicit ConstituentTextArea(QWidget *parent = nullptr);

    QString text() const { return m_content.text(); }
    void setText(const QString &text);
    // 0 means no limit.
    void setMaximumLength(qint32 length) { m_maximumLength = length; }
    qint32 maximumLength() const { return m_maximumLength; }
    void setVerticalScrollBarShown(bool shown);
    bool isVerticalScrollBarShown() const;

    // The Spanish edit menu the box shows; owned by the caller.
    QMenu *createEditMenu();

Q_SIGNALS:
    void keyDown(qint16 &keyCode, qint16 &shift);
    void keyPress(qint16 &keyAscii);
    void keyUp(qint16 &keyCode, qint16 &shift);
    void click();
    void doubleClick();
    void mouseDown(qint16 &button, qint16 &shift, float &x, float &y);
    void mouseMove(qint16 &button, qint16 &shift, float &x, float &y);
    void mouseUp(qint16 &button, qint16 &shift, float &x, float &y);
    void gotFocus();
    void lostFocus();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // What fits of `text` in place of the selection, under the maximum
    // length, in the form the text stores it.
    QString fitting(const QString &text) const;
    QPointF editorPosition(const QMouseEvent &event) const;

    QWidget *editorWidget() override { return this; }
    bool isLocked() const override { return isReadOnly(); }
    void insertTyped(const QString &text) override;
    void eraseBackward() override;
    void defaultKeyPress(QKeyEvent *event) override;
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        QPlainTextEdit::inputMethodEvent(event);
    }
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        return MultiLineText::shownForm(fitting(commit));
    }
    bool isEditActionAvailable(ClassicTextInput::EditAction action) const override;
    void runEditAction(ClassicTextInput::EditAction action) override;
    void raiseKeyDown(qint16 &keyCode, qint16 &shift) override { Q_EMIT keyDown(keyCode, shift); }
    void raiseKeyPress(qint16 &keyAscii) override { Q_EMIT keyPress(keyAscii); }
    void raiseKeyUp(qint16 &keyCode, qint16 &shift) override { Q_EMIT keyUp(keyCode, shift); }
    void raiseMouseDown(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT mouseDown(button, shift, x, y);
    }
    void raiseMouseMove(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT mouseMove(button, shift, x, y);
    }
    void raiseMouseUp(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT mouseUp(button, shift, x, y);
    }
    void raiseClick() override { Q_EMIT click(); }
    void raiseDoubleClick() override { Q_EMIT doubleClick(); }
    void raiseGotFocus() override { Q_EMIT gotFocus(); }
    void raiseLostFocus() override { Q_EMIT lostFocus(); }

    ClassicTextInput m_input{*this};
    qint32 m_maximumLength = 0;
    MultiLineText m_content;
    bool m_settingText = false;
};

} // namespace ControlKit
