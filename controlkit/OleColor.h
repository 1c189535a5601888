#pragma once

// Part of libcontrolkit (namespace ControlKit).

// OLE colours: 0x00BBGGRR for a plain colour, or the high bit set and a
// system colour index (0 to 24) in the low byte, resolved through a palette.

#include "controlkit_export.h"

#include <QColor>
#include <QPalette>
#include <QtGlobal>

#include <optional>

namespace ControlKit {

/// An OLE colour: 0x00BBGGRR, or kSystemColorFlag and a system colour index.
using OleColor = quint32;

/// The high bit that marks a system colour.
constexpr OleColor kSystemColorFlag = 0x80000000u;
/// How many system colours there are: indexes 0 to kSystemColorCount - 1.
constexpr quint32 kSystemColorCount = 25;
/// The system colour of window backgrounds (&H80000005).
constexpr OleColor kSystemWindowBackground = kSystemColorFlag | 5u;
/// The system colour of window texts (&H80000008).
constexpr OleColor kSystemWindowText = kSystemColorFlag | 8u;

/// True for a plain colour or a known system colour; such a value translates.
CONTROLKIT_EXPORT bool isValidOleColor(OleColor color);

/// The colour an OLE colour stands for; nothing for a value that does not
/// translate (an unknown system index or a high byte other than 0 and 0x80).
CONTROLKIT_EXPORT std::optional<QColor> toQColor(OleColor color, const QPalette &palette);

/// The plain OLE colour (0x00BBGGRR) of a colour; alpha is dropped.
CONTROLKIT_EXPORT OleColor fromQColor(const QColor &color);

/// The name of a system colour ("Fondo de ventana"), empty for a plain colour.
CONTROLKIT_EXPORT QString systemColorName(OleColor color);

} // namespace ControlKit
