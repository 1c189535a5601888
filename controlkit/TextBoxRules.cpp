/*
 * Validates numeric property values for a text box and translates accepted ones into Qt
 * alignments, cursors, colours and borders. The checks return an error object that tests true when
 * it holds a refusal, and they change nothing, so a caller can check first and apply afterwards.
 * The other functions accept unchecked values too and fall back to a default. No state is kept
 * between calls; the functions that alter anything alter the editor passed in.
 */
#include "TextBoxRules.h"

#include "ControlError.h"
#include "ControlKitEnums.h"

#include <QApplication>
#include <QWidget>

#include <array>

namespace ControlKit::TextBoxRules {

namespace {

const QString kAppearance = QStringLiteral("Appearance");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kAlignment = QStringLiteral("Alignment");
const QString kMousePointer = QStringLiteral("MousePointer");

} // namespace

ControlError checkInt16(qint32 value, const QString &property)
{
    if (value < -32768 || value > 32767)
        return ControlError(ControlError::Overflow, property);
    return {};
}

ControlError checkAppearance(qint32 value)
{
    // The range goes first, so 40000 is reported as Overflow and not as InvalidPropertyValue.
    if (const ControlError overflow = checkInt16(value, kAppearance))
        return overflow;
    if (value != qvFlat && value != qv3D)
        return ControlError(ControlError::InvalidPropertyValue, kAppearance);
    return {};
}

ControlError checkBorderStyle(qint32 value)
{
    if (const ControlError overflow = checkInt16(value, kBorderStyle))
        return overflow;
    if (value != qvNone && value != qvFixedSingle)
        return ControlError(ControlError::InvalidPropertyValue, kBorderStyle);
    return {};
}

ControlError checkAlignment(qint32 value)
{
    // Relies on the three constants being consecutive, with vbLeftJustify lowest and vbCenter
    // highest.
    if (value < vbLeftJustify || value > vbCenter)
        return ControlError(ControlError::InvalidPropertyValue, kAlignment);
    return {};
}

ControlError checkMousePointer(qint32 value)
{
    if (!((value >= vbDefault && value <= vbSizeAll) || value == vbCustom))
        return ControlError(ControlError::InvalidPropertyValue, kMousePointer);
    return {};
}

ControlError checkMaxLength(qint32 value)
{
    if (value < 0)
        return ControlError(ControlError::InvalidPropertyValue, QStringLiteral("MaxLength"));
    return {};
}

ControlError checkColor(OleColor color, const QWidget &editor, const QString &property)
{
    if (!toQColor(color, QApplication::palette(&editor)))
        return ControlError(ControlError::InvalidPropertyValue, property);
    return {};
}

QString fittingText(const QString &text, qsizetype keptLength, qint32 maximumLength)
{
    // With a maximum of 10 and 8 kept, room is 2; with 12 kept the difference is -2 and becomes 0.
    const qsizetype room = qMax<qsizetype>(0, qsizetype(maximumLength) - keptLength);
    if (maximumLength <= 0 || text.size() <= room)
        return text;
    qsizetype cut = room;
    // Reading text[cut] is in range because the text is longer than room here. With room 3,
    // "ab\r\ncd" would be cut between CR and LF, so cut drops to 2 and "ab" remains.
    const bool splitsPair =
        cut > 0 && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate();
    const bool splitsLineBreak = cut > 0 && text[cut - 1] == u'\r' && text[cut] == u'\n';
    if (splitsPair || splitsLineBreak)
        --cut;
    return text.first(cut);
}

QColor resolvedColor(OleColor color, const QWidget &editor)
{
    // Uses the application's palette for this kind of widget, not the editor's own, so colours set
    // by applyColors() do not alter what a system colour resolves to.
    return toQColor(color, QApplication::palette(&editor)).value_or(QColor());
}

void applyColors(QWidget &editor, const QColor &background, const QColor &text)
{
    // Starts from the current palette so that the other roles keep their colours.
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
    // The font must follow the sheet, not precede it. An editor without a parent gets the sheet
    // alone.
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
    // Drops the vertical flags, so AlignRight with AlignVCenter still compares equal to
    // AlignRight.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignRight)
        return vbRightJustify;
    return horizontal == Qt::AlignHCenter ? vbCenter : vbLeftJustify;
}

QCursor cursor(qint16 mousePointer, const QPixmap &mouseIcon)
{
    // The pointer value is the index, so the order of entries is the mapping: 2 gives the cross
    // and 11 the wait cursor.
    static constexpr std::array<Qt::CursorShape, 16> kShapes{
        Qt::IBeamCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    if (mousePointer == vbCustom)
        return mouseIcon.isNull() ? QCursor(Qt::IBeamCursor) : QCursor(mouseIcon);
    if (mousePointer < 0 || mousePointer >= qint16(kShapes.size()))
        return QCursor(Qt::IBeamCursor);
    return QCursor(kShapes[std::size_t(mousePointer)]);
}

bool hasNativeFrame(qint16 appearance, qint16 borderStyle)
{
    // Complements flatBorderStyleSheet(): no pair of values gets both a native frame and a sheet
    // border.
    return borderStyle == qvFixedSingle && appearance == qv3D;
}

QString flatBorderStyleSheet(qint16 appearance, qint16 borderStyle)
{
    if (borderStyle == qvFixedSingle && appearance == qvFlat)
        return QStringLiteral("border: 1px solid palette(shadow);");
    return {};
}

} // namespace ControlKit::TextBoxRules
