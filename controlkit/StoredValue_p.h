#pragma once

// A field's value beside the value a model holds for it, for FieldDelegate:
// whether the two are the same value, and the field's value in the form the
// model holds. A model's value may be null and still tell its form by its
// type (Qt SQL hands a NULL of a TEXT column as a null QString), so the
// forms come from the type:
//
//   field      model holds            same when            written as
//   QDate      QDate / QDateTime      the same day         QDate / that day at the same time
//   QDate      a text ("1980-05-17")  its ISO date's day   ISO text, yyyy-MM-dd
//   a number   a number               equal as doubles     the model's type if whole, else double
//   a number   a text ("1234.5")      equal as doubles     the number as Qt writes it
//   a text     anything               equal as texts       the text
//
// An empty value (invalid, null or an empty text) is the same as any other
// empty one, and is written as a null of the model's type.

#include "controlkit_export.h"

#include <QVariant>

namespace ControlKit::StoredValue {

/// True for an invalid or null value and for an empty text.
CONTROLKIT_EXPORT bool isEmpty(const QVariant &value);

/// True when `field` and the model's `stored` are the same value.
CONTROLKIT_EXPORT bool isSame(const QVariant &field, const QVariant &stored);

/// `field` in the form of `stored`.
CONTROLKIT_EXPORT QVariant inStoredForm(const QVariant &field, const QVariant &stored);

} // namespace ControlKit::StoredValue
