#pragma once

// The normal form of a typed text box's text by data kind: numbers grouped
// with a fixed number of decimals, months and years brought into range,
// dates completed, texts unchanged.

#include "Edition.h"

#include <QString>

namespace FormattedText {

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

// FormattedText of `text` under `kind`. A number kind formats a text that is
// no number as "0"; the control also shows that "0".
QString forKind(Edition edition, qint32 kind, quint8 decimals, const QString &text);

} // namespace FormattedText
