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
ZunelCore::ControlError checkInt16(qint32 value, const QString &property)
{
    if (value < -32768 || value > 32767)
        return ZunelCore::ControlError(ZunelCore::ControlError::Overflow, property);
    return {};
}

} // namespace

ZunelCore::ControlError checkAppearance(qint32 value)
{
    if (const ZunelCore::ControlError overflow = checkInt16(value, kAppearance))
        return overflow;
    if (value != qvFlat && value != qv3D)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kAppearance);
    return {};
}

ZunelCore::ControlError checkBorderStyle(qint32 value)
{
    if (const ZunelCore::ControlError overflow = checkInt16(value, kBorderStyle))
        return overflow;
    if (value != qvNone && value != qvFixedSingle)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kBorderStyle);
    return {};
}

ZunelCore::ControlError checkAlignment(qint32 value)
{
    if (value < vbLeftJustify || value > vbCenter)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kAlignment);
    return {};
}

ZunelCore::ControlError checkMousePointer(qint32 value)
{
    if (!((value >= vbDefault && value <= vbSizeAll) || value == vbCustom))
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, kMousePointer);
    return {};
}

ZunelCore::ControlError checkMaxLength(qint32 value)
{
    if (value < 0)
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, QStringLiteral("MaxLength"));
    return {};
}

ZunelCore::ControlError checkColor(OleColor color, const QWidget &editor, const QString &property)
{
    if (!toQColor(color, QApplication::palette(&editor)))
        return ZunelCore::ControlError(ZunelCore::ControlError::InvalidPropertyValue, property);
    return {};
}

} // namespace ControlKit::TextPropertyChecks
