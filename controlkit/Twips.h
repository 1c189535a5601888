#pragma once

// Part of libcontrolkit (namespace ControlKit).

// Twips: 1440 to the logical inch of the screen.

#include "controlkit_export.h"

#include <QPoint>
#include <QSize>

/// Twips, the unit of positions and sizes in form files and mouse events.
namespace ControlKit::Twips {

/// Twips in a logical inch.
constexpr double kPerInch = 1440.0;

/// Logical dots per inch of the primary screen (96 when there is none).
CONTROLKIT_EXPORT double screenDpi();

/// Pixels of the primary screen in twips.
CONTROLKIT_EXPORT double fromPixels(double pixels);
/// Twips in whole pixels of the primary screen, rounded.
CONTROLKIT_EXPORT int toPixels(double twips);
/// A size in twips in whole pixels of the primary screen, rounded.
CONTROLKIT_EXPORT QSize toPixels(const QSize &twips);

} // namespace ControlKit::Twips
