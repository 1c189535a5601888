#pragma once

// The data kinds of the typed text box by number. Each edition's front class
// publishes them as its own qvDataTypes enumeration; the logic compares these
// numbers, which also covers a stored kind outside the range.

#include <QtGlobal>

namespace DataKind {

enum : qint32 {
    String = 1,
    AlfaNumeric = 2,
    Integer = 3,
    IntegerNoSign = 4,
    Long = 5,
    LongNoSign = 6,
    Currency = 7,
    CurrencyNoSign = 8,
    Double = 9,
    DoubleNoSign = 10,
    Date = 11,
    Month = 12,
    Year = 13,
};

constexpr bool isKnown(qint32 kind)
{
    return kind >= String && kind <= Year;
}

constexpr bool hasDecimals(qint32 kind)
{
    return kind >= Currency && kind <= DoubleNoSign;
}

} // namespace DataKind
