#pragma once

// The keystroke filter: for each character typed into the text box, whether
// it is inserted, refused, or inserted in a replaced form, by the rule of the
// control's data kind. Codes are 16-bit ANSI character codes; control codes
// (below 32) include Backspace. `text` is the text box's whole current text.

#include <QString>

namespace KeyRules {

// The filter; may replace a point or comma by the regional decimal separator.
bool fIsAllowedCharForDataType(qint32 ZDataType, qint16 &KeyAscii, const QString &text);

bool fIsAlfaNumericChar(qint16 KeyAscii);
bool fIsNumericChar(qint16 &KeyAscii, bool valAllowSign, bool valAllowDecimals);
bool fIsDecimalNumberChar(qint16 &KeyAscii, bool valAllowSign);
bool fIsWholeNumberChar(qint16 KeyAscii, bool valAllowSign);
// A typed minus meets a text that already holds one, wherever the caret is.
bool fTextHasMinusSign(qint16 KeyAscii, const QString &text);
// A typed point or comma meets a text that already holds either.
bool fTextHasDecimalSeparator(qint16 KeyAscii, const QString &text);

} // namespace KeyRules
