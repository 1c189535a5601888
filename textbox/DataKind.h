#pragma once

// The data kinds of the typed text box by number. Each edition's front class
// publishes them as its own qvDataTypes enumeration; the logic compares these
// numbers, which also covers a stored kind outside the range.

#include "Edition.h"

#include <QtGlobal>

namespace TypedText::DataKind {

constexpr qint32 String = 1;
constexpr qint32 AlfaNumeric = 2;
constexpr qint32 Integer = 3;
constexpr qint32 IntegerNoSign = 4;
constexpr qint32 Long = 5;
constexpr qint32 LongNoSign = 6;
constexpr qint32 Currency = 7;
constexpr qint32 CurrencyNoSign = 8;
constexpr qint32 Double = 9;
constexpr qint32 DoubleNoSign = 10;
constexpr qint32 Date = 11;
constexpr qint32 Month = 12;
constexpr qint32 Year = 13;

// The kinds an edition has: 1 to 11 in the first, 1 to 13 in the second.
constexpr bool isKnown(qint32 kind, Edition edition)
{
    return kind >= String && kind <= (edition == Edition::First ? Date : Year);
}

constexpr bool hasDecimals(qint32 kind)
{
    return kind >= Currency && kind <= DoubleNoSign;
}

} // namespace TypedText::DataKind
