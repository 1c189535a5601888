#pragma once

// The normal form of a typed text box's text by data kind: numbers grouped
// with a fixed number of decimals, months and years brought into range,
// dates completed, texts unchanged.

#include "Edition.h"

#include <QString>

namespace TypedText::FormattedText {

// The display of a numeric, month or year kind for a text that reads as a
// number; empty for a kind the edition has no number display for.
QString fFormattedNumberOf(Edition edition, qint32 kind, quint8 decimals,
                           const QString &numericText);

// The first edition's date display: the text as typed when it is a date,
// else empty (no completion).
QString fFormattedDateFirstEdition(const QString &text);

// True for the kinds whose display is a number (every kind but free text,
// alphanumeric and date, unknown kinds included).
bool isNumberKind(qint32 kind);

// True for a text of blanks only (U+0020), the empty text included: a number
// kind shows it as 0.
bool isBlank(const QString &text);

// The display of a number kind: a blank text formats as 0, and a text that
// does not read as a number is kept as it is, so that nothing the user wrote
// is silently turned into 0.
QString fFormattedNumberText(Edition edition, qint32 kind, quint8 decimals, const QString &text);

// FormattedText of `text` under `kind`.
QString forKind(Edition edition, qint32 kind, quint8 decimals, const QString &text);

} // namespace TypedText::FormattedText
