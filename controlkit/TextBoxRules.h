#pragma once

// What the classic standard text box accepts for its pass-through
// properties, and how those values look on a Qt editor. Shared by every
// control that wraps a constituent text box. Each check gives the refusal,
// or a null error for an accepted value: 380 for a value the text box
// refuses, 6 for one that does not fit 16 bits.

#include "ControlError.h"
#include "controlkit_export.h"
#include "OleColor.h"

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;

/// What the classic text box accepts for its pass-through properties, and how
/// those values look on a Qt editor.
namespace ControlKit::TextBoxRules {

/// 6 (overflow) for a `value` outside 16 bits, naming `property`; null otherwise.
ControlError checkInt16(qint32 value, const QString &property);

/// 6 outside 16 bits, 380 for other than qvFlat or qv3D; null otherwise.
CONTROLKIT_EXPORT ControlError checkAppearance(qint32 value);
/// 6 outside 16 bits, 380 for other than qvNone or qvFixedSingle; null otherwise.
CONTROLKIT_EXPORT ControlError checkBorderStyle(qint32 value);
/// 380 for other than vbLeftJustify, vbRightJustify or vbCenter; null otherwise.
CONTROLKIT_EXPORT ControlError checkAlignment(qint32 value);
/// 380 for other than vbDefault to vbSizeAll or vbCustom; null otherwise.
CONTROLKIT_EXPORT ControlError checkMousePointer(qint32 value);
/// 380 for a negative length; null otherwise (0 means no limit).
CONTROLKIT_EXPORT ControlError checkMaxLength(qint32 value);
/// 380 for a colour `editor` cannot show, naming `property`; null otherwise.
CONTROLKIT_EXPORT ControlError checkColor(OleColor color, const QWidget &editor,
                                          const QString &property);

/// What of `text` the user may add to a text box that keeps `keptLength`
/// characters besides those the addition replaces, under `maximumLength`
/// (0 = no limit). Typed, pasted and committed text all count this way, in
/// UTF-16 units as the length of Text does; the cut never splits a surrogate
/// pair or a CR LF. Text set by code is never cut.
QString fittingText(const QString &text, qsizetype keptLength, qint32 maximumLength);

/// The colour an OLE colour stands for on `editor`, system colours through
/// its palette; invalid for a colour checkColor() refuses.
CONTROLKIT_EXPORT QColor resolvedColor(OleColor color, const QWidget &editor);
/// Sets `editor`'s background (Base) and text colours.
CONTROLKIT_EXPORT void applyColors(QWidget &editor, const QColor &background, const QColor &text);
/// Hands `editor` its parent's `font`. An editor with a style sheet (a flat
/// border, a password character) keeps the font it had when the sheet was
/// set, instead of following its parent's, and one whose sheet changed or
/// went takes the application's: each needs the font handed again.
CONTROLKIT_EXPORT void followFont(QWidget &editor, const QFont &font);
/// Gives `editor` the style sheet `styleSheet`, when it has another, and its
/// parent's font again, which the change of sheet would lose.
CONTROLKIT_EXPORT void setStyleSheetKeepingFont(QWidget &editor, const QString &styleSheet);

/// The Qt alignment of an AlignmentConstants value; left for an unknown one.
CONTROLKIT_EXPORT Qt::Alignment horizontalAlignment(qint16 alignment);
/// The AlignmentConstants value of a Qt alignment's horizontal part.
CONTROLKIT_EXPORT qint16 alignmentOf(Qt::Alignment alignment);

/// The cursor of a MousePointerConstants value: `mouseIcon` for vbCustom; the
/// text I-beam for vbDefault, an unknown value or vbCustom without an icon.
CONTROLKIT_EXPORT QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon);

// A flat single border is drawn by a style sheet rule; a 3D one is the
// editor's own frame.
/// True when the editor keeps its own frame: a single 3-D border.
CONTROLKIT_EXPORT bool hasNativeFrame(qint16 appearance, qint16 borderStyle);
/// The style sheet rule of a flat single border; empty for any other border.
CONTROLKIT_EXPORT QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle);

} // namespace ControlKit::TextBoxRules
