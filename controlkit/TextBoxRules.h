#pragma once

// What the classic standard text box accepts for its pass-through
// properties, and how those values look on a Qt editor. Shared by every
// control that wraps a constituent text box. Each check gives the refusal,
// or a null error for an accepted value: 380 for a value the text box
// refuses, 6 for one that does not fit 16 bits.

#include "ControlError.h"
#include "OleColor.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

class QWidget;

namespace ControlKit::TextBoxRules {

ControlError checkInt16(qint32 value, const QString &property);

ControlError checkAppearance(qint32 value);
ControlError checkBorderStyle(qint32 value);
ControlError checkAlignment(qint32 value);
ControlError checkMousePointer(qint32 value);
ControlError checkMaxLength(qint32 value);
// 380 for a colour `editor` cannot show.
ControlError checkColor(OleColor color, const QWidget &editor, const QString &property);

// What of `text` the user may add to a text box that keeps `keptLength`
// characters besides those the addition replaces, under `maximumLength`
// (0 = no limit). Typed, pasted and committed text all count this way, in
// UTF-16 units as the length of Text does; the cut never splits a surrogate
// pair or a CR LF. Text set by code is never cut.
QString fittingText(const QString &text, qsizetype keptLength, qint32 maximumLength);

// The colour an OLE colour stands for on `editor`, system colours through
// its palette; invalid for a colour checkColor() refuses.
QColor resolvedColor(OleColor color, const QWidget &editor);
// Background (Base) and text colours of an editor.
void applyColors(QWidget &editor, const QColor &background, const QColor &text);

Qt::Alignment horizontalAlignment(qint16 alignment);
qint16 alignmentOf(Qt::Alignment alignment);

QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon);

// A flat single border is drawn by a style sheet rule; a 3D one is the
// editor's own frame. True when the editor keeps its own frame.
bool hasNativeFrame(qint16 appearance, qint16 borderStyle);
QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle);

} // namespace ControlKit::TextBoxRules
