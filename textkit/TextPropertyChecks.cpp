/*
 * Stateless checks that return at the first refusal and give an accepted value a null
 * ControlError. Appearance and border style first share a 16-bit test, so 40000 comes back there
 * as Overflow; the others go straight to their own test and answer InvalidPropertyValue however
 * large the value is.
 */
#include "TextPropertyChecks_p.h"

#include "ControlError.h"
#include "ControlKitEnums.h"

#include <QApplication>
#include <QWidget>

namespace ControlKit::TextPropertyChecks {

namespace {

const QString kAppearance = QStringLiteral("Appearance");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kAlignment = QStringLiteral("Alignment");
const QString kMousePointer = QStringLiteral("MousePointer");

// 6 (overflow) for a value outside 16 bits.
ControlError checkInt16(qint32 value, const QString &property)
{
    if (value < -32768 || value > 32767)
        return ControlError(ControlError::Overflow, property);
    return {};
}

} // namespace

ControlError checkAppearance(qint32 value)
{
    // The width test comes first, because a value outside 16 bits would fail the constant test too
    // and come back as InvalidPropertyValue.
    if (const ControlError overflow = checkInt16(value, kAppearance))
        return overflow;
    if (value != qvFlat && value != qv3D)
        return ControlError(ControlError::InvalidPropertyValue, kAppearance);
    return {};
}

ControlError checkBorderStyle(qint32 value)
{
    if (const ControlError overflow = checkInt16(value, kBorderStyle))
        return overflow;
    if (value != qvNone && value != qvFixedSingle)
        return ControlError(ControlError::InvalidPropertyValue, kBorderStyle);
    return {};
}

ControlError checkAlignment(qint32 value)
{
    // A range test, so it relies on vbRightJustify lying between the two ends.
    if (value < vbLeftJustify || value > vbCenter)
        return ControlError(ControlError::InvalidPropertyValue, kAlignment);
    return {};
}

ControlError checkMousePointer(qint32 value)
{
    if (!((value >= vbDefault && value <= vbSizeAll) || value == vbCustom))
        return ControlError(ControlError::InvalidPropertyValue, kMousePointer);
    return {};
}

ControlError checkMaxLength(qint32 value)
{
    if (value < 0)
        return ControlError(ControlError::InvalidPropertyValue, QStringLiteral("MaxLength"));
    return {};
}

ControlError checkColor(OleColor color, const QWidget &editor, const QString &property)
{
    // This palette is the application's default for the editor's class, not one set on the editor
    // itself.
    if (!toQColor(color, QApplication::palette(&editor)))
        return ControlError(ControlError::InvalidPropertyValue, property);
    return {};
}

} // namespace ControlKit::TextPropertyChecks
