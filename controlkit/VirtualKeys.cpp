/*
 * Works out the numeric codes for key and mouse events. Keys are looked up in constant tables or
 * counted up from the first of a contiguous run of Qt keys; modifiers and buttons become bits of a
 * mask. The functions keep no state, so a call depends on nothing but its arguments. In keyCode()
 * the order of the lookups decides the result, because one key can match more than one of them.
 */
#include "VirtualKeys.h"

#include "KeyCodes.h"

#include <QKeyEvent>

#include <utility>

namespace ControlKit::VirtualKeys {

namespace {

// A row of a lookup table. It has two members in the order from, to, like the std::pair of the
// keycode table, so that mapped() can unpack either kind.
struct KeyMapping
{
    int qtKey;
    qint16 code;
};

// Keys that type no character: the same on every layout.
constexpr KeyMapping kNamedKeys[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},      {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},  {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},   {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},        {Qt::Key_Up, 38},      {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Print, 44},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},      {Qt::Key_Meta, 91},    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},     {Qt::Key_Menu, 93},    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
};

// The character keys of a Spanish keyboard by xkb keycode (evdev code + 8):
// the digit row, the letters and the punctuation keys beside them.
constexpr std::pair<quint32, qint16> kSpanishKeysByKeycode[] = {
    {10, 49}, {11, 50},  {12, 51},  {13, 52},  {14, 53},  {15, 54},  {16, 55},  {17, 56},
    {18, 57}, {19, 48},  {20, 219}, {21, 221}, {24, 81},  {25, 87},  {26, 69},  {27, 82},
    {28, 84}, {29, 89},  {30, 85},  {31, 73},  {32, 79},  {33, 80},  {34, 186}, {35, 187},
    {38, 65}, {39, 83},  {40, 68},  {41, 70},  {42, 71},  {43, 72},  {44, 74},  {45, 75},
    {46, 76}, {47, 192}, {48, 222}, {49, 220}, {51, 191}, {52, 90},  {53, 88},  {54, 67},
    {55, 86}, {56, 66},  {57, 78},  {58, 77},  {59, 188}, {60, 190}, {61, 189}, {94, 226},
};

// The same keys by the character they type, shifted or with AltGr, for
// events that carry no scan code.
constexpr KeyMapping kSpanishKeysByCharacter[] = {
    {Qt::Key_Equal, 48},        {Qt::Key_Exclam, 49},
    {Qt::Key_Bar, 49},          {Qt::Key_QuoteDbl, 50},
    {Qt::Key_At, 50},           {Qt::Key_periodcentered, 51},
    {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
    {Qt::Key_AsciiTilde, 52},   {Qt::Key_Dead_Tilde, 52},
    {Qt::Key_Percent, 53},      {Qt::Key_Ampersand, 54},
    {Qt::Key_notsign, 54},      {Qt::Key_Slash, 55},
    {Qt::Key_ParenLeft, 56},    {Qt::Key_ParenRight, 57},
    {Qt::Key_QuoteLeft, 186},   {Qt::Key_Dead_Grave, 186},
    {Qt::Key_AsciiCircum, 186}, {Qt::Key_Dead_Circumflex, 186},
    {Qt::Key_BracketLeft, 186}, {Qt::Key_Plus, 187},
    {Qt::Key_Asterisk, 187},    {Qt::Key_BracketRight, 187},
    {Qt::Key_Comma, 188},       {Qt::Key_Semicolon, 188},
    {Qt::Key_Minus, 189},       {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},      {Qt::Key_Colon, 190},
    {Qt::Key_Ccedilla, 191},    {Qt::Key_BraceRight, 191},
    {Qt::Key_Ntilde, 192},      {Qt::Key_Apostrophe, 219},
    {Qt::Key_Question, 219},    {Qt::Key_masculine, 220},
    {Qt::Key_ordfeminine, 220}, {Qt::Key_Backslash, 220},
    {Qt::Key_exclamdown, 221},  {Qt::Key_questiondown, 221},
    {Qt::Key_acute, 222},       {Qt::Key_Dead_Acute, 222},
    {Qt::Key_diaeresis, 222},   {Qt::Key_Dead_Diaeresis, 222},
    {Qt::Key_BraceLeft, 222},   {Qt::Key_Less, 226},
    {Qt::Key_Greater, 226},
};

// Searches a table from the top and returns the code of the first row that matches. 0 stands for
// no match, so a row must not map to 0.
template <typename Table, typename Key>
qint16 mapped(const Table &table, Key key)
{
    for (const auto &[from, code] : table) {
        if (from == key)
            return code;
    }
    return 0;
}

// Digits and operators of the keypad have codes apart from those of the main keys: 7 gives 96 + 7
// = 103, while the 7 of the digit row gives 55.
qint16 keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(96 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    // The decimal key types a period or a comma depending on the layout; both are the same key.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        // Without Num Lock the keypad moves the caret: Home, End, arrows...
        return mapped(kNamedKeys, key);
    }
}

} // namespace

// Goes from the most certain lookup to the least: keypad, named keys, function keys, letters,
// keycode, and last the typed character. Shift+8 on a Spanish keyboard arrives as a left
// parenthesis with keycode 17, which gives 56; without a keycode the character table gives 56 too.
qint16 keyCode(const QKeyEvent &event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return keypadCode(key);
    if (const qint16 named = mapped(kNamedKeys, key))
        return named;
    // Qt numbers its function keys in a row, so F5 gives 112 + 4 = 116 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(112 + (key - Qt::Key_F1));
    // Must come before the keycode table, so that a layout with its letters elsewhere keeps its
    // own letters. A letter key that types another character, as AltGr+E does for the euro sign,
    // fails this test and is found by its keycode: 26 gives 69.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(65 + (key - Qt::Key_A));
    // Shift and AltGr change the character a key types, not the key.
    if (const qint16 physical = mapped(kSpanishKeysByKeycode, event.nativeScanCode()))
        return physical;
    // Reached when the keycode is 0 or not in the table. A plain 3 then gives 48 + 3 = 51.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(48 + (key - Qt::Key_0));
    // The last resort: a character that is not in this table either gives 0.
    return mapped(kSpanishKeysByCharacter, key);
}

// Only the key and its modifiers count here; the scan code plays no part.
qint16 controlCode(const QKeyEvent &event)
{
    return ZunelCore::KeyCodes::controlCode(event.key(), event.modifiers());
}

// Each modifier has its own bit, so Shift+Alt gives 1 | 4 = 5. Other modifiers, such as Meta, are
// dropped.
qint16 shiftMask(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                  (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
                  (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

// Left and middle together give 1 | 4 = 5; no button, or only others, gives 0.
qint16 buttonMask(Qt::MouseButtons buttons)
{
    return qint16((buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                  (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                  (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

} // namespace ControlKit::VirtualKeys
