#pragma once

// Enumerations every control library carries in its type library, and the
// control runtime's standard alignment and mouse-pointer enumerations.

#include <QObject>

namespace ControlKit {
Q_NAMESPACE

enum qvAppearenceConstants : qint32
{
    qvFlat = 0,
    qv3D = 1
};
Q_ENUM_NS(qvAppearenceConstants)

enum qvBorderStyleConstants : qint32
{
    qvNone = 0,
    qvFixedSingle = 1
};
Q_ENUM_NS(qvBorderStyleConstants)

enum AlignmentConstants : qint32
{
    vbLeftJustify = 0,
    vbRightJustify = 1,
    vbCenter = 2
};
Q_ENUM_NS(AlignmentConstants)

enum MousePointerConstants : qint32
{
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbIconPointer = 4,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99
};
Q_ENUM_NS(MousePointerConstants)

} // namespace ControlKit
