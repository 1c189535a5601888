#pragma once

// How the pass-through properties of the classic standard text box look on
// a Qt editor: colours through the palette, the font under a style sheet,
// alignment, mouse pointer and border.

#include "OleColor.h"
#include "textkit_export.h"

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QWidget;

/// How the classic text box's properties look on a Qt editor.
namespace TextKit::TextEditorStyling {

/// The colour an OLE colour stands for on `editor`, system colours through
/// its palette; invalid for a colour TextPropertyChecks::checkColor() refuses.
TEXTKIT_EXPORT QColor resolvedColor(ControlKit::OleColor color, const QWidget &editor);
/// Sets `editor`'s background (Base) and text colours.
TEXTKIT_EXPORT void applyColors(QWidget &editor, const QColor &background, const QColor &text);
/// Hands `editor` its parent's `font`. An editor with a style sheet (a flat
/// border, a password character) keeps the font it had when the sheet was
/// set, instead of following its parent's, and one whose sheet changed or
/// went takes the application's: each needs the font handed again.
TEXTKIT_EXPORT void followFont(QWidget &editor, const QFont &font);
/// Gives `editor` the style sheet `styleSheet`, when it has another, and its
/// parent's font again, which the change of sheet would lose.
TEXTKIT_EXPORT void setStyleSheetKeepingFont(QWidget &editor, const QString &styleSheet);

/// The Qt alignment of an AlignmentConstants value; left for an unknown one.
TEXTKIT_EXPORT Qt::Alignment horizontalAlignment(qint16 alignment);
/// The AlignmentConstants value of a Qt alignment's horizontal part.
TEXTKIT_EXPORT qint16 alignmentOf(Qt::Alignment alignment);

/// The cursor of a MousePointerConstants value: `mouseIcon` for vbCustom; the
/// text I-beam for vbDefault, an unknown value or vbCustom without an icon.
TEXTKIT_EXPORT QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon);

// A flat single border is drawn by a style sheet rule; a 3D one is the
// editor's own frame.
/// True when the editor keeps its own frame: a single 3-D border.
TEXTKIT_EXPORT bool hasNativeFrame(qint16 appearance, qint16 borderStyle);
/// The style sheet rule of a flat single border; empty for any other border.
TEXTKIT_EXPORT QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle);

} // namespace TextKit::TextEditorStyling
