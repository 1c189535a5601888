#pragma once

// The input handling of the classic standard text box, shared by the
// single-line and the multi-line constituent text boxes: key down and up,
// key press (the ANSI code by reference before insertion; 0 inserts nothing;
// control codes such as Backspace and Ctrl+V included), input-method commits
// through key press too, the mouse notifications in twips, got and lost
// focus, and the Spanish edit menu.
//
// Typed text goes through key press by whole characters, those outside the
// 16-bit range included. A code the host puts in place of a character has the
// effect it has when typed: 8 erases as Backspace, whatever the original key.
// A key the text box does not use (Esc, for one) goes on to the window, unless
// key down set its code to 0.

#include "controlkit_export.h"

#include <QPointF>
#include <QString>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace ControlKit {

class CONTROLKIT_EXPORT ClassicTextInput
{
public:
    enum class EditAction
    {
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        SelectAll
    };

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
        virtual bool isEditActionAvailable(EditAction action) const = 0;
        virtual void runEditAction(EditAction action) = 0;

        virtual void raiseKeyDown(qint16 &keyCode, qint16 &shift) = 0;
        virtual void raiseKeyPress(qint16 &keyAscii) = 0;
        virtual void raiseKeyUp(qint16 &keyCode, qint16 &shift) = 0;
        virtual void raiseMouseDown(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseMouseMove(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseMouseUp(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void raiseClick() = 0;
        virtual void raiseDoubleClick() = 0;
        virtual void raiseGotFocus() = 0;
        virtual void raiseLostFocus() = 0;

    protected:
        ~Editor() = default;
    };

    explicit ClassicTextInput(Editor &editor) : m_editor(editor) {}

    // True when a key event types text (rather than a control or nothing).
    static bool typesText(const QKeyEvent &event);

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

    // Only a focus move inside the window raises got and lost focus (Tab,
    // Shift+Tab, a click, code): not the focus leaving and coming back with
    // the window, nor a popup menu.
    void focusIn(const QFocusEvent &event);
    void focusOut(const QFocusEvent &event);
    // When the focus moved on inside the window while it was inactive, the
    // box has lost it for good.
    void windowActivated();

    // The edit menu in Spanish, as Qt's own Spanish translation has it,
    // whether or not the host loaded that translation. Owned by the caller.
    QMenu *createEditMenu();

private:
    // One step of typed text after key press: text to insert, or the
    // control code the host put in place of a character.
    struct TypedStep
    {
        QString text;
        qint16 control = 0;
    };
    using TypedSteps = QList<TypedStep>;

    // Runs every character of `typed` through key press.
    TypedSteps passThroughKeyPress(const QString &typed);
    void applySteps(const TypedSteps &steps);
    // Carries out a control code that the host put in place of a key's own.
    void applyControlCode(qint16 code);
    using MouseNotification = void (Editor::*)(qint16 &, qint16 &, float &, float &);
    void raiseMouse(MouseNotification notification, qint16 button, const QMouseEvent &event,
                    QPointF position);

    Editor &m_editor;
    bool m_releaseEndsDoubleClick = false;
    bool m_focusLeftWithWindow = false;
};

} // namespace ControlKit
