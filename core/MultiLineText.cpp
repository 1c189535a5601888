/*
 * Keeps two forms of one text in step: the stored one with its own line breaks, and the shown one
 * with a single U+2029 for each. setText derives the shown form from the stored; follow goes the
 * other way after an edit, finding the changed range in the shown form and replacing only its
 * counterpart in the stored one. storedIndex links the two, relying on each shown character
 * standing for one stored character or one whole line break.
 */
#include "MultiLineText.h"

namespace ZunelCore {

namespace {

constexpr QChar kParagraph = QChar::ParagraphSeparator;
constexpr QChar kLine = QChar::LineSeparator;

// The length of the line break at `at` in stored text, 0 when there is none.
qsizetype storedBreakAt(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return c == u'\n' || c == kParagraph ? 1 : 0;
}

// Characters that QTextDocument takes for frame boundaries on insertion.
bool isFrameMark(QChar c)
{
    return c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

void MultiLineText::setText(const QString &text)
{
    m_text = text;
    m_shown = shownForm(text);
}

QString MultiLineText::shownForm(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype breakLength = storedBreakAt(text, i)) {
            shown.append(kParagraph);
            i += breakLength;
        } else {
            // Replaced one for one, so that shown and stored positions still correspond.
            shown.append(isFrameMark(text[i]) ? QChar(QChar::ReplacementCharacter) : text[i]);
            ++i;
        }
    }
    return shown;
}

qsizetype MultiLineText::lineCount() const
{
    return m_shown.count(kParagraph) + 1;
}

QStringView MultiLineText::firstShownLines(qsizetype count) const
{
    // At a line break, as if one came before the text.
    qsizetype end = -1;
    for (qsizetype line = 0; line < count; ++line) {
        end = m_shown.indexOf(kParagraph, end + 1);
        if (end < 0)
            return m_shown;
    }
    // For "a¶b¶c" and a count of 2, end goes from -1 to 1 to 3 and "a¶b" results. A count of 0
    // leaves -1, hence the lower bound.
    return QStringView(m_shown).first(qMax<qsizetype>(0, end));
}

QStringView MultiLineText::lastShownLines(qsizetype count) const
{
    // Just past a line break, as if one came after the text.
    qsizetype start = m_shown.size() + 1;
    for (qsizetype line = 0; line < count; ++line) {
        // A negative position would count from the end.
        if (start < 2)
            return m_shown;
        // Searching from start - 2 skips the break found last. In "a¶b¶c" start goes from 6 to 4
        // ("c") and then to 2 ("b¶c").
        start = m_shown.lastIndexOf(kParagraph, start - 2) + 1;
        if (start == 0)
            return m_shown;
    }
    return QStringView(m_shown).sliced(qMin(start, m_shown.size()));
}

qsizetype MultiLineText::storedIndex(qsizetype shownPosition) const
{
    qsizetype i = 0;
    // With "a\r\nb" stored, shown position 2 gives 1 + 2 = 3, the index of b.
    for (qsizetype k = 0; k < shownPosition && i < m_text.size(); ++k)
        i += qMax<qsizetype>(1, storedBreakAt(m_text, i));
    return i;
}

qsizetype MultiLineText::lengthOf(qsizetype shownFrom, qsizetype shownTo) const
{
    return storedIndex(shownTo) - storedIndex(shownFrom);
}

QString MultiLineText::lineBreak() const
{
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (const qsizetype breakLength = storedBreakAt(m_text, i))
            return m_text.sliced(i, breakLength);
    }
    return QStringLiteral("\n");
}

QString MultiLineText::storedForm(QStringView input) const
{
    const QString lineBreak = this->lineBreak();
    QString stored;
    stored.reserve(input.size());
    for (qsizetype i = 0; i < input.size();) {
        qsizetype breakLength = storedBreakAt(input, i);
        // U+2028 counts as a break only in input; in text that was set it remains an ordinary
        // character.
        if (breakLength == 0 && input[i] == kLine)
            breakLength = 1;
        if (breakLength > 0) {
            stored.append(lineBreak);
            i += breakLength;
        } else {
            stored.append(input[i]);
            ++i;
        }
    }
    return stored;
}

void MultiLineText::follow(const QString &shown, qsizetype from)
{
    const qsizetype common = qMin(m_shown.size(), shown.size());
    qsizetype prefix = 0;
    // Equal neighbours make the place of a change ambiguous, and `from` settles it. If the first
    // break of "\r\n\n" is deleted, a prefix running past position 0 would remove the LF and keep
    // the CR LF.
    const qsizetype prefixLimit = qBound<qsizetype>(0, from, common);
    while (prefix < prefixLimit && m_shown[prefix] == shown[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The limit keeps suffix and prefix from overlapping in the shorter text.
    while (suffix < common - prefix &&
           m_shown[m_shown.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
        ++suffix;

    const qsizetype storedFrom = storedIndex(prefix);
    const qsizetype storedTo = storedIndex(m_shown.size() - suffix);
    // Built before m_text changes, so new breaks take the text's kind even when the edit removes
    // its only break.
    const QString added =
        storedForm(QStringView(shown).sliced(prefix, shown.size() - suffix - prefix));
    m_text.replace(storedFrom, storedTo - storedFrom, added);
    m_shown = shown;
}

} // namespace ZunelCore
