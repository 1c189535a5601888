#pragma once

// Twips: 1440 to the logical inch of the screen.

#include <QPoint>
#include <QSize>

namespace ControlKit::Twips {

constexpr double kPerInch = 1440.0;

// Logical dots per inch of the primary screen (96 when there is none).
double screenDpi();

double fromPixels(double pixels);
int toPixels(double twips);
QSize toPixels(const QSize &twips);

} // namespace ControlKit::Twips
