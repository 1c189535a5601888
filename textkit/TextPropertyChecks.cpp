/*
 * Decides whether a value may be given to a text box property, without changing anything. Each
 * check returns an error that carries the property's name, or an empty one when the value is
 * accepted. The checks keep no state between calls, so they can be called in any order.
 */
#include "TextPropertyChecks_p.h"

#include "ControlError.h"
#include "ControlKitEnums.h"

#include <QApplication>
#include <QWidget>

namespace TextKit::TextPropertyChecks {

namespace {

const QString kAppearance = QStringLiteral("Appearance");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kAlignment = QStringLiteral("Alignment");
const QString kMousePointer = QStringLiteral("MousePointer");

// 6 (overflow) for a value outside 16 bits.
ZunelCore::ControlError checkInt16(qint32 value, const QString &property)
{
    // Both ends are accepted: 32767 passes and 32768 overflows.
    if (value < -32768 || value > 32767)
        return ZunelCore::ControlError(ZunelCore::ControlError::Overflow, property);
    return {};
}

} // namespace

ZunelCore::ControlError checkAppearance(qint32 value)
{
    // The range test comes first, so that 70000 gives overflow and not an invalid property value.
    // An error that holds a refusal tests as true.
    if (const ZunelCore::ControlError overflow = checkInt16(value, kAppearance))
        return overflow;
    if (value != ControlKit::qvFlat && value != ControlKit::qv3D)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kAppearance);
    return {};
}

ZunelCore::ControlError checkBorderStyle(qint32 value)
{
    if (const ZunelCore::ControlError overflow = checkInt16(value, kBorderStyle))
        return overflow;
    if (value != ControlKit::qvNone && value != ControlKit::qvFixedSingle)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kBorderStyle);
    return {};
}

ZunelCore::ControlError checkAlignment(qint32 value)
{
    // A range test, which relies on the alignment constants being consecutive.
    if (value < ControlKit::vbLeftJustify || value > ControlKit::vbCenter)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kAlignment);
    return {};
}

ZunelCore::ControlError checkMousePointer(qint32 value)
{
    // The custom pointer is tested apart from the run of standard ones. There is no overflow check
    // here, so a value beyond 16 bits is refused as invalid too.
    if (!((value >= ControlKit::vbDefault && value <= ControlKit::vbSizeAll) || value == ControlKit::vbCustom))
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kMousePointer);
    return {};
}

ZunelCore::ControlError checkMaxLength(qint32 value)
{
    if (value < 0)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, QStringLiteral("MaxLength"));
    return {};
}

ZunelCore::ControlError checkColor(ControlKit::OleColor color, const QWidget &editor, const QString &property)
{
    // The conversion gets the palette that applies to this editor, and an empty result means the
    // colour has no meaning there.
    if (!ControlKit::toQColor(color, QApplication::palette(&editor)))
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, property);
    return {};
}

} // namespace TextKit::TextPropertyChecks
