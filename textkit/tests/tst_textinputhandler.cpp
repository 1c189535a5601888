// Long, as one table per rule of the classic input handling, run against a
// fake text box and a fake owner that record what the handling asks of them.
// What needs Qt's own editors (what they insert, real window and focus
// events) is tested in tst_lineeditor.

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

using ControlKit::TextInputHandler;
using EditAction = TextInputHandler::EditAction;

namespace {

constexpr int kLeave = std::numeric_limits<int>::min();

const QStringList kEditActionNames{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "SelectAll"};

// An editable text box that records what the input handling asks of it. It
// uses the keys that type printable text and leaves every other key to its
// window. Locked is left to tst_lineeditor, where Qt's editor would otherwise
// take a commit.
class FakeEditor final : public TextInputHandler::Editor
{
public:
    QWidget *editorWidget() override { return box; }
    bool isLocked() const override { return false; }
    void insertTyped(const QString &text) override { calls << QStringLiteral("insert ") + text; }
    void eraseBackward() override { calls << QStringLiteral("erase"); }
    bool takesLineBreaks() const override { return false; }
    void defaultKeyPress(QKeyEvent *event) override
    {
        calls << QStringLiteral("own key ") + QKeySequence(event->keyCombination()).toString();
        event->setAccepted(!event->text().isEmpty() && event->text().front().isPrint());
    }
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        calls << QStringLiteral("own commit '%1'").arg(event->commitString());
    }
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        return room < 0 ? commit : commit.left(room);
    }
    bool isEditActionAvailable(EditAction action) const override
    {
        return available.contains(kEditActionNames[int(action)]);
    }
    void runEditAction(EditAction action) override
    {
        calls << QStringLiteral("run ") + kEditActionNames[int(action)];
    }
    void reportTextChanges() override { calls << QStringLiteral("report changes"); }
    void reportEdits() override { calls << QStringLiteral("report edits"); }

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
    FakeOwner(QStringList &log, FakeEditor &editor) : log(log), editor(editor) {}

    void onKeyDown(qint16 &code, qint16 &shift) override { hear("keyDown", code, shift); }
    void onKeyPress(qint16 &code) override { hear("keyPress", code); }
    void onKeyUp(qint16 &code, qint16 &shift) override { hear("keyUp", code, shift); }
    void onClick() override { hear("click"); }
    void onDoubleClick() override { hear("doubleClick"); }
    void onMouseDown(qint16 &button, qint16 &shift, float &, float &) override
    {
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
        if (what.startsWith(deletesTheBoxOn) && !deletesTheBoxOn.isEmpty())
            delete editor.box;
    }
};

// Logs every signal of `input` as "signal <name> <arguments>".
void logSignals(TextInputHandler &input, QStringList &log)
{
    using Input = TextInputHandler;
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

Action press(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = {})
{
    return [=](TextInputHandler &input, FakeEditor &) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        input.handleKeyPress(&event);
    };
}

Action release(int key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = {},
               bool autoRepeat = false)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
        input.handleKeyRelease(&event);
    };
}

QMouseEvent mouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(1, 1), QPointF(1, 1), button, buttons, {});
}

Action mouse(QEvent::Type type, Qt::MouseButton button, bool inside = true)
{
    return [=](TextInputHandler &input, FakeEditor &) {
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
Action focus(QEvent::Type type, Qt::FocusReason reason)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        const QFocusEvent event(type, reason);
        if (type == QEvent::FocusIn)
            input.handleFocusIn(event);
        else
            input.handleFocusOut(event);
    };
}

// Its window became active, with the focus on the box or on another widget.
Action windowActivated(bool focusOnTheBox)
{
    return [=](TextInputHandler &input, FakeEditor &editor) {
        QWidget *focused = focusOnTheBox ? editor.box.data() : new QWidget(&editor.window);
        focused->setFocus();
        input.handleWindowActivated();
    };
}

Action commit(const QString &text)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        QInputMethodEvent event;
        event.setCommitString(text);
        input.handleInputMethod(&event);
    };
}

Action call(const std::function<void(TextInputHandler &input)> &method)
{
    return [=](TextInputHandler &input, FakeEditor &) {
        method(input);
    };
}

double twips(double pixels)
{
    return pixels * 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

} // namespace

Q_DECLARE_METATYPE(Action)

class tst_TextInputHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyPressRunsKeyDownThenKeyPress_data();
    void keyPressRunsKeyDownThenKeyPress();
    void keyDownAndUpCarryTheKeyCodeAndShiftMask_data();
    void keyDownAndUpCarryTheKeyCodeAndShiftMask();
    void inputMethodCommitsGoThroughKeyPress_data();
    void inputMethodCommitsGoThroughKeyPress();
    void ownerHearsEachNotificationBeforeItsSignal_data();
    void ownerHearsEachNotificationBeforeItsSignal();
    void nothingFollowsOnceTheOwnerDeletedTheTextBox_data();
    void nothingFollowsOnceTheOwnerDeletedTheTextBox();
    void mouseReportsButtonAndShiftMasksInTwips_data();
    void mouseReportsButtonAndShiftMasksInTwips();
    void clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick_data();
    void clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick();
    void onlyFocusMovesInsideTheWindowAreReported_data();
    void onlyFocusMovesInsideTheWindowAreReported();
    void editMenuEntriesFollowWhatTheTextBoxCanDo_data();
    void editMenuEntriesFollowWhatTheTextBoxCanDo();
    void aListenerMakesTheTextBoxReport_data();
    void aListenerMakesTheTextBoxReport();
};

void tst_TextInputHandler::keyPressRunsKeyDownThenKeyPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyDownTo"); // kLeave leaves the code alone
    QTest::addColumn<int>("keyPressTo");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("calls"); // on the text box
    QTest::addColumn<bool>("accepted");     // else the key goes on to the window

    const int ctrl = Qt::ControlModifier;
    const QStringList letter{"keyDown 65 0", "keyPress 97"};
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << kLeave << kLeave << letter
                            << QStringList{"own key A"} << true;
    QTest::newRow("letter refused")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 0 << letter << QStringList() << true;
    QTest::newRow("letter becomes 'B'")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 66 << letter << QStringList{"insert B"} << true;
    QTest::newRow("letter becomes the euro sign")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 128 << letter << QStringList{"insert €"} << true;
    QTest::newRow("letter becomes n with tilde")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 241 << letter << QStringList{"insert ñ"} << true;
    QTest::newRow("letter becomes unassigned 0x81")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 0x81 << letter << QStringList() << true;
    QTest::newRow("letter becomes 300")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 300 << letter << QStringList() << true;
    QTest::newRow("letter becomes -1")
        << int(Qt::Key_A) << 0 << "a" << kLeave << -1 << letter << QStringList() << true;
    QTest::newRow("letter becomes Backspace, which erases")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 8 << letter << QStringList{"erase"} << true;
    QTest::newRow("letter becomes Ctrl+A") << int(Qt::Key_A) << 0 << "a" << kLeave << 1 << letter
                                           << QStringList{"own key Ctrl+A"} << true;
    const QStringList backspace{"keyDown 8 0", "keyPress 8"};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << kLeave
                               << backspace << QStringList{"own key Backspace"} << false;
    QTest::newRow("Backspace refused") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << 0
                                       << backspace << QStringList() << false;
    QTest::newRow("Backspace becomes 'x'") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << 120
                                           << backspace << QStringList{"insert x"} << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << kLeave << kLeave
                            << QStringList{"keyDown 86 2", "keyPress 22"}
                            << QStringList{"own key Ctrl+V"} << false;
    QTest::newRow("Left, no key press")
        << int(Qt::Key_Left) << 0 << "" << kLeave << kLeave << QStringList{"keyDown 37 0"}
        << QStringList{"own key Left"} << false;
    const QStringList escape{"keyDown 27 0", "keyPress 27"};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << kLeave << kLeave << escape
                         << QStringList{"own key Esc"} << false;
    QTest::newRow("Esc that key down takes") << int(Qt::Key_Escape) << 0 << "\x1b" << 0 << kLeave
                                             << escape << QStringList{"own key Esc"} << true;
    QTest::newRow("Enter that key down takes")
        << int(Qt::Key_Return) << 0 << "\r" << 0 << kLeave
        << QStringList{"keyDown 13 0", "keyPress 13"} << QStringList{"own key Return"} << true;
    QTest::newRow("F4 that key down takes")
        << int(Qt::Key_F4) << 0 << "" << 0 << kLeave << QStringList{"keyDown 115 0"}
        << QStringList{"own key F4"} << true;
}

void tst_TextInputHandler::keyPressRunsKeyDownThenKeyPress()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyDownTo);
    QFETCH(int, keyPressTo);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, calls);
    QFETCH(bool, accepted);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::keyDown, [&](qint16 &code, qint16 &shift) {
        log << QStringLiteral("keyDown %1 %2").arg(code).arg(shift);
        if (keyDownTo != kLeave)
            code = qint16(keyDownTo);
    });
    QObject::connect(&input, &TextInputHandler::keyPress, [&](qint16 &code) {
        log << QStringLiteral("keyPress %1").arg(code);
        if (keyPressTo != kLeave)
            code = qint16(keyPressTo);
    });

    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    input.handleKeyPress(&event);

    QCOMPARE(log, heard);
    QCOMPARE(editor.calls, calls);
    QCOMPARE(event.isAccepted(), accepted);
}

void tst_TextInputHandler::keyDownAndUpCarryTheKeyCodeAndShiftMask_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QStringList>("heard");

    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("A") << int(Qt::Key_A) << 0 << "a" << false
                       << QStringList{"keyDown 65 0", "keyUp 65 0"};
    QTest::newRow("Shift+A") << int(Qt::Key_A) << shift << "A" << false
                             << QStringList{"keyDown 65 1", "keyUp 65 1"};
    QTest::newRow("Ctrl+Shift+Left") << int(Qt::Key_Left) << (ctrl | shift) << "" << false
                                     << QStringList{"keyDown 37 3", "keyUp 37 3"};
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << int(Qt::AltModifier) << "" << false
                            << QStringList{"keyDown 112 4", "keyUp 112 4"};
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << false
                              << QStringList{"keyDown 101 0", "keyUp 101 0"};
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "" << false
                            << QStringList{"keyDown 46 0", "keyUp 46 0"};
    QTest::newRow("key without a code")
        << int(Qt::Key_VolumeUp) << 0 << "" << false << QStringList();
    QTest::newRow("auto-repeated key: no key up")
        << int(Qt::Key_A) << 0 << "a" << true << QStringList{"keyDown 65 0"};
}

void tst_TextInputHandler::keyDownAndUpCarryTheKeyCodeAndShiftMask()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    const auto logKey = [&log](const char *name) {
        return [&log, name](qint16 &code, qint16 &mask) {
            log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(mask);
        };
    };
    QObject::connect(&input, &TextInputHandler::keyDown, logKey("keyDown"));
    QObject::connect(&input, &TextInputHandler::keyUp, logKey("keyUp"));

    const auto mods = Qt::KeyboardModifiers(modifiers);
    press(key, text, mods)(input, editor);
    release(key, text, mods, autoRepeat)(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::inputMethodCommitsGoThroughKeyPress_data()
{
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from"); // the key press code the host changes
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("composing only")
        << "ñ"
        << "" << 0 << 0 << -1 << QStringList() << QStringList{"own commit ''"};
    // The text box inserts text and carries out a host's code in turn.
    QTest::newRow("a letter becomes Backspace")
        << ""
        << "ñxa" << 120 << 8 << -1 << QStringList{"keyPress 241", "keyPress 120", "keyPress 97"}
        << QStringList{"own commit ''", "insert ñ", "erase", "insert a"};
    QTest::newRow("more than fits")
        << ""
        << "abc" << 0 << 0 << 2 << QStringList{"keyPress 97", "keyPress 98", "keyPress 99"}
        << QStringList{"own commit 'ab'"};
}

void tst_TextInputHandler::inputMethodCommitsGoThroughKeyPress()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, room);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, calls);

    FakeEditor editor;
    editor.room = room;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::keyPress, [&](qint16 &code) {
        log << QStringLiteral("keyPress %1").arg(code);
        if (code == from)
            code = qint16(to);
    });

    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    input.handleInputMethod(&event);

    QCOMPARE(log, heard);
    QCOMPARE(editor.calls, calls);
}

void tst_TextInputHandler::ownerHearsEachNotificationBeforeItsSignal_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("key press") << press(Qt::Key_A, QStringLiteral("a"))
                               << QStringList{"owner keyDown 65 0", "signal keyDown 66 0",
                                              "owner keyPress 97", "signal keyPress 98"};
    QTest::newRow("key release") << release(Qt::Key_A, QStringLiteral("a"))
                                 << QStringList{"owner keyUp 65 0", "signal keyUp 66 0"};
    QTest::newRow("input-method commit")
        << commit(QStringLiteral("a")) << QStringList{"owner keyPress 97", "signal keyPress 98"};
    QTest::newRow("mouse press") << mouse(QEvent::MouseButtonPress, Qt::LeftButton)
                                 << QStringList{"owner mouseDown 1 0", "signal mouseDown 2 0"};
    QTest::newRow("mouse move") << mouse(QEvent::MouseMove, Qt::RightButton)
                                << QStringList{"owner mouseMove 2 0", "signal mouseMove 3 0"};
    QTest::newRow("mouse release")
        << mouse(QEvent::MouseButtonRelease, Qt::LeftButton)
        << QStringList{"owner mouseUp 1 0", "signal mouseUp 2 0", "owner click", "signal click"};
    QTest::newRow("double click") << mouse(QEvent::MouseButtonDblClick, Qt::LeftButton)
                                  << QStringList{"owner doubleClick", "signal doubleClick"};
    QTest::newRow("focus in") << focus(QEvent::FocusIn, Qt::TabFocusReason)
                              << QStringList{"owner gotFocus", "signal gotFocus"};
    QTest::newRow("focus out") << focus(QEvent::FocusOut, Qt::TabFocusReason)
                               << QStringList{"owner lostFocus", "signal lostFocus"};
    QTest::newRow("text changed") << call([](TextInputHandler &input) {
        input.reportTextChanged();
    }) << QStringList{"owner textChanged", "signal textChanged"};
    QTest::newRow("text edited") << call([](TextInputHandler &input) {
        input.reportTextEdited(QStringLiteral("ab"));
    }) << QStringList{"owner textEdited ab", "signal textEdited ab"};
    QTest::newRow("pasting") << call([](TextInputHandler &input) {
        QString text = QStringLiteral("xy");
        input.reportPasting(text);
    }) << QStringList{"owner pasting xy", "signal pasting xy+"};
}

// The owner hears first, by direct call, and its changes reach the signal.
void tst_TextInputHandler::ownerHearsEachNotificationBeforeItsSignal()
{
    QFETCH(Action, action);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    FakeOwner owner(log, editor);
    input.setOwner(&owner);
    logSignals(input, log);

    action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::nothingFollowsOnceTheOwnerDeletedTheTextBox_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("deletesOn");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("key down") << press(Qt::Key_A, QStringLiteral("a")) << "keyDown"
                              << QStringList{"owner keyDown 65 0"};
    QTest::newRow("key press") << press(Qt::Key_A, QStringLiteral("a")) << "keyPress"
                               << QStringList{"owner keyDown 65 0", "signal keyDown 65 0",
                                              "owner keyPress 97"};
    QTest::newRow("key press of a control code")
        << press(Qt::Key_Backspace, QStringLiteral("\b")) << "keyPress"
        << QStringList{"owner keyDown 8 0", "signal keyDown 8 0", "owner keyPress 8"};
    QTest::newRow("committed text")
        << commit(QStringLiteral("ab")) << "keyPress" << QStringList{"owner keyPress 97"};
    QTest::newRow("mouse up") << mouse(QEvent::MouseButtonRelease, Qt::LeftButton) << "mouseUp"
                              << QStringList{"owner mouseUp 1 0"};
    QTest::newRow("focus out") << focus(QEvent::FocusOut, Qt::TabFocusReason) << "lostFocus"
                               << QStringList{"owner lostFocus"};
}

// A host may delete its control, and so the text box, from any event.
void tst_TextInputHandler::nothingFollowsOnceTheOwnerDeletedTheTextBox()
{
    QFETCH(Action, action);
    QFETCH(QString, deletesOn);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    FakeOwner owner(log, editor);
    owner.changes = false;
    owner.deletesTheBoxOn = deletesOn;
    input.setOwner(&owner);
    logSignals(input, log);
    editor.calls.clear(); // the listeners asked for reports

    action(input, editor);

    QCOMPARE(log, heard);
    QVERIFY(!editor.box);
    QCOMPARE(editor.calls, QStringList());
}

void tst_TextInputHandler::mouseReportsButtonAndShiftMasksInTwips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("heard");

    const int down = QEvent::MouseButtonPress;
    const int left = Qt::LeftButton;
    QTest::newRow("left down") << down << left << left << 0 << "mouseDown 1 0";
    QTest::newRow("Shift+left down")
        << down << left << left << int(Qt::ShiftModifier) << "mouseDown 1 1";
    QTest::newRow("right down") << down << int(Qt::RightButton) << int(Qt::RightButton) << 0
                                << "mouseDown 2 0";
    QTest::newRow("Ctrl+middle down") << down << int(Qt::MiddleButton) << int(Qt::MiddleButton)
                                      << int(Qt::ControlModifier) << "mouseDown 4 2";
    QTest::newRow("left up") << int(QEvent::MouseButtonRelease) << left << 0 << 0 << "mouseUp 1 0";
    QTest::newRow("Alt+move, left and right held")
        << int(QEvent::MouseMove) << int(Qt::NoButton) << int(Qt::LeftButton | Qt::RightButton)
        << int(Qt::AltModifier) << "mouseMove 3 4";
}

void tst_TextInputHandler::mouseReportsButtonAndShiftMasksInTwips()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(QString, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    const auto logMouse = [&log](const char *name) {
        return [&log, name](qint16 &b, qint16 &s, float &x, float &y) {
            log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(b).arg(s);
            log << QStringLiteral("at %1 %2").arg(x).arg(y);
        };
    };
    QObject::connect(&input, &TextInputHandler::mouseDown, logMouse("mouseDown"));
    QObject::connect(&input, &TextInputHandler::mouseMove, logMouse("mouseMove"));
    QObject::connect(&input, &TextInputHandler::mouseUp, logMouse("mouseUp"));

    // The position the text box hands over counts, not the event's own.
    const QPointF onBox(10, 5);
    const QMouseEvent event(QEvent::Type(type), QPointF(70, 80), QPointF(70, 80),
                            Qt::MouseButton(button), Qt::MouseButtons(buttons),
                            Qt::KeyboardModifiers(modifiers));
    if (type == QEvent::MouseButtonPress)
        input.handleMousePress(event, onBox);
    else if (type == QEvent::MouseMove)
        input.handleMouseMove(event, onBox);
    else
        input.handleMouseRelease(event, onBox, true);

    QCOMPARE(
        log,
        (QStringList{
            heard,
            QStringLiteral("at %1 %2").arg(float(twips(onBox.x()))).arg(float(twips(onBox.y())))}));
}

void tst_TextInputHandler::clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QStringList>("heard");

    using enum QEvent::Type;
    const Action leftDown = mouse(MouseButtonPress, Qt::LeftButton);
    const Action leftUp = mouse(MouseButtonRelease, Qt::LeftButton);
    const Action leftDouble = mouse(MouseButtonDblClick, Qt::LeftButton);
    const Action rightDown = mouse(MouseButtonPress, Qt::RightButton);
    const Action rightUp = mouse(MouseButtonRelease, Qt::RightButton);
    const Action rightDouble = mouse(MouseButtonDblClick, Qt::RightButton);

    QTest::newRow("left click") << QList<Action>{leftDown, leftUp} << QStringList{"click"};
    QTest::newRow("left released outside")
        << QList<Action>{leftDown, mouse(MouseButtonRelease, Qt::LeftButton, false)}
        << QStringList();
    QTest::newRow("right click") << QList<Action>{rightDown, rightUp} << QStringList();
    QTest::newRow("double click") << QList<Action>{leftDown, leftUp, leftDouble, leftUp}
                                  << QStringList{"click", "doubleClick"};
    QTest::newRow("a click after a double click")
        << QList<Action>{leftDown, leftUp, leftDouble, leftUp, leftDown, leftUp}
        << QStringList{"click", "doubleClick", "click"};
    QTest::newRow("right double click, then a left click")
        << QList<Action>{rightDown, rightUp, rightDouble, rightUp, leftDown, leftUp}
        << QStringList{"click"};
}

void tst_TextInputHandler::clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick()
{
    QFETCH(QList<Action>, actions);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::click, [&log] { log << QStringLiteral("click"); });
    QObject::connect(&input, &TextInputHandler::doubleClick,
                     [&log] { log << QStringLiteral("doubleClick"); });

    for (const Action &action : actions)
        action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::onlyFocusMovesInsideTheWindowAreReported_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QStringList>("heard");

    using enum QEvent::Type;
    const Action windowIn = focus(FocusIn, Qt::ActiveWindowFocusReason);
    const Action windowOut = focus(FocusOut, Qt::ActiveWindowFocusReason);

    QTest::newRow("Tab") << QList<Action>{focus(FocusIn, Qt::TabFocusReason),
                                          focus(FocusOut, Qt::TabFocusReason)}
                         << QStringList{"gotFocus", "lostFocus"};
    QTest::newRow("a click, then code") << QList<Action>{focus(FocusIn, Qt::MouseFocusReason),
                                                         focus(FocusOut, Qt::OtherFocusReason)}
                                        << QStringList{"gotFocus", "lostFocus"};
    QTest::newRow("a popup menu") << QList<Action>{focus(FocusOut, Qt::PopupFocusReason),
                                                   focus(FocusIn, Qt::PopupFocusReason)}
                                  << QStringList();
    QTest::newRow("another window and back") << QList<Action>{windowOut, windowIn} << QStringList();
    QTest::newRow("the window's first activation")
        << QList<Action>{windowIn} << QStringList{"gotFocus"};
    // Qt moves the focus of an inactive window without focus events.
    QTest::newRow("focus moved on while another window was active")
        << QList<Action>{windowOut, windowActivated(false)} << QStringList{"lostFocus"};
    QTest::newRow("focus kept while another window was active")
        << QList<Action>{windowOut, windowActivated(true), windowIn} << QStringList();
    QTest::newRow("activation without leaving")
        << QList<Action>{windowActivated(false)} << QStringList();
}

void tst_TextInputHandler::onlyFocusMovesInsideTheWindowAreReported()
{
    QFETCH(QList<Action>, actions);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::gotFocus,
                     [&log] { log << QStringLiteral("gotFocus"); });
    QObject::connect(&input, &TextInputHandler::lostFocus,
                     [&log] { log << QStringLiteral("lostFocus"); });

    for (const Action &action : actions)
        action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::editMenuEntriesFollowWhatTheTextBoxCanDo_data()
{
    QTest::addColumn<QStringList>("available");

    QTest::newRow("nothing") << QStringList();
    QTest::newRow("copy and select all") << QStringList{"Copy", "SelectAll"};
    QTest::newRow("everything") << kEditActionNames;
}

// Each entry is enabled when the text box can do it, and runs it.
void tst_TextInputHandler::editMenuEntriesFollowWhatTheTextBoxCanDo()
{
    QFETCH(QStringList, available);

    FakeEditor editor;
    editor.available = available;
    TextInputHandler input(editor);
    const std::unique_ptr<QMenu> menu(input.createEditMenu());

    qsizetype entries = 0;
    QStringList ran;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++entries;
        editor.calls.clear();
        action->trigger();
        QCOMPARE(editor.calls.size(), action->isEnabled() ? 1 : 0);
        ran << editor.calls;
    }
    QCOMPARE(entries, kEditActionNames.size());
    QStringList expected;
    for (const QString &name : available)
        expected << QStringLiteral("run ") + name;
    QCOMPARE(ran, expected);
}

void tst_TextInputHandler::aListenerMakesTheTextBoxReport_data()
{
    QTest::addColumn<Action>("listen");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("to textChanged") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::textChanged, [] {});
    }) << QStringList{"report changes"};
    QTest::newRow("to textEdited") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::textEdited, [](const QString &) {});
    }) << QStringList{"report edits"};
    QTest::newRow("the owner to changes")
        << call([](TextInputHandler &input) { input.watchTextChanges(); })
        << QStringList{"report changes"};
    QTest::newRow("the owner to edits")
        << call([](TextInputHandler &input) { input.watchEdits(); }) << QStringList{"report edits"};
    QTest::newRow("to keyPress only") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::keyPress, [](qint16 &) {});
    }) << QStringList();
}

// A text box reports changes only once somebody listens, so that a form of many pays nothing.
void tst_TextInputHandler::aListenerMakesTheTextBoxReport()
{
    QFETCH(Action, listen);
    QFETCH(QStringList, calls);

    FakeEditor editor;
    TextInputHandler input(editor);
    listen(input, editor);
    QCOMPARE(editor.calls, calls);
}

QTEST_MAIN(tst_TextInputHandler)
#include "tst_textinputhandler.moc"
