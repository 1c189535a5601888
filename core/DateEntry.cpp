/*
 * Tests, reads and completes dates held as text with "/" between the pieces. Reading splits a text
 * in three, tries the order of the default locale and then day first, and lets QDate decide
 * whether the day exists. Completion goes by position instead, first piece as day and second as
 * month, and puts its result through the same test before returning it. No state is kept: the
 * locale is asked on each call, so a changed default takes effect at once.
 */
#include "DateEntry.h"

#include "modConvert.h"

#include <QDate>
#include <QLocale>

#include <array>
#include <optional>

using namespace ZunelCore::modConvert;

namespace ZunelCore::DateEntry {

namespace {

// First two-digit year read as 19xx: 29 is 2029, 30 is 1930. The completion calls below pass their
// own 30, which has to agree with this one.
constexpr qint16 kPlatformYearWindow = 30;

enum class Order
{
    DayMonthYear,
    MonthDayYear,
    YearMonthDay
};

// Compares where d, M and y first occur: "M/d/yy" has them at 2, 0 and 4, so month comes first. A
// format lacking one of them, or in an order not listed, counts as day first.
Order regionalOrder()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    if (day < 0 || month < 0 || year < 0)
        return Order::DayMonthYear;
    if (year < month && month < day)
        return Order::YearMonthDay;
    return month < day ? Order::MonthDayYear : Order::DayMonthYear;
}

// Takes ASCII digits only, so a sign, a blank or another script's digit refuses the piece. Callers
// allow at most four digits, which keeps the sum far from overflow.
std::optional<int> digitsValue(QStringView piece, qsizetype minLength, qsizetype maxLength)
{
    if (piece.size() < minLength || piece.size() > maxLength)
        return std::nullopt;
    int value = 0;
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<int> yearValue(QStringView piece)
{
    if (piece.size() == 3)
        return std::nullopt;
    const std::optional<int> year = digitsValue(piece, 1, 4);
    if (!year)
        return std::nullopt;
    if (piece.size() <= 2)
        return *year + (*year < kPlatformYearWindow ? 2000 : 1900);
    // Four digits are taken literally, never through the window: "0029" is refused, not read as
    // 2029.
    return *year >= 100 ? year : std::nullopt;
}

// The day the pieces name; invalid when they name none.
QDate dayOf(QStringView dayPiece, QStringView monthPiece, QStringView yearPiece)
{
    const std::optional<int> day = digitsValue(dayPiece, 1, 2);
    const std::optional<int> month = digitsValue(monthPiece, 1, 2);
    const std::optional<int> year = yearValue(yearPiece);
    return day && month && year ? QDate(*year, *month, *day) : QDate();
}

} // namespace

bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii)
{
    // In ASCII "/" (47) comes right before "0" (48), so one range covers the separator and the ten
    // digits; 8 is Backspace.
    return (KeyAscii >= 47 && KeyAscii <= 57) || KeyAscii == 8;
}

QString fEmptyDate()
{
    return QStringLiteral("01/01/1980");
}

bool fIsDate(const QString &valText)
{
    return dateOf(valText).isValid();
}

QDate dateOf(const QString &text)
{
    const QList<QStringView> pieces = QStringView(text).split(u'/');
    if (pieces.size() != 3)
        return {};
    QDate date;
    switch (regionalOrder()) {
    case Order::MonthDayYear:
        date = dayOf(pieces[1], pieces[0], pieces[2]);
        break;
    case Order::YearMonthDay:
        date = dayOf(pieces[2], pieces[1], pieces[0]);
        break;
    // Leaves the date invalid on purpose, so the day-first reading below does the work.
    case Order::DayMonthYear:
        break;
    }
    // The regional reading wins when both name a day: month first, "03/04/2005" is 4 March.
    return date.isValid() ? date : dayOf(pieces[0], pieces[1], pieces[2]);
}

QString regionalDateText(QDate date)
{
    // A year such as 99 would be written "0099", which yearValue refuses to read back.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    switch (regionalOrder()) {
    case Order::MonthDayYear:
        return date.toString(u"MM/dd/yyyy");
    case Order::YearMonthDay:
        return date.toString(u"yyyy/MM/dd");
    case Order::DayMonthYear:
        break;
    }
    return completedDateText(date);
}

QString completedDateText(QDate date)
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    return date.toString(u"dd/MM/yyyy");
}

QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                          bool valAutocompleteMonth, bool valAutocompleteYear,
                          bool valReturnEmptyDateIfResultValueIsInvalid,
                          qint16 valFirstYearToUseOf1900)
{
    // Adds a single zero: "5" becomes "05", and an empty piece becomes "0", which the range checks
    // then replace with "01".
    const auto padded = [](const QString &piece, bool complete) {
        return complete && fValueLength(piece) < 2 ? QStringLiteral("0") + piece : piece;
    };

    QString result;
    const QStringList pieces = fSplitText(valValue, QStringLiteral("/"));
    if (pieces.size() >= 3) {
        QString day = padded(pieces[0], valAutocompleteDay);
        if (fTextAsInteger(day) == 0 || fTextAsInteger(day) > 31)
            day = QStringLiteral("01");
        QString month = padded(pieces[1], valAutocompleteMonth);
        if (fTextAsInteger(month) == 0 || fTextAsInteger(month) > 12)
            month = QStringLiteral("01");
        QString year = pieces[2];
        if (valAutocompleteYear) {
            year = fTextAsYear(year, valFirstYearToUseOf1900);
            // From June 2079 on, month and day are capped separately: 15/09/2079 becomes
            // 06/06/2079, but 03/09/2079 becomes 03/06/2079.
            if (fTextAsInteger(year) == 2079 && fTextAsInteger(month) >= 6) {
                month = QStringLiteral("06");
                if (fTextAsInteger(day) > 6)
                    day = QStringLiteral("06");
            }
        }
        if (fTextAsInteger(year) == 0)
            year = QStringLiteral("1980");
        result = day + u'/' + month + u'/' + year;
    }
    // Day and month were checked apart, so 31/04/2005 gets this far and fails here, as does the
    // empty result of a text with fewer than three pieces.
    if (!fIsDate(result))
        result = valReturnEmptyDateIfResultValueIsInvalid ? fEmptyDate() : QString();
    return result;
}

QString fFormattedDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (!fIsDate(text))
        return fEmptyDate();
    return fAutocompleteDate(text, true, true, true, true, 30);
}

bool fBecomesTheEmptyDate(const QString &text)
{
    // Asks the completion for an empty text on failure, since "01/01/1980" could also have been
    // typed. The other arguments must match those in fFormattedDate, or the two would disagree.
    return !text.isEmpty() &&
           (!fIsDate(text) || fAutocompleteDate(text, true, true, true, false, 30).isEmpty());
}

} // namespace ZunelCore::DateEntry
