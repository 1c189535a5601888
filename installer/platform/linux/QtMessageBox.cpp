#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace Installer {

namespace {

constexpr QChar kWordJoiner = u'\u2060';
constexpr QChar kNoBreakSpace = u'\u00A0';

// Joins the path's pieces wherever the line breaker could break it.
QString unbreakable(const QString &path)
{
    QString joined = path;
    joined.replace(u' ', kNoBreakSpace);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, joined);
    QList<qsizetype> positions;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < joined.size();
         at = breaks.toNextBoundary())
        positions.prepend(at);
    for (const qsizetype at : std::as_const(positions))
        joined.insert(at, kWordJoiner);
    return joined;
}

} // namespace

QString QtMessageBox::shownText(const QString &text)
{
    static const QRegularExpression path(
        QStringLiteral(R"((?<![A-Za-z])[A-Za-z]:\\(?:(?!, )[^\r\n])*?(?=\.?$|, ))"),
        QRegularExpression::MultilineOption);
    QString lines = text;
    lines.replace(u'\r', u'\n');
    QString shown;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator matches = path.globalMatch(lines); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        shown += QStringView(lines).mid(done, match.capturedStart() - done);
        shown += unbreakable(match.captured());
        done = match.capturedEnd();
    }
    shown += QStringView(lines).mid(done);
    return shown;
}

void QtMessageBox::show(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, shownText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The launcher's texts are plain; "<" must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Installer
