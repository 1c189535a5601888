#pragma once

// Part of libZunelCore (namespace ZunelCore).

// The data kinds of the typed text box, by number, and which edition has
// which: the one place both editions' kinds are declared. The logic compares
// the numbers, which also covers a stored kind outside the range. Qt's
// meta-object system needs an enumeration inside its class, so each front
// class declares its qvDataTypes from the enumerator lists here.

#include "Edition.h"

#include <QtGlobal>

/// The data kinds of the typed text box by number.
namespace ZunelCore::DataKind {

constexpr qint32 String = 1;         ///< Any text.
constexpr qint32 AlfaNumeric = 2;    ///< Letters, digits, blanks and a few signs.
constexpr qint32 Integer = 3;        ///< A whole number, signed.
constexpr qint32 IntegerNoSign = 4;  ///< A whole number without sign.
constexpr qint32 Long = 5;           ///< A long whole number, signed.
constexpr qint32 LongNoSign = 6;     ///< A long whole number without sign.
constexpr qint32 Currency = 7;       ///< An amount with decimal places (at most 4), signed.
constexpr qint32 CurrencyNoSign = 8; ///< An amount with decimal places (at most 4), without sign.
constexpr qint32 Double = 9;         ///< A number with decimal places, signed.
constexpr qint32 DoubleNoSign = 10;  ///< A number with decimal places, without sign.
constexpr qint32 Date = 11;          ///< A date in the regional order.
constexpr qint32 Month = 12;         ///< A month number (second edition only).
constexpr qint32 Year = 13;          ///< A year (second edition only).

/// True for the kinds `edition` has: 1 to 11 in the first, 1 to 13 in the second.
constexpr bool isKnown(qint32 kind, Edition edition)
{
    return kind >= String && kind <= (edition == Edition::First ? Date : Year);
}

/// True for the kinds with decimal places.
constexpr bool hasDecimals(qint32 kind)
{
    return kind >= Currency && kind <= DoubleNoSign;
}

} // namespace ZunelCore::DataKind

// clang-format off
/// The enumerators of the first edition's qvDataTypes (QVText), numbered as
/// ZunelCore::DataKind: the kinds both editions have.
#define ZUNEL_FIRST_EDITION_DATA_KINDS \
    qvString = ZunelCore::DataKind::String, /**< Any text. */ \
    qvAlfaNumeric = ZunelCore::DataKind::AlfaNumeric, /**< Letters, digits, blanks and the signs * and . with - (KMText) or ' (QVText). */ \
    qvInteger = ZunelCore::DataKind::Integer, /**< A whole number, signed. */ \
    qvIntegerNoSign = ZunelCore::DataKind::IntegerNoSign, /**< A whole number without sign. */ \
    qvLong = ZunelCore::DataKind::Long, /**< A long whole number, signed. */ \
    qvLongNoSign = ZunelCore::DataKind::LongNoSign, /**< A long whole number without sign. */ \
    qvCurrency = ZunelCore::DataKind::Currency, /**< An amount with decimal places (at most 4), signed. */ \
    qvCurrencyNoSign = ZunelCore::DataKind::CurrencyNoSign, /**< An amount with decimal places (at most 4), without sign. */ \
    qvDouble = ZunelCore::DataKind::Double, /**< A number with decimal places, signed. */ \
    qvDoubleNoSign = ZunelCore::DataKind::DoubleNoSign, /**< A number with decimal places, without sign. */ \
    qvDate = ZunelCore::DataKind::Date /**< A date: day/month/year in every region, completed on leaving, in KMText; in the regional order, kept as typed, in QVText. */

/// The enumerators only the second edition's qvDataTypes (KMText) has,
/// after the first edition's.
#define ZUNEL_SECOND_EDITION_ONLY_DATA_KINDS \
    qvMonth = ZunelCore::DataKind::Month, /**< A month number, brought into 1 to 12. */ \
    qvYear = ZunelCore::DataKind::Year /**< A year; two digits complete to four. */
// clang-format on
