#pragma once

// The keystroke filter: for each character typed into the text box, whether
// it is inserted, refused, or inserted in a replaced form, by the rule of the
// control's data kind. Codes are 16-bit ANSI character codes; control codes
// (below 32) include Backspace. `text` is the text box's whole current text.

#include "Edition.h"
#include "zunelcore_export.h"

#include <QString>

namespace ZunelCore::KeyRules {

// The filter. In the second edition a typed point or comma becomes the
// regional decimal separator; the first edition never changes the code.
// Dates of the second edition let the editing shortcuts through as well
// (Ctrl+A, C, V, X, Y, Z), which the date keys alone would refuse.
ZUNELCORE_EXPORT bool fIsAllowedCharForDataType(Edition edition, qint32 ZDataType, qint16 &KeyAscii,
                                                const QString &text);

// Second edition: the minus passes; first edition: the apostrophe instead.
bool fIsAlfaNumericChar(Edition edition, qint16 KeyAscii);
bool fIsNumericChar(Edition edition, qint16 &KeyAscii, bool valAllowSign, bool valAllowDecimals);
bool fIsDecimalNumberChar(Edition edition, qint16 &KeyAscii, bool valAllowSign);
bool fIsWholeNumberChar(qint16 KeyAscii, bool valAllowSign);
// The first edition's date keys: control codes, the slash and the digits.
bool fIsDateChar(qint16 KeyAscii);
// A typed minus meets a text that already holds one, wherever the caret is.
bool fTextHasMinusSign(qint16 KeyAscii, const QString &text);
// A typed point or comma meets a text that already holds either.
bool fTextHasDecimalSeparator(qint16 KeyAscii, const QString &text);

// What a paste into a date field inserts: the text without surrounding blanks
// when every character of it passes the edition's date rule, else nothing.
ZUNELCORE_EXPORT QString pastedDateText(Edition edition, const QString &text);

} // namespace ZunelCore::KeyRules
