#pragma once

// Date entry of the typed text box: which keys may be typed into a date, the
// completion of a partly typed day/month/year text, and the regional date
// test. Dates stay texts throughout: day, month and year joined by "/".
//
// The regional date test (fIsDate) accepts three pieces separated by "/",
// each of ASCII digits: day and month of one or two digits, a year of one,
// two or four digits (one or two digits read as 2000-2029 below 30 and
// 1930-1999 from 30; four digits from 0100 to 9999), naming a real day of the
// Gregorian calendar. The pieces are read in the order of the regional short
// date format (QLocale().dateFormat): day-month-year, month-day-year or
// year-month-day. When that reading is no real day, the text is read day
// first as well, since completion always writes day first: under month-first
// settings "25/12/2005" is a date, and "31/4/2005" is none in either reading.

#include "zunelcore_export.h"

#include <QDate>
#include <QString>

namespace ZunelCore::DateEntry {

ZUNELCORE_EXPORT bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii);

ZUNELCORE_EXPORT QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                                           bool valAutocompleteMonth, bool valAutocompleteYear,
                                           bool valReturnEmptyDateIfResultValueIsInvalid = true,
                                           qint16 valFirstYearToUseOf1900 = 30);

// "01/01/1980", which stands for a text that cannot be made a date.
QString fEmptyDate();

ZUNELCORE_EXPORT bool fIsDate(const QString &valText);
// The day a text names under the regional date test; invalid when none.
QDate dateOf(const QString &text);
// A date as the completion writes it, day first: "dd/MM/yyyy".
QString completedDateText(QDate date);
// A date as the regional date test reads it back, in the regional order,
// with a four-digit year. Both give an empty text for a date outside the
// years 100 to 9999, which no date text can name.
QString regionalDateText(QDate date);

// What a date field shows once left: empty stays empty, a text that is no
// date becomes the empty date, anything else is completed.
ZUNELCORE_EXPORT QString fFormattedDate(const QString &text);

// True when fFormattedDate gives the empty date for `text` because `text`
// cannot be made a date, not because it names 1 January 1980.
ZUNELCORE_EXPORT bool fBecomesTheEmptyDate(const QString &text);

} // namespace ZunelCore::DateEntry
