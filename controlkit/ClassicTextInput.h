#pragma once

// The input handling of the classic standard text box, shared by the
// single-line and the multi-line constituent text boxes: key down and up,
// key press (the ANSI code by reference before insertion; 0 inserts nothing;
// control codes such as Backspace and Ctrl+V included), input-method commits
// through key press too, and the mouse notifications in twips.

#include <QPointF>
#include <QString>

class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace ControlKit {

class ClassicTextInput
{
public:
    // What the input handling needs of its text box.
    class Editor
    {
    public:
        virtual QWidget *editorWidget() = 0;
        virtual bool isLocked() const = 0;
        // Inserts typed text at the caret in place of the selection, within
        // the maximum length.
        virtual void insertTyped(const QString &text) = 0;
        virtual void eraseBackward() = 0;
        virtual void defaultKeyPress(QKeyEvent *event) = 0;
        virtual void defaultInputMethod(QInputMethodEvent *event) = 0;
        // The text a commit may add before the maximum length is reached.
        virtual QString fitCommit(const QString &commit, const QInputMethodEvent &event) = 0;

        virtual void raiseKeyDown(qint16 &keyCode, qint16 &shift) = 0;
        virtual void raiseKeyPress(qint16 &keyAscii) = 0;
        virtual void raiseKeyUp(qint16 &keyCode, qint16 &shift) = 0;
        virtual void raiseMouseDown(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseMouseMove(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseMouseUp(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseClick() = 0;
        virtual void raiseDoubleClick() = 0;

    protected:
        ~Editor() = default;
    };

    explicit ClassicTextInput(Editor &editor) : m_editor(editor) {}

    void keyPress(QKeyEvent *event);
    void keyRelease(QKeyEvent *event);
    void inputMethod(QInputMethodEvent *event);
    // Positions are in the text box's own coordinates.
    void mouseDown(const QMouseEvent &event, QPointF position);
    void mouseMove(const QMouseEvent &event, QPointF position);
    // Raises MouseUp, then Click for a left button released over the box
    // unless the release ends a double click.
    void mouseUp(const QMouseEvent &event, QPointF position, bool inside);
    void doubleClick(const QMouseEvent &event);

    // Gives the standard edit menu's actions their Spanish texts.
    static void translateStandardMenu(QMenu *menu);

private:
    // Runs every character of `typed` through key press; gives what to insert.
    QString passThroughKeyPress(const QString &typed);
    // Carries out a control code that the host put in place of a key's own.
    void applyControlCode(qint16 code);
    using MouseNotification = void (Editor::*)(qint16 &, qint16 &, float &, float &);
    void raiseMouse(MouseNotification notification, qint16 button, const QMouseEvent &event,
                    QPointF position);

    Editor &m_editor;
    bool m_releaseEndsDoubleClick = false;
};

} // namespace ControlKit
