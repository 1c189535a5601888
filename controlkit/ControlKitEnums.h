#pragma once

// Part of libcontrolkit (namespace ControlKit).

// Enumerations every control library carries in its type library, and the
// control runtime's standard alignment and mouse-pointer enumerations.

#include "controlkit_export.h"

#include <QObject>

namespace ControlKit {
Q_NAMESPACE_EXPORT(CONTROLKIT_EXPORT)

/// How a control is drawn: flat or sunken.
enum qvAppearenceConstants : qint32
{
    qvFlat = 0, ///< Flat, without a 3-D edge.
    qv3D = 1    ///< Sunken, with a 3-D edge.
};
Q_ENUM_NS(qvAppearenceConstants)

/// Whether a control has a border.
enum qvBorderStyleConstants : qint32
{
    qvNone = 0,       ///< No border.
    qvFixedSingle = 1 ///< A single-line border.
};
Q_ENUM_NS(qvBorderStyleConstants)

/// How a text is aligned in its box.
enum AlignmentConstants : qint32
{
    vbLeftJustify = 0,  ///< Left.
    vbRightJustify = 1, ///< Right.
    vbCenter = 2        ///< Centred.
};
Q_ENUM_NS(AlignmentConstants)

/// The mouse pointer shown over a control.
enum MousePointerConstants : qint32
{
    vbDefault = 0,         ///< The control's usual pointer.
    vbArrow = 1,           ///< An arrow.
    vbCrosshair = 2,       ///< A cross.
    vbIbeam = 3,           ///< A text I-beam.
    vbIconPointer = 4,     ///< A small square.
    vbSizePointer = 5,     ///< Four arrows.
    vbSizeNESW = 6,        ///< A north-east to south-west double arrow.
    vbSizeNS = 7,          ///< A north to south double arrow.
    vbSizeNWSE = 8,        ///< A north-west to south-east double arrow.
    vbSizeWE = 9,          ///< A west to east double arrow.
    vbUpArrow = 10,        ///< An up arrow.
    vbHourglass = 11,      ///< Busy.
    vbNoDrop = 12,         ///< No drop.
    vbArrowHourglass = 13, ///< An arrow, busy in the background.
    vbArrowQuestion = 14,  ///< An arrow and a question mark.
    vbSizeAll = 15,        ///< Four arrows, moving.
    vbCustom = 99          ///< The MouseIcon picture.
};
Q_ENUM_NS(MousePointerConstants)

} // namespace ControlKit
