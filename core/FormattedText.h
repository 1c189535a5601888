#pragma once

// The normal form of a typed text box's text by data kind: numbers grouped
// with a fixed number of decimals, months and years brought into range,
// dates completed, texts unchanged.

#include "Edition.h"
#include "zunelcore_export.h"

#include <QString>

namespace ZunelCore::FormattedText {

// The display of a numeric, month or year kind for a text that reads as a
// number; empty for a kind the edition has no number display for.
QString fFormattedNumberOf(Edition edition, qint32 kind, quint8 decimals,
                           const QString &numericText);

// The first edition's date display: the text as typed when it is a date,
// else empty (no completion).
QString fFormattedDateFirstEdition(const QString &text);

// True for the kinds whose display is a number (every kind but free text,
// alphanumeric and date, unknown kinds included).
ZUNELCORE_EXPORT bool isNumberKind(qint32 kind);

// True for a text of blanks only (U+0020), the empty text included.
bool isBlank(const QString &text);

// True for a text that names no number although a number field may hold it:
// no digit, only blanks, signs and points or commas ('', '  ', '-', ',', '..').
// A number kind shows it as 0, which loses nothing the user wrote.
bool holdsNoNumber(const QString &text);

// True when `numericText`, a text that reads as a number, lies outside the
// width of a whole kind (16 bits for the integers, 32 for the longs, the
// kinds without sign included): its conversion would read it as 0. False
// for every other kind.
ZUNELCORE_EXPORT bool exceedsWholeRange(qint32 kind, const QString &numericText);

// True when a number kind shows `numericText`, a text that reads as a
// number, as it stands rather than format it into another number: an amount
// with more digits than a double holds exactly, a whole number outside its
// kind's width.
bool keepsAsWritten(qint32 kind, const QString &numericText);

// True when a number kind shows `text` as a number it formatted (rather than
// the text as it stands): the text reads as a number the kind can format
// without changing it, or names none and shows 0.
bool formatsAsNumber(Edition edition, qint32 kind, const QString &text);

// The display of a number kind: a text that names no number formats as 0;
// a text that does not read as a number, and one the kind keeps as written
// (keepsAsWritten), are kept as they are, so that nothing the user or a host
// wrote is silently turned into another number or into 0.
QString fFormattedNumberText(Edition edition, qint32 kind, quint8 decimals, const QString &text);

// FormattedText of `text` under `kind`.
ZUNELCORE_EXPORT QString forKind(Edition edition, qint32 kind, quint8 decimals,
                                 const QString &text);

} // namespace ZunelCore::FormattedText
