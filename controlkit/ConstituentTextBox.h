#pragma once

// The single-line text box every typed control wraps (Text1). It reports
// what the classic standard text box reports, with arguments by reference:
// key down and up (virtual key code, shift mask), key press (the character's
// ANSI code before it is inserted; 0 inserts nothing), clicks, mouse
// down/move/up (button mask, shift mask, X and Y in twips), got and lost
// focus.
//
// Every typed character goes through keyPress: key events, dead keys and
// input-method commits alike; Backspace and control characters such as
// Ctrl+V (22) too, so a 0 suppresses them. Text set by code is not
// filtered; every paste (Ctrl+V, Shift+Insert, the edit menu, the middle
// button) is offered to `pasting` first, which may change it or empty it to
// refuse it. Locked (read-only) holds for every way of typing. The maximum
// length limits what the user types, pastes or commits through an input
// method, in whole characters (TextBoxRules::fittingText); text set by code
// is never cut, nor is the current text when the limit is lowered.

#include "ClassicTextInput.h"
#include "controlkit_export.h"

#include <QClipboard>
#include <QLineEdit>

namespace ControlKit {

class CONTROLKIT_EXPORT ConstituentTextBox : public QLineEdit, private ClassicTextInput::Editor
{
    Q_OBJECT

public:
    explicit ConstituentTextBox(QWidget *parent = nullptr);

    // 0 means no limit.
    void setMaximumLength(qint32 length);
    qint32 maximumLength() const;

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
    // Before a paste: the text to insert, which a handler may change.
    void pasting(QString &text);

protected:
    bool event(QEvent *event) override;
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

private:
    // What fits of `text` in place of the selection, in whole characters.
    QString fitting(const QString &text) const;
    // Pastes what `pasting` leaves of the clipboard and what fits of it;
    // QLineEdit's own paste would cut a text set by code down to the limit.
    void pasteFrom(QClipboard::Mode mode);

    QWidget *editorWidget() override { return this; }
    bool isLocked() const override { return isReadOnly(); }
    void insertTyped(const QString &text) override;
    void eraseBackward() override { backspace(); }
    void defaultKeyPress(QKeyEvent *event) override;
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        QLineEdit::inputMethodEvent(event);
    }
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        return fitting(commit);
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
};

} // namespace ControlKit
