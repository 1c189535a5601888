/*
 * Decides, for one character code, whether a field of a given kind takes it.
 * fIsAllowedCharForDataType picks the rule by kind: signed and decimal kinds combine a test of the
 * code with a search of the current text for an earlier minus or separator, while the other kinds
 * look at the code alone. KeyAscii comes by reference because a decimal kind may replace it in the
 * second edition, so a caller has to go on with the value it holds afterwards. pastedDateText
 * applies the date rule to a whole text, character by character.
 */
#include "KeyRules.h"

#include "AnsiCodePage.h"
#include "DataKind.h"
#include "DateEntry.h"
#include "modConvert.h"

namespace ZunelCore::KeyRules {

namespace {

constexpr qint16 kMinus = 45;
constexpr qint16 kPoint = 46;
constexpr qint16 kComma = 44;
constexpr qint16 kApostrophe = 39;

// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Y and Ctrl+Z.
bool isEditingShortcut(qint16 KeyAscii)
{
    return KeyAscii == 1 || KeyAscii == 3 || KeyAscii == 22 || KeyAscii == 24 || KeyAscii == 25 ||
           KeyAscii == 26;
}

} // namespace

bool fIsAllowedCharForDataType(Edition edition, qint32 ZDataType, qint16 &KeyAscii,
                               const QString &text)
{
    if (!DataKind::isKnown(ZDataType, edition))
        return false;
    switch (ZDataType) {
    case DataKind::String:
        // Free text refuses the double quote (34) and, in the second edition, the vertical bar
        // (124) too; control codes pass.
        return KeyAscii != 34 && (edition == Edition::First || KeyAscii != 124);
    case DataKind::AlfaNumeric:
        return fIsAlfaNumericChar(edition, KeyAscii);
    case DataKind::Integer:
    case DataKind::Long:
        return fIsWholeNumberChar(KeyAscii, true) && !fTextHasMinusSign(KeyAscii, text);
    case DataKind::IntegerNoSign:
    case DataKind::LongNoSign:
    case DataKind::Month:
    case DataKind::Year:
        return fIsWholeNumberChar(KeyAscii, false);
    case DataKind::Currency:
    case DataKind::Double: {
        // Every term runs, in order; the later ones see a replaced code.
        const bool number = fIsDecimalNumberChar(edition, KeyAscii, true);
        const bool secondMinus = fTextHasMinusSign(KeyAscii, text);
        const bool secondSeparator = fTextHasDecimalSeparator(KeyAscii, text);
        return number && !secondMinus && !secondSeparator;
    }
    case DataKind::CurrencyNoSign:
    case DataKind::DoubleNoSign: {
        const bool number = fIsDecimalNumberChar(edition, KeyAscii, false);
        const bool secondSeparator = fTextHasDecimalSeparator(KeyAscii, text);
        return number && !secondSeparator;
    }
    case DataKind::Date:
        return edition == Edition::First
                   ? fIsDateChar(KeyAscii)
                   : DateEntry::fEsUnAsciiCodeDeInputDate(KeyAscii) || isEditingShortcut(KeyAscii);
    default:
        return false;
    }
}

bool fIsAlfaNumericChar(Edition edition, qint16 KeyAscii)
{
    const qint16 punctuation = edition == Edition::First ? kApostrophe : kMinus;
    // The first term lets the blank through along with the control codes; the asterisk (42) and
    // the point pass in both editions.
    return KeyAscii <= 32 || (KeyAscii >= 48 && KeyAscii <= 57) ||
           (KeyAscii >= 65 && KeyAscii <= 90) || (KeyAscii >= 97 && KeyAscii <= 122) ||
           KeyAscii == 42 || KeyAscii == punctuation || KeyAscii == kPoint;
}

bool fIsNumericChar(Edition edition, qint16 &KeyAscii, bool valAllowSign, bool valAllowDecimals)
{
    if (KeyAscii >= 65)
        return false;
    // Control codes pass so that Backspace (8) and shortcuts such as Ctrl+C (3) still work in
    // number fields. The blank, 32, is not among them and fails the digit test at the end.
    if (KeyAscii < 32)
        return true;
    if ((KeyAscii == kPoint || KeyAscii == kComma) && valAllowDecimals) {
        if (edition == Edition::First)
            return true;
        const QString separator = ZunelCore::modConvert::fDecimalSeparator();
        // Without a separator the code stays as typed; front() must not be called on an empty
        // string.
        if (!separator.isEmpty())
            KeyAscii = ZunelCore::AnsiCodePage::typedCode(separator.front().unicode());
        return true;
    }
    if (KeyAscii == kMinus && valAllowSign)
        return true;
    return KeyAscii >= 48 && KeyAscii <= 57;
}

bool fIsDecimalNumberChar(Edition edition, qint16 &KeyAscii, bool valAllowSign)
{
    return fIsNumericChar(edition, KeyAscii, valAllowSign, true);
}

bool fIsWholeNumberChar(qint16 KeyAscii, bool valAllowSign)
{
    // Without decimals no code is replaced, so both editions agree.
    return fIsNumericChar(Edition::Second, KeyAscii, valAllowSign, false);
}

bool fIsDateChar(qint16 KeyAscii)
{
    // The slash is 47, just below the digit 0 at 48, so one range covers both.
    return KeyAscii < 32 || (KeyAscii >= 47 && KeyAscii <= 57);
}

bool fTextHasMinusSign(qint16 KeyAscii, const QString &text)
{
    return KeyAscii == kMinus && text.contains(u'-');
}

bool fTextHasDecimalSeparator(qint16 KeyAscii, const QString &text)
{
    // Grouping and decimal symbols are not told apart: while the field holds 1,234 a further point
    // or comma is refused.
    return (KeyAscii == kComma || KeyAscii == kPoint) &&
           (text.contains(u'.') || text.contains(u','));
}

QString pastedDateText(Edition edition, const QString &text)
{
    const QString date = text.trimmed();
    // Read by code point, so a character beyond 16 bits is judged once and not as two halves.
    for (const char32_t character : date.toUcs4()) {
        qint16 KeyAscii = ZunelCore::AnsiCodePage::typedCode(character);
        // Control codes are keys, never characters of a date.
        if (KeyAscii < 32 ||
            !fIsAllowedCharForDataType(edition, DataKind::Date, KeyAscii, QString()))
            return {};
    }
    return date;
}

} // namespace ZunelCore::KeyRules
