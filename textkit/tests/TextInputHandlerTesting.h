/*
 * Lets a test drive a TextInputHandler without a real text box and read back, as plain strings,
 * what the handler did in which order. FakeEditor and FakeOwner stand on the two sides of the
 * handler, and logSignals listens to its signals. If the owner and logSignals are given the
 * editor's own calls list, all three write into one log and their order can be compared. An Action
 * only stores its arguments; the event is built and handed to the handler when the action runs, so
 * actions can sit in data rows.
 */
#pragma once

// A fake text box and a fake owner that record what the classic input
// handling asks of them, and the actions a test hands it, for the tests of
// TextInputHandler.

#include "TextInputHandler_p.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using TextKit::TextInputHandler;
using EditAction = TextInputHandler::EditAction;

namespace TextInputHandlerTesting {

// The smallest int lies outside the qint16 range of -32768 to 32767, so no key code, button or
// shift can be mistaken for it.
inline constexpr int kLeave = std::numeric_limits<int>::min();

// Indexed by int(EditAction), so the names must stay in the order of the enumerators; a name out
// of place would log and enable a different action.
inline const QStringList kEditActionNames{"Undo",  "Redo",   "Cut",      "Copy",
                                          "Paste", "Delete", "SelectAll"};

// An editable text box that records what the input handling asks of it. It
// uses the keys that type printable text and leaves every other key to its
// window. Locked is left to tst_lineeditor, where Qt's editor would otherwise
// take a commit.
class FakeEditor final : public TextInputHandler::Editor
{
public:
    // Gives null once the owner has deleted the box, because box is a QPointer.
    QWidget *editorWidget() override { return box; }
    bool isLocked() const override { return false; }
    void insertTyped(const QString &text) override { calls << QStringLiteral("insert ") + text; }
    void eraseBackward() override { calls << QStringLiteral("erase"); }
    bool takesLineBreaks() const override { return false; }
    void defaultKeyPress(QKeyEvent *event) override
    {
        calls << QStringLiteral("own key ") + QKeySequence(event->keyCombination()).toString();
        // Accepting depends on the first character: "a" is accepted, while Return with "\r" and an
        // arrow key with no text are ignored. The empty test has to come first, since front()
        // needs at least one character.
        event->setAccepted(!event->text().isEmpty() && event->text().front().isPrint());
    }
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        calls << QStringLiteral("own commit '%1'").arg(event->commitString());
    }
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        // With room 2 the commit "abc" becomes "ab", and with room 0 nothing is left. Room is not
        // used up, so a second commit is cut against the same number.
        return room < 0 ? commit : commit.left(room);
    }
    bool isEditActionAvailable(EditAction action) const override
    {
        // Nothing is available until a test adds names from kEditActionNames, such as "Paste", to
        // the list.
        return available.contains(kEditActionNames[int(action)]);
    }
    void runEditAction(EditAction action) override
    {
        calls << QStringLiteral("run ") + kEditActionNames[int(action)];
    }
    void reportTextChanges() override { calls << QStringLiteral("report changes"); }
    void reportEdits() override { calls << QStringLiteral("report edits"); }

    // Declared before box, whose initializer passes this window's address as the parent. The
    // window owns the box and deletes it if no owner has done so; the QPointer only watches it.
    QWidget window;
    QPointer<QWidget> box = new QWidget(&window); // an owner may delete it
    int room = -1;                                // what a commit may add; below 0 all of it
    QStringList available;
    QStringList calls;
};

// An owner that logs what it hears and changes what it hears by reference:
// a number by one, a text by a "+"; it may delete the text box on hearing
// one notification.
class FakeOwner final : public TextInputHandler::Owner
{
public:
    // Keeps references, so the log and the editor must outlive the owner.
    FakeOwner(QStringList &log, FakeEditor &editor) : log(log), editor(editor) {}

    void onKeyDown(qint16 &code, qint16 &shift) override { hear("keyDown", code, shift); }
    void onKeyPress(qint16 &code) override { hear("keyPress", code); }
    void onKeyUp(qint16 &code, qint16 &shift) override { hear("keyUp", code, shift); }
    void onClick() override { hear("click"); }
    void onDoubleClick() override { hear("doubleClick"); }
    void onMouseDown(qint16 &button, qint16 &shift, float &, float &) override
    {
        // The position is neither logged nor changed; only the button goes up by one.
        hear("mouseDown", button, shift);
    }
    void onMouseMove(qint16 &button, qint16 &shift, float &, float &) override
    {
        hear("mouseMove", button, shift);
    }
    void onMouseUp(qint16 &button, qint16 &shift, float &, float &) override
    {
        hear("mouseUp", button, shift);
    }
    void onGotFocus() override { hear("gotFocus"); }
    void onLostFocus() override { hear("lostFocus"); }
    void onTextChanged() override { hear("textChanged"); }
    void onTextEdited(const QString &text) override { hear("textEdited " + text); }
    void onPasting(QString &text) override
    {
        // Logs the text as it arrived, before the "+": pasting "ab" logs "owner pasting ab" and
        // hands back "ab+".
        hear("pasting " + text);
        if (changes)
            text += u'+';
    }

    QStringList &log;
    FakeEditor &editor;
    bool changes = true;
    QString deletesTheBoxOn;

private:
    void hear(const QString &what, qint16 &first, qint16 &second)
    {
        // Logs before changing, so the log holds what the owner was given: code 65 with shift 0
        // logs "keyDown 65 0" and leaves 66 in the caller's variable. The second number is logged
        // but never changed.
        hear(QStringLiteral("%1 %2 %3").arg(what).arg(first).arg(second));
        if (changes)
            ++first;
    }
    void hear(const QString &what, qint16 &code)
    {
        hear(QStringLiteral("%1 %2").arg(what).arg(code));
        if (changes)
            ++code;
    }
    void hear(const QString &what)
    {
        log << QStringLiteral("owner ") + what;
        // Matches by prefix, so "keyDown" fits "keyDown 65 0". Every string starts with an empty
        // one, so without the second test the first notification would delete the box. A later
        // match deletes a null pointer, which does nothing.
        if (what.startsWith(deletesTheBoxOn) && !deletesTheBoxOn.isEmpty())
            delete editor.box;
    }
};

// Logs every signal of `input` as "signal <name> <arguments>".
inline void logSignals(TextInputHandler &input, QStringList &log)
{
    using Input = TextInputHandler;
    // The inner lambda keeps a reference to the caller's list and the bare name pointer, so the
    // list must outlive the connections and the names should be literals. These slots read the
    // referenced values but never write them, which leaves FakeOwner as the only one here that
    // changes what is passed on.
    const auto logKey = [&log](const char *name) {
        return [&log, name](qint16 &code, qint16 &shift) {
            log << QStringLiteral("signal %1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift);
        };
    };
    const auto logMouse = [&log](const char *name) {
        return [&log, name](qint16 &button, qint16 &shift, float &, float &) {
            log << QStringLiteral("signal %1 %2 %3")
                       .arg(QLatin1String(name))
                       .arg(button)
                       .arg(shift);
        };
    };
    const auto logPlain = [&log](const char *name) {
        return [&log, name] {
            log << QStringLiteral("signal ") + QLatin1String(name);
        };
    };
    QObject::connect(&input, &Input::keyDown, logKey("keyDown"));
    QObject::connect(&input, &Input::keyUp, logKey("keyUp"));
    QObject::connect(&input, &Input::keyPress, [&log](qint16 &code) {
        log << QStringLiteral("signal keyPress %1").arg(code);
    });
    QObject::connect(&input, &Input::mouseDown, logMouse("mouseDown"));
    QObject::connect(&input, &Input::mouseMove, logMouse("mouseMove"));
    QObject::connect(&input, &Input::mouseUp, logMouse("mouseUp"));
    QObject::connect(&input, &Input::click, logPlain("click"));
    QObject::connect(&input, &Input::doubleClick, logPlain("doubleClick"));
    QObject::connect(&input, &Input::gotFocus, logPlain("gotFocus"));
    QObject::connect(&input, &Input::lostFocus, logPlain("lostFocus"));
    QObject::connect(&input, &Input::textChanged, logPlain("textChanged"));
    QObject::connect(&input, &Input::textEdited, [&log](const QString &text) {
        log << QStringLiteral("signal textEdited ") + text;
    });
    QObject::connect(&input, &Input::pasting,
                     [&log](QString &text) { log << QStringLiteral("signal pasting ") + text; });
}

// What the user or the text box does, as the text box hands it to the input handling.
using Action = std::function<void(TextInputHandler &input, FakeEditor &editor)>;

inline Action press(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = {})
{
    // Calls the handler directly instead of posting the event, so neither the focus nor an event
    // loop is needed.
    return [=](TextInputHandler &input, FakeEditor &) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        input.handleKeyPress(&event);
    };
}

// A key held down also sends releases, marked as auto-repeat; autoRepeat lets a test tell those
// from the final one.
inline Action release(int key, const QString &text = QString(),
                      Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
        input.handleKeyRelease(&event);
    };
}

inline QMouseEvent mouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // button is the one that caused the event, buttons those held down after it.
    return QMouseEvent(type, QPointF(1, 1), QPointF(1, 1), button, buttons, {});
}

inline Action mouse(QEvent::Type type, Qt::MouseButton button, bool inside = true)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        // The button counts as held for a press, a move and a double click. Any other type is
        // treated as a release, which gets a new event with no button held, as Qt reports it. Only
        // the release uses inside.
        const QMouseEvent event = mouseEvent(type, button, button);
        if (type == QEvent::MouseButtonPress)
            input.handleMousePress(event, QPointF(1, 1));
        else if (type == QEvent::MouseMove)
            input.handleMouseMove(event, QPointF(1, 1));
        else if (type == QEvent::MouseButtonDblClick)
            input.handleDoubleClick(event);
        else
            input.handleMouseRelease(mouseEvent(type, button, {}), QPointF(1, 1), inside);
    };
}

// The box got or lost the focus.
inline Action focus(QEvent::Type type, Qt::FocusReason reason)
{
    // Only tells the handler; the real focus does not move. Any type but FocusIn is handled as
    // losing the focus.
    return [=](TextInputHandler &input, FakeEditor &) {
        const QFocusEvent event(type, reason);
        if (type == QEvent::FocusIn)
            input.handleFocusIn(event);
        else
            input.handleFocusOut(event);
    };
}

// Its window became active, with the focus on the box or on another widget.
inline Action windowActivated(bool focusOnTheBox)
{
    return [=](TextInputHandler &input, FakeEditor &editor) {
        // The box must still exist when it is to have the focus. The other widget is a child of
        // the window, which deletes it.
        QWidget *focused = focusOnTheBox ? editor.box.data() : new QWidget(&editor.window);
        focused->setFocus();
        input.handleWindowActivated();
    };
}

inline Action commit(const QString &text)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        QInputMethodEvent event;
        // The event has a commit string but no preedit text, so it stands for finished input
        // rather than a composition under way.
        event.setCommitString(text);
        input.handleInputMethod(&event);
    };
}

// Wraps a direct call on the handler, so that it can take its place among the event actions of a
// row.
inline Action call(const std::function<void(TextInputHandler &input)> &method)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        method(input);
    };
}

inline double twips(double pixels)
{
    // An inch has 1440 twips, so at 96 dots per inch one pixel is 15 twips. Needs a running
    // application with a primary screen.
    return pixels * 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

} // namespace TextInputHandlerTesting

// Lets an Action be the type of a test data column.
Q_DECLARE_METATYPE(TextInputHandlerTesting::Action)
