/*
 * Converts between twips and pixels, asking the primary screen's horizontal resolution on each
 * call; at 96 dpi a pixel is 15 twips.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ControlKit::Twips {

double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

double fromPixels(double pixels)
{
    return pixels * kPerInch / screenDpi();
}

int toPixels(double twips)
{
    // Halves round away from zero: 22.5 twips at 96 dpi give 2.
    return int(std::lround(twips * screenDpi() / kPerInch));
}

QSize toPixels(const QSize &twips)
{
    return {toPixels(twips.width()), toPixels(twips.height())};
}

} // namespace ControlKit::Twips
