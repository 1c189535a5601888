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
#include <QPixmap>
#include <QString>

class QWidget;

namespace ControlKit::TextBoxRules {

ControlError checkInt16(qint32 value, const QString &property);

CONTROLKIT_EXPORT ControlError checkAppearance(qint32 value);
CONTROLKIT_EXPORT ControlError checkBorderStyle(qint32 value);
CONTROLKIT_EXPORT ControlError checkAlignment(qint32 value);
CONTROLKIT_EXPORT ControlError checkMousePointer(qint32 value);
CONTROLKIT_EXPORT ControlError checkMaxLength(qint32 value);
// 380 for a colour `editor` cannot show.
CONTROLKIT_EXPORT ControlError checkColor(OleColor color, const QWidget &editor,
                                          const QString &property);

// What of `text` the user may add to a text box that keeps `keptLength`
// characters besides those the addition replaces, under `maximumLength`
// (0 = no limit). Typed, pasted and committed text all count this way, in
// UTF-16 units as the length of Text does; the cut never splits a surrogate
// pair or a CR LF. Text set by code is never cut.
QString fittingText(const QString &text, qsizetype keptLength, qint32 maximumLength);

// The colour an OLE colour stands for on `editor`, system colours through
// its palette; invalid for a colour checkColor() refuses.
CONTROLKIT_EXPORT QColor resolvedColor(OleColor color, const QWidget &editor);
// Background (Base) and text colours of an editor.
CONTROLKIT_EXPORT void applyColors(QWidget &editor, const QColor &background, const QColor &text);

CONTROLKIT_EXPORT Qt::Alignment horizontalAlignment(qint16 alignment);
CONTROLKIT_EXPORT qint16 alignmentOf(Qt::Alignment alignment);

CONTROLKIT_EXPORT QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon);

// A flat single border is drawn by a style sheet rule; a 3D one is the
// editor's own frame. True when the editor keeps its own frame.
CONTROLKIT_EXPORT bool hasNativeFrame(qint16 appearance, qint16 borderStyle);
CONTROLKIT_EXPORT QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle);

} // namespace ControlKit::TextBoxRules
