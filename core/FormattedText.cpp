/*
 * Turns the text of a field into the form its data kind displays. forKind hands free text back
 * untouched, sends dates to the edition's date rule and leaves the rest to fFormattedNumberText.
 * That one first settles whether the text reads as a number, names none or has to stay as written,
 * and only then lets fFormattedNumberOf convert and format it. The order matters: the conversions
 * give 0 for text they cannot read or fit, so the tests before them keep such input from turning
 * into 0.
 */
#include "FormattedText.h"

#include "DataKind.h"
#include "DateEntry.h"
#include "modConvert.h"

#include <QLocale>

#include <algorithm>

using namespace ZunelCore::modConvert;

namespace ZunelCore::FormattedText {

namespace {

// Two-digit years below 30 count from 2000 and the others from 1900: 29 shows as 2029, 30 as 1930.
constexpr qint16 kYearWindow = 30;

} // namespace

// Text that does not read as a number converts to 0 and so counts as fitting; the callers here ask
// fTextIsNumeric first. The widths round differently: 32767.4 fits the 16-bit kinds, as it is
// rounded before the test, but 2147483647.4 does not fit the 32-bit ones.
bool exceedsWholeRange(qint32 kind, const QString &numericText)
{
    switch (kind) {
    case DataKind::Integer:
    case DataKind::IntegerNoSign:
        return !fFitsInteger(fTextAsDouble(numericText));
    case DataKind::Long:
    case DataKind::LongNoSign:
        return !fFitsLong(fTextAsDouble(numericText));
    default:
        return false;
    }
}

bool keepsAsWritten(qint32 kind, const QString &numericText)
{
    // An amount, read as a double, would come back with other digits; a
    // whole number outside its kind's width would read as 0.
    if (DataKind::hasDecimals(kind))
        return fSignificantDigits({numericText}) > kMaxExactDigits;
    return exceedsWholeRange(kind, numericText);
}

bool isNumberKind(qint32 kind)
{
    return kind != DataKind::String && kind != DataKind::AlfaNumeric && kind != DataKind::Date;
}

QString fFormattedNumberOf(Edition edition, qint32 kind, quint8 decimals,
                           const QString &numericText)
{
    if (!DataKind::isKnown(kind, edition))
        return {};
    switch (kind) {
    case DataKind::Integer:
    case DataKind::IntegerNoSign:
        return fFormatNumber(fTextAsInteger(numericText), fIntegerNumberFormat());
    case DataKind::Long:
    case DataKind::LongNoSign:
        return fFormatNumber(fTextAsLong(numericText), fIntegerNumberFormat());
    case DataKind::Currency:
    case DataKind::CurrencyNoSign:
    case DataKind::Double:
    case DataKind::DoubleNoSign:
        return fFormatNumber(fTextAsDouble(numericText), fDecimalNumberFormat(decimals));
    case DataKind::Month:
        // A month outside 1 to 12 becomes 1, so 0 and 13 both show as 1.
        return QString::number(fTextAsMonth(numericText));
    case DataKind::Year:
        return fTextAsYear(numericText, kYearWindow);
    default:
        return {};
    }
}

QString fFormattedDateFirstEdition(const QString &text)
{
    return DateEntry::fIsDate(text) ? text : QString();
}

QString forKind(Edition edition, qint32 kind, quint8 decimals, const QString &text)
{
    if (kind == DataKind::String || kind == DataKind::AlfaNumeric)
        return text;
    if (kind == DataKind::Date)
        return edition == Edition::First ? fFormattedDateFirstEdition(text)
                                         : DateEntry::fFormattedDate(text);
    return fFormattedNumberText(edition, kind, decimals, text);
}

bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

bool holdsNoNumber(const QString &text)
{
    const auto symbol = [](QChar c) {
        switch (c.unicode()) {
        case u' ':
        case u'-':
        case u'+':
        case u'.':
        case u',':
            return true;
        default:
            // Regional symbols beyond the point and the comma, looked up only then.
            return QLocale().decimalPoint() == c || QLocale().groupSeparator() == c;
        }
    };
    return std::all_of(text.cbegin(), text.cend(), symbol);
}

bool formatsAsNumber(Edition edition, qint32 kind, const QString &text)
{
    if (!isNumberKind(kind) || !DataKind::isKnown(kind, edition))
        return false;
    if (fTextIsNumeric(text))
        return !keepsAsWritten(kind, text);
    return holdsNoNumber(text);
}

QString fFormattedNumberText(Edition edition, qint32 kind, quint8 decimals, const QString &text)
{
    if (fTextIsNumeric(text)) {
        if (keepsAsWritten(kind, text))
            return text;
        return fFormattedNumberOf(edition, kind, decimals, text);
    }
    // The literal 0 replaces the text but still passes through the kind's own rule: a lone '-'
    // shows as 1 in a month field and as 2000 in a year field.
    if (holdsNoNumber(text))
        return fFormattedNumberOf(edition, kind, decimals, QStringLiteral("0"));
    return text;
}

} // namespace ZunelCore::FormattedText
