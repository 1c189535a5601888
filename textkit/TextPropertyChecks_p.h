#pragma once

// What the classic standard text box accepts for its pass-through
// properties. Each check gives the refusal, or a null error for an accepted
// value: 380 for a value the text box refuses, 6 for one that does not fit
// 16 bits.

#include "ControlError.h"
#include "OleColor.h"
#include "textkit_export.h"

#include <QString>

class QWidget;

/// What the classic text box accepts for its pass-through properties.
namespace TextKit::TextPropertyChecks {

/// 6 outside 16 bits, 380 for other than qvFlat or qv3D; null otherwise.
TEXTKIT_EXPORT ZunelCore::ControlError checkAppearance(qint32 value);
/// 6 outside 16 bits, 380 for other than qvNone or qvFixedSingle; null otherwise.
TEXTKIT_EXPORT ZunelCore::ControlError checkBorderStyle(qint32 value);
/// 380 for other than vbLeftJustify, vbRightJustify or vbCenter; null otherwise.
TEXTKIT_EXPORT ZunelCore::ControlError checkAlignment(qint32 value);
/// 380 for other than vbDefault to vbSizeAll or vbCustom; null otherwise.
TEXTKIT_EXPORT ZunelCore::ControlError checkMousePointer(qint32 value);
/// 380 for a negative length; null otherwise (0 means no limit).
TEXTKIT_EXPORT ZunelCore::ControlError checkMaxLength(qint32 value);
/// 380 for a colour `editor` cannot show, naming `property`; null otherwise.
TEXTKIT_EXPORT ZunelCore::ControlError checkColor(ControlKit::OleColor color, const QWidget &editor,
                                       const QString &property);

} // namespace TextKit::TextPropertyChecks
