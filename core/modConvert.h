#pragma once

// Stateless conversion routines of the typed text box: numbers read from
// whatever the user typed, display patterns, the regional decimal separator,
// and the month and year parts of a date. No routine throws or fails: bad
// input gives 0, an empty text or a fixed default. Needs QtCore only.
//
// Regional settings are QLocale(): its decimalPoint() and groupSeparator().
//
// Numeric grammar accepted by fTextIsNumeric and the fValueAs* routines
// (D = the regional decimal separator, G = the regional grouping symbol,
// digit = ASCII 0-9, blank = U+0020):
//
//     number   := blank* sign? mantissa blank* | blank* mantissa sign blank*
//     sign     := "-" | "+"
//     mantissa := whole (P digit*)? | P digit+
//     whole    := digit+ (G digit digit digit)*
//     P        := D, or G when the text holds no D (see below)
//
// A G groups only between a digit and exactly three digits, before the
// decimal point: "1.234,5", "1.000.000" and "12.345,6" read as grouped under
// es_ES. Any other G is no grouping symbol: when G is "." or "," and the text
// holds no D, a single such G is the decimal point, so a number written the
// other region's way keeps its magnitude ("1.5" is 1.5 under es_ES, "1,5" is
// 1.5 under en_US). Otherwise the text is not a number ("1,234.56" under
// es_ES, "1,2,3" under en_US): callers keep such a text rather than read it
// as 0.
//
// A number the text box grouped itself and the user then edited is read
// another way: while its symbols (signs, G and D, in order) are still those
// the box wrote, every G in it is a grouping mark wherever it stands, so that
// adding or deleting a digit changes the number by that digit ("8,909" with
// its last digit deleted reads 890 under en_US, "4,500" with a 0 added reads
// 45000). fEditedGroupedNumberText gives the text to read in its place. A
// text the user or a host wrote whole, pasted or typed over a selected text,
// reads by the grammar above, the other region's way included.
//
// The sign may lead or trail ("12-" is -12: the keystroke filter lets a minus
// in anywhere), never both. No exponent, currency symbol, parentheses or
// hexadecimal prefix. An empty or blank text is not a number. A number too
// large for a double (more than about 309 whole digits) does not read.
//
// Whole-number rounding takes halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).

#include "zunelcore_export.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <QtGlobal>
#include <QVariant>

namespace ZunelCore::modConvert {

// True when valText reads as a number under the grammar above.
ZUNELCORE_EXPORT bool fTextIsNumeric(QStringView valText);

// The most significant digits a double holds exactly, whatever their
// magnitude: a number of no more reads and prints back unchanged.
constexpr qsizetype kMaxExactDigits = 15;
// The significant digits of a number text: its digits from the first that
// is not 0 to the last that is not 0, whatever stands between them
// ("0.0012300" has 3, "12,345,000" has 5).
ZUNELCORE_EXPORT qsizetype fSignificantDigits(QStringView valText);
// The same over several texts counted as one, in order.
ZUNELCORE_EXPORT qsizetype fSignificantDigits(std::initializer_list<QStringView> valTexts);

// True when valText reads as a number of more significant digits than a
// double holds exactly (kMaxExactDigits): as a double it would be another number.
ZUNELCORE_EXPORT bool fTextExceedsDoubleDigits(QStringView valText);

// Numbers, texts and booleans (True = -1) read as numbers; anything else,
// NaN and the infinities included, gives 0.
ZUNELCORE_EXPORT double fValueAsDouble(const QVariant &valValue);
ZUNELCORE_EXPORT qint16 fValueAsInteger(const QVariant &valValue);
ZUNELCORE_EXPORT qint32 fValueAsLong(const QVariant &valValue);

// True when valNumber lies in the range fValueAsInteger (16 bits) or
// fValueAsLong (32 bits) reads, rather than as 0 for a number outside it.
ZUNELCORE_EXPORT bool fFitsInteger(double valNumber);
ZUNELCORE_EXPORT bool fFitsLong(double valNumber);

// Trim blanks (U+0020 only); 0 for what is left empty, else the value routine.
ZUNELCORE_EXPORT double fTextAsDouble(const QString &valText);
ZUNELCORE_EXPORT qint16 fTextAsInteger(const QString &valText);
ZUNELCORE_EXPORT qint32 fTextAsLong(const QString &valText);

ZUNELCORE_EXPORT QString fZeros(quint8 valCount);
// The first character (a whole surrogate pair when it is one) repeated.
ZUNELCORE_EXPORT QString fRepeatChar(const QString &valText, quint8 valCount);
ZUNELCORE_EXPORT QString fDecimalSeparator();
ZUNELCORE_EXPORT QString fDecimalNumberFormat(quint8 valDecimals);
ZUNELCORE_EXPORT QString fIntegerNumberFormat();
// Case-insensitive delimiter; an empty text gives no pieces, an empty
// delimiter gives the whole text as one piece.
ZUNELCORE_EXPORT QStringList fSplitText(const QString &valText, const QString &valDelimiter);
ZUNELCORE_EXPORT qint32 fValueLength(const QVariant &valValue);
ZUNELCORE_EXPORT qint16 fTextAsMonth(const QString &valText);
ZUNELCORE_EXPORT QString fTextAsYear(const QString &valText, qint16 valFirstYearToUseOf1900);

// Prints valValue with a display pattern as fIntegerNumberFormat and
// fDecimalNumberFormat build them: "positive;negative", each section made of
// "#", "0", "," (grouping on) and "." followed by the decimal zeros. Only a
// literal "-" in a section is printed; every other literal is dropped, so no
// currency symbol, space or parenthesis ever appears. The whole part is
// grouped in threes with the regional grouping symbol, the regional decimal
// separator precedes exactly the section's decimals, and digits are ASCII.
//
// Halfway rule: the value is taken as its shortest decimal text that reads
// back as the same double (what the user typed, for typed values), and that
// text is rounded half away from zero: 2.5 -> "3", -2.5 -> "-3",
// 1.005 -> "1.01". A value that rounds to zero prints without a sign, -0.0
// included. NaN, the infinities and a pattern without any digit placeholder
// give an empty text. Any finite double, 1e308 and denormals included, prints
// in full.
ZUNELCORE_EXPORT QString fFormatNumber(double valValue, const QString &valPattern);

// `edited` without its grouping symbols when it holds one and its symbols are
// those of `grouped`, the box's own display it was edited from (see the
// grammar); else `edited` as it is.
ZUNELCORE_EXPORT QString fEditedGroupedNumberText(const QString &grouped, const QString &edited);

} // namespace ZunelCore::modConvert
