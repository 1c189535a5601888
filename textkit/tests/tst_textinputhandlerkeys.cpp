// What the classic input handling does with a key and an input method's
// commit: KeyDown, KeyPress and KeyUp in order, with the codes a host
// reads and may change. One table per rule, run against the fake text box
// and owner of TextInputHandlerTesting.h.

#include "TextInputHandlerTesting.h"

#include <QTest>

using namespace TextInputHandlerTesting;

// Drives a TextInputHandler with key and input method events and compares two logs: the codes its
// signals carried and, where a table lists them, the calls that reached the FakeEditor. Qt Test
// runs a test slot once for each row of the table in its _data partner. Every run builds a new
// editor and handler, so no state passes between rows. Lambdas connected to the signals play the
// host and can write a new code through the reference they are given.
class tst_TextInputHandlerKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyPressRunsKeyDownThenKeyPress_data();
    void keyPressRunsKeyDownThenKeyPress();
    void keyDownAndUpCarryTheKeyCodeAndShiftMask_data();
    void keyDownAndUpCarryTheKeyCodeAndShiftMask();
    void inputMethodCommitsGoThroughKeyPress_data();
    void inputMethodCommitsGoThroughKeyPress();
};

// A key with text is heard twice, as a key code and then as a character: A gives 65, then 97. Left
// unchanged, the key goes to the text box's own handling; a changed code is carried out in its
// place, and 0 cancels it. Column names and types must match the QFETCH lines of the test.
void tst_TextInputHandlerKeys::keyPressRunsKeyDownThenKeyPress_data()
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
    // Codes above 127 are read as in Windows-1252, not as Unicode: 128 gives the euro sign, which
    // is U+20AC.
    QTest::newRow("letter becomes the euro sign")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 128 << letter << QStringList{"insert €"} << true;
    QTest::newRow("letter becomes n with tilde")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 241 << letter << QStringList{"insert ñ"} << true;
    // A code that stands for no character inserts nothing, yet the key still counts as taken. The
    // same holds below for 300, which does not fit a byte, and for -1.
    QTest::newRow("letter becomes unassigned 0x81")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 0x81 << letter << QStringList() << true;
    QTest::newRow("letter becomes 300")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 300 << letter << QStringList() << true;
    QTest::newRow("letter becomes -1")
        << int(Qt::Key_A) << 0 << "a" << kLeave << -1 << letter << QStringList() << true;
    QTest::newRow("letter becomes Backspace, which erases")
        << int(Qt::Key_A) << 0 << "a" << kLeave << 8 << letter << QStringList{"erase"} << true;
    // Code 1 is the control character of Ctrl+A, so the box gets that shortcut although no Ctrl
    // was held.
    QTest::newRow("letter becomes Ctrl+A") << int(Qt::Key_A) << 0 << "a" << kLeave << 1 << letter
                                           << QStringList{"own key Ctrl+A"} << true;
    const QStringList backspace{"keyDown 8 0", "keyPress 8"};
    // Backspace edits the text and is still left unaccepted, so the window sees it too. Refusing
    // it with 0 stops the edit but not that; turning it into a printable character does.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << kLeave
                               << backspace << QStringList{"own key Backspace"} << false;
    QTest::newRow("Backspace refused") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << 0
                                       << backspace << QStringList() << false;
    QTest::newRow("Backspace becomes 'x'") << int(Qt::Key_Backspace) << 0 << "\b" << kLeave << 120
                                           << backspace << QStringList{"insert x"} << true;
    // The text of Ctrl+V is the control character 0x16, so the key press carries 22, while the key
    // down carries 86 for V and mask 2 for Ctrl.
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << kLeave << kLeave
                            << QStringList{"keyDown 86 2", "keyPress 22"}
                            << QStringList{"own key Ctrl+V"} << false;
    // Without text there is no character to report, so the key down is the one signal heard.
    QTest::newRow("Left, no key press")
        << int(Qt::Key_Left) << 0 << "" << kLeave << kLeave << QStringList{"keyDown 37 0"}
        << QStringList{"own key Left"} << false;
    const QStringList escape{"keyDown 27 0", "keyPress 27"};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << kLeave << kLeave << escape
                         << QStringList{"own key Esc"} << false;
    // Setting the key down code to 0 stops neither the key press nor the box's own handling. What
    // changes is the last column: the key is accepted and no longer goes on to the window.
    QTest::newRow("Esc that key down takes") << int(Qt::Key_Escape) << 0 << "\x1b" << 0 << kLeave
                                             << escape << QStringList{"own key Esc"} << true;
    QTest::newRow("Enter that key down takes")
        << int(Qt::Key_Return) << 0 << "\r" << 0 << kLeave
        << QStringList{"keyDown 13 0", "keyPress 13"} << QStringList{"own key Return"} << true;
    QTest::newRow("F4 that key down takes")
        << int(Qt::Key_F4) << 0 << "" << 0 << kLeave << QStringList{"keyDown 115 0"}
        << QStringList{"own key F4"} << true;
}

void tst_TextInputHandlerKeys::keyPressRunsKeyDownThenKeyPress()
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
    // A lambda connected without a context object is called directly, inside the emit, so the
    // handler can read the changed code as soon as the signal returns.
    QObject::connect(&input, &TextInputHandler::keyDown, [&](qint16 &code, qint16 &shift) {
        log << QStringLiteral("keyDown %1 %2").arg(code).arg(shift);
        // Compared as int before the cast to 16 bits, so the marker value itself is never written
        // as a code.
        if (keyDownTo != kLeave)
            code = qint16(keyDownTo);
    });
    QObject::connect(&input, &TextInputHandler::keyPress, [&](qint16 &code) {
        log << QStringLiteral("keyPress %1").arg(code);
        if (keyPressTo != kLeave)
            code = qint16(keyPressTo);
    });

    // Qt creates events already accepted, so a row that expects false shows that the handler
    // ignored the event.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    input.handleKeyPress(&event);

    QCOMPARE(log, heard);
    QCOMPARE(editor.calls, calls);
    QCOMPARE(event.isAccepted(), accepted);
}

// The mask is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift gives 3. Key up must
// report the same pair as key down.
void tst_TextInputHandlerKeys::keyDownAndUpCarryTheKeyCodeAndShiftMask_data()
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
    // Qt uses Key_5 for both fives; the keypad modifier selects code 101 and adds nothing to the
    // mask.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << false
                              << QStringList{"keyDown 101 0", "keyUp 101 0"};
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "" << false
                            << QStringList{"keyDown 46 0", "keyUp 46 0"};
    // A key that has no code to report raises neither signal.
    QTest::newRow("key without a code")
        << int(Qt::Key_VolumeUp) << 0 << "" << false << QStringList();
    // While a key is held, Qt may send releases marked as auto-repeat. They are not real releases,
    // so key up stays silent.
    QTest::newRow("auto-repeated key: no key up")
        << int(Qt::Key_A) << 0 << "a" << true << QStringList{"keyDown 65 0"};
}

void tst_TextInputHandlerKeys::keyDownAndUpCarryTheKeyCodeAndShiftMask()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    // Builds one logger for both signals, which share a signature. The name is kept as a pointer,
    // which is sound because the callers pass string literals.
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

// Each committed character passes through the key press signal. With from at 0 the host changes
// nothing, since no row commits a character with code 0.
void tst_TextInputHandlerKeys::inputMethodCommitsGoThroughKeyPress_data()
{
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from"); // the key press code the host changes
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("calls");

    // Text still being composed raises no key press. The box gets the event with an empty commit,
    // so it can show the composition.
    QTest::newRow("composing only")
        << "ñ"
        << "" << 0 << 0 << -1 << QStringList() << QStringList{"own commit ''"};
    // The text box inserts text and carries out a host's code in turn.
    QTest::newRow("a letter becomes Backspace")
        << ""
        << "ñxa" << 120 << 8 << -1 << QStringList{"keyPress 241", "keyPress 120", "keyPress 97"}
        << QStringList{"own commit ''", "insert ñ", "erase", "insert a"};
    // All three characters are heard although there is room for two; the cut to 'ab' comes
    // afterwards. As no code was changed, the box commits the text in one piece.
    QTest::newRow("more than fits")
        << ""
        << "abc" << 0 << 0 << 2 << QStringList{"keyPress 97", "keyPress 98", "keyPress 99"}
        << QStringList{"own commit 'ab'"};
}

void tst_TextInputHandlerKeys::inputMethodCommitsGoThroughKeyPress()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, room);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, calls);

    FakeEditor editor;
    // Set before the event is handled, as the handler cuts the commit to this room.
    editor.room = room;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::keyPress, [&](qint16 &code) {
        log << QStringLiteral("keyPress %1").arg(code);
        if (code == from)
            code = qint16(to);
    });

    // The constructor takes the composing text and its attributes; the committed text has to be
    // set separately.
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    input.handleInputMethod(&event);

    QCOMPARE(log, heard);
    QCOMPARE(editor.calls, calls);
}

// The class has Q_OBJECT in a .cpp file, so the moc output must be included after it, or its
// meta-object would be missing at link time.
QTEST_MAIN(tst_TextInputHandlerKeys)
#include "tst_textinputhandlerkeys.moc"
