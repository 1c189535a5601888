#pragma once

// The input handling of the classic standard text box, shared by the
// single-line and the multi-line constituent text boxes: key down and up,
// key press (the ANSI code by reference before insertion; 0 inserts nothing;
// control codes such as Backspace and Ctrl+V included), input-method commits
// through key press too, the mouse notifications in twips, got and lost
// focus, and the Spanish edit menu. It raises the notifications itself, as
// signals, as Qt's line control does for QLineEdit; the text box only routes
// its events here (TextEditorAdaptor).
//
// Typed text goes through key press by whole characters, those outside the
// 16-bit range included. A code the host puts in place of a character has the
// effect it has when typed: 8 erases as Backspace, whatever the original key.
// A key the text box does not use (Esc, for one) goes on to the window, unless
// key down set its code to 0.

#include "textkit_export.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVarLengthArray>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace TextKit {

/// The classic text box's input handling and the notifications it raises.
class TEXTKIT_EXPORT TextInputHandler : public QObject
{
    Q_OBJECT

public:
    /// An entry of the edit menu.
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

    /// What the input handling needs of its text box.
    class Editor
    {
    public:
        /// The widget whose focus and window the handling watches.
        virtual QWidget *editorWidget() = 0;
        /// True when the text takes no changes from the user.
        virtual bool isLocked() const = 0;
        /// Inserts typed text at the caret in place of the selection, within
        /// the maximum length.
        virtual void insertTyped(const QString &text) = 0;
        /// Erases as Backspace does.
        virtual void eraseBackward() = 0;
        /// True when line breaks are text here (a multi-line box), not keys.
        virtual bool takesLineBreaks() const = 0;
        /// The editor's own handling of a key.
        virtual void defaultKeyPress(QKeyEvent *event) = 0;
        /// The editor's own handling of an input-method event.
        virtual void defaultInputMethod(QInputMethodEvent *event) = 0;
        /// The text a commit may add before the maximum length is reached.
        virtual QString fitCommit(const QString &commit, const QInputMethodEvent &event) = 0;
        /// True when the edit menu's `action` can run now.
        virtual bool isEditActionAvailable(EditAction action) const = 0;
        /// Runs the edit menu's `action`.
        virtual void runEditAction(EditAction action) = 0;
        /// Somebody needs the text's changes: report them from now on.
        virtual void reportTextChanges() = 0;
        /// Somebody listens to textEdited: report the user's edits from now on.
        virtual void reportEdits() = 0;

    protected:
        ~Editor() = default;
    };

    /// The control that owns the text box. It hears every notification by
    /// direct call, before any slot connected to the signals: a form of many
    /// controls then pays for no connections.
    class Owner
    {
    public:
        virtual void onKeyDown(qint16 &keyCode, qint16 &shift) = 0;
        virtual void onKeyPress(qint16 &keyAscii) = 0;
        virtual void onKeyUp(qint16 &keyCode, qint16 &shift) = 0;
        virtual void onClick() = 0;
        virtual void onDoubleClick() = 0;
        virtual void onMouseDown(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void onMouseMove(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void onMouseUp(qint16 &button, qint16 &shift, float &x, float &y) = 0;
        virtual void onGotFocus() = 0;
        virtual void onLostFocus() = 0;
        virtual void onTextChanged() = 0;
        virtual void onTextEdited(const QString &text) = 0;
        virtual void onPasting(QString &text) = 0;

    protected:
        ~Owner() = default;
    };

    /// The input handling of `editor`, which must outlive it.
    explicit TextInputHandler(Editor &editor) : m_editor(editor) {}

    /// Makes `owner` hear the notifications first; none stops that.
    void setOwner(Owner *owner) { m_owner = owner; }
    /// The owner needs text changes from now on: a text box reports them
    /// only once somebody listens, so that a form of many pays nothing.
    void watchTextChanges() { m_editor.reportTextChanges(); }
    /// The owner needs the user's edits from now on.
    void watchEdits() { m_editor.reportEdits(); }

    /// True when a key event types text (rather than a control or nothing).
    static bool typesText(const QKeyEvent &event);
    /// What of `text` the user may add to a text box that keeps `keptLength`
    /// characters besides those the addition replaces, under `maximumLength`
    /// (0 = no limit). Typed, pasted and committed text all count this way, in
    /// UTF-16 units as the length of Text does; the cut never splits a surrogate
    /// pair or a CR LF. Text set by code is never cut.
    static QString fittingText(const QString &text, qsizetype keptLength, qint32 maximumLength);

    /// Handles a key press: KeyDown, KeyPress, then the text box's own answer.
    void handleKeyPress(QKeyEvent *event);
    /// Handles a key release: KeyUp.
    void handleKeyRelease(QKeyEvent *event);
    /// Handles an input-method event; a commit goes through KeyPress, without the control
    /// characters it may hold (but for a multi-line box's line breaks).
    void handleInputMethod(QInputMethodEvent *event);
    /// While KeyPress hears a character of a key or a commit that types several: the
    /// characters before it that are to be inserted with it; else empty.
    QString typedBefore() const;
    /// Raises MouseDown; `position` is in the text box's own coordinates.
    void handleMousePress(const QMouseEvent &event, QPointF position);
    /// Raises MouseMove; `position` is in the text box's own coordinates.
    void handleMouseMove(const QMouseEvent &event, QPointF position);
    /// Raises MouseUp, then Click for a left button released over the box
    /// unless the release ends a double click.
    void handleMouseRelease(const QMouseEvent &event, QPointF position, bool inside);
    /// Raises DblClick for the left button.
    void handleDoubleClick(const QMouseEvent &event);

    /// Raises got focus, but only for a focus move inside the window (Tab,
    /// Shift+Tab, a click, code): not the focus coming back with the window
    /// or from a popup menu.
    void handleFocusIn(const QFocusEvent &event);
    /// Raises lost focus, with the same exceptions as handleFocusIn().
    void handleFocusOut(const QFocusEvent &event);
    /// When the focus moved on inside the window while it was inactive, the
    /// box has lost it for good.
    void handleWindowActivated();

    /// The edit menu in Spanish, as Qt's own Spanish translation has it,
    /// whether or not the host loaded that translation. Owned by the caller.
    QMenu *createEditMenu();
    /// Shows the edit menu at `globalPosition`; it deletes itself when closed.
    void popupEditMenu(QPoint globalPosition);

    /// The text changed, whatever changed it: tells the owner, then raises textChanged.
    void reportTextChanged();
    /// The user edited the text: tells the owner, then raises textEdited.
    void reportTextEdited(const QString &text);
    /// A paste is about to insert `text`: the owner, then pasting, may change it.
    void reportPasting(QString &text);

Q_SIGNALS:
    /// A key went down: virtual key code and shift mask; a code of 0 takes the key.
    void keyDown(qint16 &keyCode, qint16 &shift);
    /// A character or control code before it is inserted; 0 inserts nothing.
    void keyPress(qint16 &keyAscii);
    /// A key went up: virtual key code and shift mask.
    void keyUp(qint16 &keyCode, qint16 &shift);
    /// A left click over the box.
    void click();
    /// A left double click.
    void doubleClick();
    /// A mouse button went down: button mask, shift mask, position in twips.
    void mouseDown(qint16 &button, qint16 &shift, float &x, float &y);
    /// The mouse moved: buttons held, shift mask, position in twips.
    void mouseMove(qint16 &button, qint16 &shift, float &x, float &y);
    /// A mouse button went up: button mask, shift mask, position in twips.
    void mouseUp(qint16 &button, qint16 &shift, float &x, float &y);
    /// The box got the focus by a move inside the window.
    void gotFocus();
    /// The box lost the focus by a move inside the window.
    void lostFocus();
    /// The box's text changed, whatever changed it.
    void textChanged();
    /// The user edited the text; `text` is the text now.
    void textEdited(const QString &text);
    /// Before a paste that the text box offers (the single-line one offers
    /// every paste): the text to insert, which a handler may change.
    void pasting(QString &text);

protected:
    /// The text box reports text changes and the user's edits once their
    /// signals have a listener.
    void connectNotify(const QMetaMethod &signal) override;

private:
    // The notifications the owner hears first; no signal follows once the
    // owner has destroyed the text box.
    void raiseKeyDown(qint16 &keyCode, qint16 &shift);
    void raiseKeyPress(qint16 &keyAscii);
    void raiseGotFocus();
    void raiseLostFocus();

    // One step of typed text after key press: text to insert, or the
    // control code the host put in place of a character.
    struct TypedStep
    {
        QString text;
        qint16 control = 0;
    };
    // A key types one step: no list on the heap for it.
    using TypedSteps = QVarLengthArray<TypedStep, 1>;

    // Runs every character of `typed` through key press.
    TypedSteps passThroughKeyPress(const QString &typed);
    // How far passThroughKeyPress() has come, for typedBefore().
    struct Typing
    {
        const QString &typed;
        const qsizetype &leading;
        const bool &changed;
        const TypedSteps &steps;
    };
    void applySteps(const TypedSteps &steps);
    // Carries out a control code that the host put in place of a key's own.
    void applyControlCode(qint16 code);
    using MouseSignal = void (TextInputHandler::*)(qint16 &, qint16 &, float &, float &);
    using MouseHeard = void (Owner::*)(qint16 &, qint16 &, float &, float &);
    void raiseMouse(MouseHeard heard, MouseSignal signal, qint16 button, const QMouseEvent &event,
                    QPointF position);

    Editor &m_editor;
    Owner *m_owner = nullptr;
    bool m_releaseEndsDoubleClick = false;
    bool m_focusLeftWithWindow = false;
    const Typing *m_typing = nullptr;
};

} // namespace TextKit
