/*
 * Translates between packed colour values and QColor. A value whose high byte is exactly 0x80
 * selects a table row by its low 24 bits, and the row supplies both a palette position and a
 * Spanish name. Validation, translation and naming share that lookup, so they agree on which
 * indexes exist. The way back from a QColor yields plain values and never restores a system
 * colour.
 */
#include "OleColor.h"

#include <array>

namespace ControlKit {

namespace {

// A row's position in the table is its system colour index, so rows must keep their order. Indexes
// 2 and 3 share the Highlight role and differ in the group alone.
struct SystemColor
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    const char16_t *name;
};

// Windows system colour indexes 0 to 24, mapped onto the nearest palette role.
const std::array<SystemColor, kSystemColorCount> kSystemColors{{
    {QPalette::Active, QPalette::Dark, u"Barra de desplazamiento"},
    {QPalette::Active, QPalette::Window, u"Escritorio"},
    {QPalette::Active, QPalette::Highlight, u"Barra de título activa"},
    {QPalette::Inactive, QPalette::Highlight, u"Barra de título inactiva"},
    {QPalette::Active, QPalette::Button, u"Barra de menús"},
    {QPalette::Active, QPalette::Base, u"Fondo de ventana"},
    {QPalette::Active, QPalette::Shadow, u"Marco de ventana"},
    {QPalette::Active, QPalette::ButtonText, u"Texto de menú"},
    {QPalette::Active, QPalette::Text, u"Texto de ventana"},
    {QPalette::Active, QPalette::HighlightedText, u"Texto de barra de título"},
    {QPalette::Active, QPalette::Mid, u"Borde activo"},
    {QPalette::Inactive, QPalette::Mid, u"Borde inactivo"},
    {QPalette::Active, QPalette::Window, u"Espacio de trabajo de la aplicación"},
    {QPalette::Active, QPalette::Highlight, u"Resaltado"},
    {QPalette::Active, QPalette::HighlightedText, u"Texto resaltado"},
    {QPalette::Active, QPalette::Button, u"Cara de botón"},
    {QPalette::Active, QPalette::Dark, u"Sombra de botón"},
    {QPalette::Disabled, QPalette::Text, u"Texto atenuado"},
    {QPalette::Active, QPalette::ButtonText, u"Texto de botón"},
    {QPalette::Inactive, QPalette::HighlightedText, u"Texto de barra de título inactiva"},
    {QPalette::Active, QPalette::Light, u"Resalte de botón"},
    {QPalette::Active, QPalette::Shadow, u"Sombra oscura 3D"},
    {QPalette::Active, QPalette::Midlight, u"Luz 3D"},
    {QPalette::Active, QPalette::ToolTipText, u"Texto de información"},
    {QPalette::Active, QPalette::ToolTipBase, u"Fondo de información"},
}};

const SystemColor *systemColor(OleColor color)
{
    // The whole high byte is compared, not just the top bit: 0x80000005 gives row 5, while
    // 0x81000005 and 0x80000019 (index 25, past the end) give null.
    if ((color & 0xFF000000u) != kSystemColorFlag)
        return nullptr;
    const quint32 index = color & 0x00FFFFFFu;
    return index < kSystemColors.size() ? &kSystemColors[index] : nullptr;
}

} // namespace

bool isValidOleColor(OleColor color)
{
    return (color & 0xFF000000u) == 0 || systemColor(color) != nullptr;
}

std::optional<QColor> toQColor(OleColor color, const QPalette &palette)
{
    if (const SystemColor *system = systemColor(color))
        return palette.color(system->group, system->role);
    // An unknown system index ends here too, since its high byte is still set.
    if ((color & 0xFF000000u) != 0)
        return std::nullopt;
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

OleColor fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return OleColor(rgb.red()) | (OleColor(rgb.green()) << 8) | (OleColor(rgb.blue()) << 16);
}

QString systemColorName(OleColor color)
{
    const SystemColor *system = systemColor(color);
    return system ? QString::fromUtf16(system->name) : QString();
}

} // namespace ControlKit
