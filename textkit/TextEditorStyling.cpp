/*
 * Translates the classic text box's property values into what a Qt editor understands, and back
 * again for alignment. Colours are resolved against the application's palette for the widget, then
 * written into the editor's own palette. A border is either the editor's frame or a style sheet
 * rule, and since a change of sheet disturbs the font, the font is handed over right after it. No
 * state is kept here.
 */
#include "TextEditorStyling_p.h"

#include "ControlKitEnums.h"

#include <QApplication>
#include <QWidget>

#include <array>

namespace ControlKit::TextEditorStyling {

QColor resolvedColor(OleColor color, const QWidget &editor)
{
    // The editor's own palette would not do: applyColors() overwrites its Base and Text, so a
    // system colour could resolve to one set earlier.
    return toQColor(color, QApplication::palette(&editor)).value_or(QColor());
}

void applyColors(QWidget &editor, const QColor &background, const QColor &text)
{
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
    if (const QWidget *control = editor.parentWidget())
        followFont(editor, control->font());
}

Qt::Alignment horizontalAlignment(qint16 alignment)
{
    switch (alignment) {
    case vbRightJustify:
        return Qt::AlignRight;
    case vbCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

qint16 alignmentOf(Qt::Alignment alignment)
{
    // Vertical flags are dropped first, so AlignRight with AlignVCenter still compares equal to
    // AlignRight.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignRight)
        return vbRightJustify;
    return horizontal == Qt::AlignHCenter ? vbCenter : vbLeftJustify;
}

QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon)
{
    static constexpr std::array<Qt::CursorShape, 16> kShapes{
        Qt::IBeamCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    if (mousePointer == vbCustom)
        return mouseIcon.isNull() ? QCursor(Qt::IBeamCursor) : QCursor(mouseIcon);
    // The table covers 0 to 15, so 16 or -1 gets the I-beam instead of reading outside it.
    if (mousePointer < 0 || mousePointer >= qint16(kShapes.size()))
        return QCursor(Qt::IBeamCursor);
    return QCursor(kShapes[std::size_t(mousePointer)]);
}

bool hasNativeFrame(qint16 appearance, qint16 borderStyle)
{
    return borderStyle == qvFixedSingle && appearance == qv3D;
}

QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle)
{
    if (borderStyle == qvFixedSingle && appearance == qvFlat)
        return QStringLiteral("border: 1px solid palette(shadow);");
    return {};
}

} // namespace ControlKit::TextEditorStyling
