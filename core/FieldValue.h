#pragma once

// The typed value of a typed text box, for Qt's model/view and bindings
// (QDataWidgetMapper, item delegates): what the field holds once it is
// formatted, as a value of its kind.
//
//   numeric kinds (3 to 10)  double
//   qvDate                   QDate
//   qvMonth, qvYear          int
//   qvString, qvAlfaNumeric  the text, unchanged
//
// An empty field, a kind the edition does not know and a formatted text that
// names no value give a null QVariant (an amount with more digits than a
// double holds exactly included: as a double it would be another number; and
// a whole number outside its kind's width, which the field keeps as written
// rather than show as 0); so does a date text that cannot be made a date,
// which the second edition shows as the empty date 01/01/1980 (a date typed
// as 1/1/1980 keeps its value).

#include "Edition.h"
#include "zunelcore_export.h"

#include <QString>
#include <QVariant>

namespace ZunelCore::FieldValue {

// The value of a field holding `text`: the value of what the field shows
// once the focus leaves it (FormattedText), without changing the text.
ZUNELCORE_EXPORT QVariant valueOf(Edition edition, qint32 kind, quint8 decimals,
                                  const QString &text);

// True when a field may hold `text` as its input: an empty text, a text of
// a text kind, a date that exists (a text that becomes the empty date is
// none), a blank number (shown as 0), or a number that reads, is of no more
// significant digits than a double holds exactly (ZunelCore::modConvert::kMaxExactDigits)
// and lies in its kind's range: 16 bits for the integer kinds, 32 for the
// long ones, none below 0 for a kind without sign; months and years are
// brought into range. Under a kind the edition does not know, only the
// empty text is acceptable.
ZUNELCORE_EXPORT bool isAcceptable(Edition edition, qint32 kind, const QString &text);

// The text a field shows for `value`: the kind's display form (numbers
// grouped with the field's decimals, dates day first or, in the first
// edition, in the regional order). Null gives an empty text. Texts are read
// as Qt and SQL write them: numbers with a point, dates as ISO 8601
// ("2005-12-25"). An amount given as a whole number or a text with more
// digits than a double holds exactly is written digit for digit. A value that
// is no value of the kind is written as its text, so that nothing is lost,
// and so is a number the kind cannot hold ("40.000" in a 16-bit field, which
// stays so on leaving, with no value and not acceptable); the kind's rules
// apply when the field is left. Both cases are logged under
// "zunel.controls.value".
ZUNELCORE_EXPORT QString textOf(Edition edition, qint32 kind, quint8 decimals,
                                const QVariant &value);

} // namespace ZunelCore::FieldValue
