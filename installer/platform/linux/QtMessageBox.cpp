#include "QtMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Installer {

namespace {

// A path's place in a paragraph: its first character and one past its last.
struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
};

// A Windows path runs from its drive letter to the end of its line, to ", "
// or to ". "; a full stop that ends the line ends the sentence, not the path.
QList<Span> pathsIn(const QString &paragraph)
{
    static const QRegularExpression path(
        QStringLiteral(R"((?<![A-Za-z])[A-Za-z]:\\(?:(?!, )[^\r\n])*?(?=\.?$|\. |, ))"));
    QList<Span> spans;
    for (QRegularExpressionMatchIterator matches = path.globalMatch(paragraph);
         matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        spans.append({match.capturedStart(), match.capturedEnd()});
    }
    return spans;
}

// Where a line that ends at `from` would end if it took the next piece of
// text: at the next line-break opportunity, less the spaces before it, which
// hang past a line's end and need no room.
qsizetype nextBreak(QTextBoundaryFinder &breaks, const QString &paragraph, qsizetype from)
{
    breaks.setPosition(from);
    qsizetype at = breaks.toNextBoundary();
    if (at < 0)
        at = paragraph.size();
    while (at > from && paragraph.at(at - 1).isSpace())
        --at;
    return at;
}

// For a paragraph word-wrapped in the font at `width`: 0 if it keeps every
// path on one line and every line within the width; else the narrowest width
// above `width` worth trying. Word wrap keeps the same lines until a line can
// take the next piece of text, so no width in between can do better; and no
// width narrower than a line's natural width can hold that line.
qreal nextWidthToTry(const QString &paragraph, const QFont &font, qreal width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();

    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    if (widest > width)
        return widest;

    const QList<Span> paths = pathsIn(paragraph);
    const bool broken = std::any_of(paths.cbegin(), paths.cend(), [&](const Span &path) {
        const QTextLine line = layout.lineForTextPosition(int(path.start));
        return path.end > line.textStart() + line.textLength();
    });
    if (!broken)
        return 0;

    // Widths along the paragraph on one line, shaped as the wrapped lines are.
    QTextLayout unwrapped(paragraph, font);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::ManualWrap);
    unwrapped.setTextOption(oneLine);
    unwrapped.beginLayout();
    const QTextLine whole = unwrapped.createLine();
    unwrapped.endLayout();

    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
    qreal next = std::numeric_limits<qreal>::infinity();
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qsizetype end = nextBreak(breaks, paragraph, line.textStart() + line.textLength());
        next = std::min(next, whole.cursorToX(int(end)) - whole.cursorToX(line.textStart()));
    }
    return next;
}

// The narrowest width from `from` up to `most` at which the text, word-wrapped
// in the font, breaks no path across lines and lets no line overflow.
std::optional<int> widthKeepingPaths(const QString &text, const QFont &font, int from, int most)
{
    const QStringList paragraphs = text.split(u'\n');
    for (int width = from; width <= most;) {
        qreal next = 0;
        for (const QString &paragraph : paragraphs)
            next = std::max(next, nextWidthToTry(paragraph, font, width));
        if (next <= 0)
            return width;
        if (next > most)
            break;
        // Each try is wider than the last, whatever the measures said.
        width = std::max(width + 1, int(std::ceil(next)));
    }
    return std::nullopt;
}

// QMessageBox sizes itself when shown and again on every layout request, word
// wrapping its text at a soft width limit; this box then widens itself so the
// wrapping breaks no path, up to the screen's width.
class PathKeepingMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // QDialog has placed the box for its narrower width; place it again.
        if (widen() && !event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            widen();
        return handled;
    }

private:
    bool widen()
    {
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        // Unwrapped, the text breaks no line but its own.
        if (!isVisible() || !label || !label->wordWrap())
            return false;
        const int textWidth = label->contentsRect().width();
        const int around = width() - textWidth;
        const int frame = frameGeometry().width() - width();
        const int most = screen()->availableGeometry().width() - frame - around;
        if (most <= textWidth)
            return false;
        const std::optional<int> fits =
            widthKeepingPaths(label->text(), label->font(), textWidth, most);
        if (fits == textWidth)
            return false;
        const int boxWidth = width() + fits.value_or(most) - textWidth;
        QLayout *grid = layout();
        grid->activate();
        setFixedSize(boxWidth, grid->hasHeightForWidth() ? grid->totalHeightForWidth(boxWidth)
                                                         : grid->totalMinimumSize().height());
        // As QMessageBox does after sizing itself: a layout request left
        // from resizing would only have the box sized twice more.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return true;
    }
};

} // namespace

void QtMessageBox::show(const QString &text, const QString &caption)
{
    // The text is shown as given: only its CR line breaks become line breaks.
    QString shown = text;
    shown.replace(u'\r', u'\n');
    // Kept above the window it speaks for, but not its child: a window that
    // goes away while the message is open would take the box with it.
    PathKeepingMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok);
    if (const QWidget *over = QApplication::activeWindow()) {
        box.winId();
        box.windowHandle()->setTransientParent(over->windowHandle());
    }
    // The launcher's texts are plain; "<" must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Installer
