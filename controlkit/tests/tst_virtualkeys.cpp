/*
 * Tests the functions that turn Qt's key and mouse values into Windows-style numbers: virtual key
 * codes, control character codes, and the shift and button masks. Each test builds an event or a
 * flag value from a row of plain integers and compares one result. Key codes are tested twice,
 * once from the Qt key alone and once with the X11 keycode of a Spanish keyboard, which tells the
 * physical key apart from the character it typed.
 */
#include "VirtualKeys.h"

#include <QKeyEvent>
#include <QTest>

using namespace ControlKit;

class tst_VirtualKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesVirtualKeyCodes_data();
    void givesVirtualKeyCodes();
    void followsTheSpanishKeyboard_data();
    void followsTheSpanishKeyboard();
    void givesControlCodes_data();
    void givesControlCodes();
    void buildsTheShiftMask_data();
    void buildsTheShiftMask();
    void buildsTheButtonMask_data();
    void buildsTheButtonMask();
};

void tst_VirtualKeys::givesVirtualKeyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");

    // Letters and digits use the ASCII code of the capital letter or the digit, and Shift does not
    // change it.
    QTest::newRow("A") << int(Qt::Key_A) << 0 << 65;
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 65;
    QTest::newRow("M") << int(Qt::Key_M) << 0 << 77;
    QTest::newRow("Z") << int(Qt::Key_Z) << 0 << 90;
    QTest::newRow("0") << int(Qt::Key_0) << 0 << 48;
    QTest::newRow("9") << int(Qt::Key_9) << 0 << 57;
    // Keypad digits are 96 plus the digit, so 9 gives 105. Only the keypad modifier tells them
    // from the digits of the main row.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 105;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << 106;
    // The function keys run on from 112, so F12 is 112 + 11 = 123.
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 9;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << 16;
    // 0 is the answer for a key that has no code.
    QTest::newRow("key without a code") << int(Qt::Key_VolumeUp) << 0 << 0;
}

void tst_VirtualKeys::givesVirtualKeyCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);

    // This constructor leaves the native codes at 0, so only the key and the modifiers can decide
    // the result.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // The rows hold int, and QCOMPARE wants both sides of one type, hence the cast to the
    // function's qint16.
    QCOMPARE(VirtualKeys::keyCode(event), qint16(code));
}

void tst_VirtualKeys::followsTheSpanishKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keycode"); // as X11 delivers it; 0 for a program's event
    QTest::addColumn<int>("code");

    const int shift = int(Qt::ShiftModifier);
    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("ñ") << int(Qt::Key_Ntilde) << 0 << 47 << 192;
    QTest::newRow("Shift+ñ") << int(Qt::Key_Ntilde) << shift << 47 << 192;
    QTest::newRow("ç") << int(Qt::Key_Ccedilla) << 0 << 51 << 191;
    // Keycode 11 is the key that bears the 2. Whether it types a double quote, 2 or @, the code
    // stays 50, so press and release match even when Shift is let go in between.
    QTest::newRow("Shift+2 types a double quote") << int(Qt::Key_QuoteDbl) << shift << 11 << 50;
    QTest::newRow("2 released after Shift") << int(Qt::Key_2) << 0 << 11 << 50;
    QTest::newRow("AltGr+2 types @") << int(Qt::Key_At) << 0 << 11 << 50;
    QTest::newRow("Shift+7 types a slash") << int(Qt::Key_Slash) << shift << 16 << 55;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << 0 << 20 << 219;
    QTest::newRow("inverted exclamation mark") << int(Qt::Key_exclamdown) << 0 << 21 << 221;
    QTest::newRow("dead grave") << int(Qt::Key_Dead_Grave) << 0 << 34 << 186;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 0 << 35 << 187;
    QTest::newRow("dead acute") << int(Qt::Key_Dead_Acute) << 0 << 48 << 222;
    QTest::newRow("masculine ordinal") << int(Qt::Key_masculine) << 0 << 49 << 220;
    QTest::newRow("less than") << int(Qt::Key_Less) << 0 << 94 << 226;
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << 59 << 188;
    QTest::newRow("colon") << int(Qt::Key_Colon) << shift << 60 << 190;
    QTest::newRow("underscore") << int(Qt::Key_Underscore) << shift << 61 << 189;
    // A Latin letter wins over the position: key 24 typing A gives 65, whereas in the next row,
    // with no Latin letter to go by, the same key gives 81, the code of Q.
    QTest::newRow("letters follow the layout") << int(Qt::Key_A) << 0 << 24 << 65;
    QTest::newRow("a Cyrillic letter by its key") << 0x439 << 0 << 24 << 81;
    // One physical key with two codes: with Num Lock it is 96 + 1 = 97, without it the key acts as
    // End and gives 35.
    QTest::newRow("keypad 1 with Num Lock") << int(Qt::Key_1) << keypad << 87 << 97;
    QTest::newRow("keypad 1 without Num Lock") << int(Qt::Key_End) << keypad << 87 << 35;
    // With the keypad modifier a comma is the decimal key, 110; the comma of the main block above
    // gives 188.
    QTest::newRow("keypad decimal key") << int(Qt::Key_Comma) << keypad << 91 << 110;
    // With no keycode to go by, the character is traced back to its key on the Spanish layout. A
    // double quote gives 50, the key of the 2, and the apostrophe and the question mark share 219.
    QTest::newRow("program's ñ") << int(Qt::Key_Ntilde) << 0 << 0 << 192;
    QTest::newRow("program's double quote") << int(Qt::Key_QuoteDbl) << shift << 0 << 50;
    QTest::newRow("program's apostrophe") << int(Qt::Key_Apostrophe) << 0 << 0 << 219;
    QTest::newRow("program's dead acute") << int(Qt::Key_Dead_Acute) << 0 << 0 << 222;
    QTest::newRow("program's question mark") << int(Qt::Key_Question) << shift << 0 << 219;
}

void tst_VirtualKeys::followsTheSpanishKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keycode);
    QFETCH(int, code);

    // The keycode goes in as the native scan code, which is where Qt puts it on X11.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(keycode),
                          0, 0);
    QCOMPARE(VirtualKeys::keyCode(event), qint16(code));
}

void tst_VirtualKeys::givesControlCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");

    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 27;
    // Ctrl with a letter gives its place in the alphabet: V is 86 in ASCII, and 86 - 64 = 22.
    // Adding Shift makes no difference.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << 22;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 26;
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << 22;
    // 0 means that the key makes no control code, as for a letter without Ctrl.
    QTest::newRow("plain letter") << int(Qt::Key_A) << 0 << 0;
    QTest::newRow("Shift+letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 0;
    // Ctrl+Alt is AltGr on many keyboards: it types characters, not controls.
    QTest::newRow("Ctrl+Alt+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier)
                                << 0;
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 0;
    // Tab gives 0 here although its virtual key code is 9, so the two functions cannot stand in
    // for each other.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 0;
}

void tst_VirtualKeys::givesControlCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);

    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(VirtualKeys::controlCode(event), qint16(code));
}

void tst_VirtualKeys::buildsTheShiftMask_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("mask");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << 2;
    QTest::newRow("Alt") << int(Qt::AltModifier) << 4;
    // Each modifier has its own bit, so all three add up to 1 + 2 + 4 = 7.
    QTest::newRow("Shift+Ctrl+Alt")
        << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << 7;
    // Modifiers without a bit are dropped; passing Qt's raw flags through would put foreign bits
    // in the mask.
    QTest::newRow("Meta and keypad are not reported")
        << int(Qt::MetaModifier | Qt::KeypadModifier) << 0;
}

void tst_VirtualKeys::buildsTheShiftMask()
{
    QFETCH(int, modifiers);
    QFETCH(int, mask);

    QCOMPARE(VirtualKeys::shiftMask(Qt::KeyboardModifiers(modifiers)), qint16(mask));
}

void tst_VirtualKeys::buildsTheButtonMask_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("mask");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 2;
    // Left, right and middle take the bits 1, 2 and 4, so left and right together make 3.
    QTest::newRow("middle") << int(Qt::MiddleButton) << 4;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 3;
    // A button outside those three leaves the mask at 0, the same as no button at all.
    QTest::newRow("back button is not reported") << int(Qt::BackButton) << 0;
}

void tst_VirtualKeys::buildsTheButtonMask()
{
    QFETCH(int, buttons);
    QFETCH(int, mask);

    QCOMPARE(VirtualKeys::buttonMask(Qt::MouseButtons(buttons)), qint16(mask));
}

// Key events need an application: it owns the default keyboard device Qt makes for them.
QTEST_GUILESS_MAIN(tst_VirtualKeys)
#include "tst_virtualkeys.moc"
