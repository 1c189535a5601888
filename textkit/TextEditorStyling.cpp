/*
 * Translates classic property values into Qt colours, alignments, cursors and borders, and applies
 * colours, fonts and style sheets to an editor. No state is kept here; each result comes from the
 * arguments and the Qt objects they lead to.
 */
#include "TextEditorStyling_p.h"

#include "ControlKitEnums.h"

#include <QApplication>
#include <QWidget>

#include <array>

namespace TextKit::TextEditorStyling {

QColor resolvedColor(ControlKit::OleColor color, const QWidget &editor)
{
    // Uses the application's palette for this kind of widget, not editor.palette(), whose Base and
    // Text applyColors() overwrites.
    return ControlKit::toQColor(color, QApplication::palette(&editor)).value_or(QColor());
}

void applyColors(QWidget &editor, const QColor &background, const QColor &text)
{
    // Changing a copy keeps the other roles; setColor() without a group covers active, inactive
    // and disabled alike.
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    editor.setPalette(palette);
}

void followFont(QWidget &editor, const QFont &font)
{
    if (editor.font() != font)
        editor.setFont(font);
}

void setStyleSheetKeepingFont(QWidget &editor, const QString &styleSheet)
{
    if (styleSheet == editor.styleSheet())
        return;
    editor.setStyleSheet(styleSheet);
    // Must follow setStyleSheet(), which can disturb the font; a parentless editor has none to
    // follow.
    if (const QWidget *control = editor.parentWidget())
        followFont(editor, control->font());
}

Qt::Alignment horizontalAlignment(qint16 alignment)
{
    switch (alignment) {
    case ControlKit::vbRightJustify:
        return Qt::AlignRight;
    case ControlKit::vbCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

qint16 alignmentOf(Qt::Alignment alignment)
{
    // Masking drops the vertical part: AlignRight | AlignVCenter still gives vbRightJustify.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignRight)
        return ControlKit::vbRightJustify;
    return horizontal == Qt::AlignHCenter ? ControlKit::vbCenter : ControlKit::vbLeftJustify;
}

QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon)
{
    // Indexed directly by the pointer value, so order matters: 2 gives CrossCursor.
    static constexpr std::array<Qt::CursorShape, 16> kShapes{
        Qt::IBeamCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    if (mousePointer == ControlKit::vbCustom)
        return mouseIcon.isNull() ? QCursor(Qt::IBeamCursor) : QCursor(mouseIcon);
    // Must precede the cast, which would turn -1 into a huge index; 16 is also refused, 15 is the
    // last entry.
    if (mousePointer < 0 || mousePointer >= qint16(kShapes.size()))
        return QCursor(Qt::IBeamCursor);
    return QCursor(kShapes[std::size_t(mousePointer)]);
}

bool hasNativeFrame(qint16 appearance, qint16 borderStyle)
{
    return borderStyle == ControlKit::qvFixedSingle && appearance == ControlKit::qv3D;
}

QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle)
{
    // Never non-empty when hasNativeFrame() is true, so the two borders cannot be drawn together.
    if (borderStyle == ControlKit::qvFixedSingle && appearance == ControlKit::qvFlat)
        return QStringLiteral("border: 1px solid palette(shadow);");
    return {};
}

} // namespace TextKit::TextEditorStyling
