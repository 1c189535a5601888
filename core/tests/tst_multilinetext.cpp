/*
 * Checks MultiLineText, which stores a text with the line breaks it came with while an editor sees
 * each break as one paragraph separator. The tests set a stored text, then compare what is shown,
 * what an edit of the shown text does to the stored one, and how ranges, user input and first or
 * last lines translate between the two. Shown and stored positions drift apart by one at each CR
 * LF, which is what many rows turn on. Each test builds its own MultiLineText, so none depends on
 * another.
 */
#include "MultiLineText.h"

#include <QTest>

using ZunelCore::MultiLineText;

namespace {

// Test texts write the editor's paragraph break U+2029 as '|'.
QString shown(const char *text)
{
    // Every '|' is converted, so a test text built here cannot hold a real bar.
    return QString::fromUtf8(text).replace(u'|', QChar::ParagraphSeparator);
}

} // namespace

// Qt Test runs a slot once per row of the slot of the same name ending in _data, so the two must
// be renamed together.
class tst_MultiLineText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsEachLineBreakAsOneParagraph_data();
    void showsEachLineBreakAsOneParagraph();
    void followsTheUsersEdits_data();
    void followsTheUsersEdits();
    void measuresShownRangesInStoredCharacters();
    void storesUserInputWithTheTextsOwnLineBreaks();
    void givesTheFirstAndLastLinesAsShown_data();
    void givesTheFirstAndLastLinesAsShown();
};

void tst_MultiLineText::showsEachLineBreakAsOneParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("CR LF") << "uno\r\ndos" << shown("uno|dos");
    QTest::newRow("lone CR") << "uno\rdos" << shown("uno|dos");
    QTest::newRow("LF") << "uno\ndos" << shown("uno|dos");
    // Only CR before LF makes a pair; in this order each counts, which leaves an empty paragraph
    // between a and b.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << shown("a||b");
    QTest::newRow("no-break space kept")
        << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
    // QTextDocument marks its frames with U+FDD0. One character replaces one, so positions do not
    // shift, and text() must still give the original.
    QTest::newRow("frame marks replaced")
        << QStringLiteral("a\uFDD0b") << QStringLiteral("a\uFFFDb");
}

void tst_MultiLineText::showsEachLineBreakAsOneParagraph()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    MultiLineText content;
    content.setText(text);
    QCOMPARE(content.text(), text);
    QCOMPARE(content.shown(), expected);
}

void tst_MultiLineText::followsTheUsersEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edited"); // what the editor shows afterwards
    // Where the edit is thought to start, in shown characters: the end of "uno|dos" is 7, though
    // it is 8 in the stored text.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expected");

    QTest::newRow("typing after a CR LF")
        << "uno\r\ndos" << shown("uno|dosX") << 7 << "uno\r\ndosX";
    QTest::newRow("new line takes the text's CR LF")
        << "uno\r\ndos" << shown("uno|dos|") << 7 << "uno\r\ndos\r\n";
    QTest::newRow("new line takes a lone CR") << "a\rb" << shown("a|b|c") << 3 << "a\rb\rc";
    QTest::newRow("new line without breaks is LF") << "uno" << shown("uno|") << 3 << "uno\n";
    QTest::newRow("deleting a CR LF removes both") << "a\r\nb" << shown("ab") << 1 << "ab";
    // This deletion and the next both turn "x||y" into "x|y", so only the position tells them
    // apart: 1 drops the CR LF, 2 drops the LF.
    QTest::newRow("deleting the first of two breaks") << "x\r\n\ny" << shown("x|y") << 1 << "x\ny";
    QTest::newRow("deleting the second of two breaks")
        << "x\r\n\ny" << shown("x|y") << 2 << "x\r\ny";
    QTest::newRow("no-break space kept")
        << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0bc") << 3
        << QStringLiteral("a\u00A0bc");
    QTest::newRow("typing before the same letter") << "ab\rc" << shown("aab|c") << 0 << "aab\rc";
    // The edited text has 4 characters and X went in at 0, so a start of 5 must not hide the real
    // change.
    QTest::newRow("estimate beyond the change") << "a\r\nb" << shown("Xa|b") << 5 << "Xa\r\nb";
    QTest::newRow("replacing everything") << "a\r\nb" << shown("c") << 0 << "c";
}

void tst_MultiLineText::followsTheUsersEdits()
{
    QFETCH(QString, text);
    QFETCH(QString, edited);
    QFETCH(int, from);
    QFETCH(QString, expected);

    MultiLineText content;
    content.setText(text);
    content.follow(edited, from);
    QCOMPARE(content.text(), expected);
    QCOMPARE(content.shown(), edited);
}

void tst_MultiLineText::measuresShownRangesInStoredCharacters()
{
    MultiLineText content;
    content.setText(QStringLiteral("a\r\nb\rc"));
    // The arguments are a start and an end, not a length. Shown as "a|b|c", the text has 5
    // characters but 6 stored ones; 1 to 2 covers the CR LF, 3 to 4 the lone CR.
    QCOMPARE(content.lengthOf(0, 5), 6);
    QCOMPARE(content.lengthOf(1, 2), 2);
    QCOMPARE(content.lengthOf(3, 4), 1);
    QCOMPARE(content.lengthOf(2, 2), 0);
}

void tst_MultiLineText::storesUserInputWithTheTextsOwnLineBreaks()
{
    MultiLineText content;
    // An empty text has no break to copy, so LF is used.
    QCOMPARE(content.storedForm(QStringLiteral("x\r\ny")), QStringLiteral("x\ny"));
    content.setText(QStringLiteral("a\r\nb"));
    QCOMPARE(content.storedForm(QStringLiteral("x\ny\u2028z\u2029w\rv")),
             QStringLiteral("x\r\ny\r\nz\r\nw\r\nv"));
}

void tst_MultiLineText::givesTheFirstAndLastLinesAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("lines");

    QTest::newRow("CR LF, lone CR and LF alike")
        << "a\r\nb\rc\nd" << 2 << shown("a|b") << shown("c|d") << 4;
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << 1 << "a"
                                         << "b" << 3;
    // Three breaks make four lines: empty, empty, x, empty. Two lines are joined by one separator,
    // hence "|" and "x|".
    QTest::newRow("empty lines at both ends") << "\r\rx\r" << 2 << shown("|") << shown("x|") << 4;
    QTest::newRow("one empty line at each end") << "\rx\r" << 1 << ""
                                                << "" << 3;
    QTest::newRow("more lines than there are") << "a\rb" << 5 << shown("a|b") << shown("a|b") << 2;
    QTest::newRow("as many lines as there are") << "a\rb" << 2 << shown("a|b") << shown("a|b") << 2;
    QTest::newRow("no lines") << "a\rb" << 0 << ""
                              << "" << 2;
    QTest::newRow("empty text") << "" << 1 << ""
                                << "" << 1;
}

void tst_MultiLineText::givesTheFirstAndLastLinesAsShown()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, lines);

    MultiLineText content;
    content.setText(text);
    QCOMPARE(content.firstShownLines(count).toString(), first);
    QCOMPARE(content.lastShownLines(count).toString(), last);
    QCOMPARE(content.lineCount(), lines);
}

// Runs without an application object, so nothing tested here may need one or an event loop.
QTEST_APPLESS_MAIN(tst_MultiLineText)
#include "tst_multilinetext.moc"
