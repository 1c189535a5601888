#pragma once

// The text of a multi-line text box exactly as it was set, beside the form
// its editor shows. The editor turns CR LF, CR and LF alike into paragraph
// breaks and its plain text turns U+00A0 into a blank; Text must read back
// the very characters set. So each edit the user makes in the editor is
// carried over to the stored text as one replaced range, and every line
// break the user adds takes the text's own kind (its first line break, LF
// when it has none). Needs QtCore only.

#include "zunelcore_export.h"

#include <QString>

namespace ZunelCore {

/// The text of a multi-line text box exactly as set, beside its shown form.
class ZUNELCORE_EXPORT MultiLineText
{
public:
    /// The text exactly as set, with the user's edits.
    const QString &text() const { return m_text; }
    /// What the editor holds for text(), as QTextDocument::toRawText() gives
    /// it: one U+2029 per line break.
    const QString &shown() const { return m_shown; }

    /// Replaces the text whole, line breaks as they come; shown() follows.
    void setText(const QString &text);
    /// The editor now holds `shown`, changed from about position `from` on.
    void follow(const QString &shown, qsizetype from);
    /// The number of characters of text() that a range of shown() stands for.
    qsizetype lengthOf(qsizetype shownFrom, qsizetype shownTo) const;
    /// User input as text() stores it: its line breaks become the text's own.
    QString storedForm(QStringView input) const;

    /// The number of lines of text(): one more than its line breaks.
    qsizetype lineCount() const;
    /// The first `count` lines of shown(), without the break after them.
    QStringView firstShownLines(qsizetype count) const;
    /// The last `count` lines of shown(), without the break before them.
    QStringView lastShownLines(qsizetype count) const;

    /// Stored text as the editor shows it, one character for each line break.
    static QString shownForm(QStringView text);

private:
    qsizetype storedIndex(qsizetype shownPosition) const;
    QString lineBreak() const;

    QString m_text;
    QString m_shown;
};

} // namespace ZunelCore
