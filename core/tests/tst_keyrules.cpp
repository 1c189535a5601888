/*
 * Checks which typed characters and pasted texts a field of a given data kind accepts, under the
 * First and the Second edition of the rules. Qt Test calls a slot's _data partner first, then the
 * slot once per row; the row-driven filter tests fetch the row, set the default locale and compare
 * the result of filtered() with the expected code, where 0 means the key was refused. In the
 * second edition the decimal separator of the number kinds comes from that locale, so a test sets
 * it before filtering and cleanup() puts it back. Pasted dates take a separate route that returns
 * the text to insert.
 */
#include "DataKind.h"
#include "KeyRules.h"

#include <QLocale>
#include <QTest>

using namespace ZunelCore;

// What KeyPress sees: the accepted (possibly replaced) code, or 0.
static qint16 filtered(Edition edition, qint32 kind, qint16 code, const QString &text)
{
    // The condition is evaluated in full before code is read for the result, so a replacement made
    // by the call is what comes back: in es_ES a point (46) typed into a Double returns as a comma
    // (44).
    return KeyRules::fIsAllowedCharForDataType(edition, kind, code, text) ? code : qint16(0);
}

Q_DECLARE_METATYPE(ZunelCore::Edition)

class tst_KeyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row as well as after each plain test, so a locale set for
    // one row cannot decide the outcome of the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void filtersByKind_data();
    void filtersByKind();
    void firstEditionFiltersByKind_data();
    void firstEditionFiltersByKind();
    void backspacePassesEveryKnownKind();
    void replacesPointAndCommaByTheRegionalSeparator_data();
    void replacesPointAndCommaByTheRegionalSeparator();
    void pastesIntoADateFollowTheDateRule_data();
    void pastesIntoADateFollowTheDateRule();
};

// Rows for the second edition. A streamed value must have exactly the type of its column, which is
// why character literals are wrapped in int(): a bare char would not match the "code" column.
void tst_KeyRules::filtersByKind_data()
{
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    using namespace DataKind;
    // Declared as int, not char, so that they can be streamed into the "code" column without a
    // cast.
    const int bar = '|', quote = '"', minus = '-', point = '.', comma = ',', space = ' ';
    QTest::newRow("string: bar refused") << String << bar << "" << 0;
    QTest::newRow("string: quote refused") << String << quote << "" << 0;
    QTest::newRow("string: accented letter") << String << 225 << "" << 225;
    // 1078 lies above 255, so a String field is not limited to single-byte characters; the code
    // still fits the qint16 that the filter takes.
    QTest::newRow("string: beyond the code page") << String << 1078 << "" << 1078;
    QTest::newRow("alfa: n tilde refused") << AlfaNumeric << 241 << "" << 0;
    QTest::newRow("alfa: a acute refused") << AlfaNumeric << 225 << "" << 0;
    QTest::newRow("alfa: underscore refused") << AlfaNumeric << int('_') << "" << 0;
    QTest::newRow("alfa: slash refused") << AlfaNumeric << int('/') << "" << 0;
    QTest::newRow("alfa: apostrophe refused") << AlfaNumeric << int('\'') << "" << 0;
    QTest::newRow("alfa: blank") << AlfaNumeric << space << "" << space;
    QTest::newRow("alfa: asterisk") << AlfaNumeric << int('*') << "" << int('*');
    QTest::newRow("alfa: minus") << AlfaNumeric << minus << "" << minus;
    QTest::newRow("alfa: point") << AlfaNumeric << point << "" << point;
    QTest::newRow("alfa: small letter stays small") << AlfaNumeric << int('q') << "" << int('q');
    QTest::newRow("alfa: capital") << AlfaNumeric << int('Z') << "" << int('Z');
    // '{' is 123, the code right after 'z' (122), so this row catches an upper bound that is one
    // too high.
    QTest::newRow("alfa: above z") << AlfaNumeric << int('{') << "" << 0;
    QTest::newRow("integer: digit") << Integer << int('7') << "12" << int('7');
    // The filter gets the whole text but no caret position. It can only ask whether a minus is
    // already there, so a first minus passes even when digits precede it.
    QTest::newRow("integer: first minus after digits") << Integer << minus << "12" << minus;
    QTest::newRow("integer: second minus") << Integer << minus << "1-2" << 0;
    QTest::newRow("integer: point refused") << Integer << point << "" << 0;
    QTest::newRow("integer: comma refused") << Integer << comma << "" << 0;
    QTest::newRow("integer: letter refused") << Integer << int('a') << "" << 0;
    // ':' is 58, the code right after '9' (57), which tests the upper end of the digit range.
    QTest::newRow("integer: colon refused") << Integer << int(':') << "" << 0;
    QTest::newRow("long: second minus") << Long << minus << "-5" << 0;
    QTest::newRow("integer no sign: minus") << IntegerNoSign << minus << "" << 0;
    QTest::newRow("long no sign: minus") << LongNoSign << minus << "" << 0;
    QTest::newRow("month: minus") << Month << minus << "" << 0;
    QTest::newRow("month: digit") << Month << int('1') << "" << int('1');
    QTest::newRow("year: minus") << Year << minus << "" << 0;
    QTest::newRow("year: blank") << Year << space << "" << 0;
    // No selection is passed either, so a minus typed over a selected "-3" is refused because the
    // text still holds one.
    QTest::newRow("double: second minus in selected text") << Double << minus << "-3" << 0;
    QTest::newRow("double: second separator") << Double << point << "1.5" << 0;
    // The comma only groups here, yet it counts as a separator already present: either symbol in
    // the text blocks a further point or comma.
    QTest::newRow("double: separator after grouping") << Double << point << "1,234" << 0;
    QTest::newRow("double: blank refused") << Double << space << "" << 0;
    QTest::newRow("currency no sign: minus") << CurrencyNoSign << minus << "" << 0;
    QTest::newRow("double no sign: second separator") << DoubleNoSign << comma << "2.5" << 0;
    QTest::newRow("date: slash") << Date << int('/') << "" << int('/');
    QTest::newRow("date: digit") << Date << int('9') << "" << int('9');
    QTest::newRow("date: blank") << Date << space << "" << 0;
    QTest::newRow("date: letter") << Date << int('a') << "" << 0;
    QTest::newRow("date: minus") << Date << minus << "" << 0;
    QTest::newRow("date: point") << Date << point << "" << 0;
    // Enter is refused here but passes in the first edition, see firstEditionFiltersByKind_data().
    QTest::newRow("date: enter") << Date << 13 << "" << 0;
    // The editing shortcuts work in a date; pastes pass the date rule instead.
    QTest::newRow("date: ctrl+v") << Date << 22 << "" << 22;
    // Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, C is 3, V is 22, X
    // is 24 and Z is 26. The accepted codes are picked one by one, since 2 (Ctrl+B) and 27
    // (Escape) below are refused.
    QTest::newRow("date: ctrl+a") << Date << 1 << "" << 1;
    QTest::newRow("date: ctrl+c") << Date << 3 << "" << 3;
    QTest::newRow("date: ctrl+x") << Date << 24 << "" << 24;
    QTest::newRow("date: ctrl+z") << Date << 26 << "" << 26;
    QTest::newRow("date: ctrl+b") << Date << 2 << "" << 0;
    QTest::newRow("date: escape") << Date << 27 << "" << 0;
    // Neither a digit nor Backspace passes for kind 20, whereas Backspace passes for the known
    // kinds walked in backspacePassesEveryKnownKind(). An unknown kind therefore blocks input
    // instead of letting it through unchecked.
    QTest::newRow("stored kind 20: digit") << 20 << int('1') << "" << 0;
    QTest::newRow("stored kind 20: backspace") << 20 << 8 << "" << 0;
    QTest::newRow("stored kind 0: letter") << 0 << int('a') << "" << 0;
}

void tst_KeyRules::filtersByKind()
{
    QFETCH(qint32, kind);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, expected);
    // Must come before the call to filtered(), which takes no locale argument and so follows the
    // default one.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    // QCOMPARE needs both sides to have the same type, so the int from the row is narrowed to the
    // filter's qint16.
    QCOMPARE(filtered(Edition::Second, kind, qint16(code), text), qint16(expected));
}

// Rows for the first edition, which differs from the second in several places: a String takes the
// bar, AlfaNumeric takes the apostrophe but not the minus, and a typed separator is never swapped
// for the regional one.
void tst_KeyRules::firstEditionFiltersByKind_data()
{
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    using namespace DataKind;
    QTest::newRow("string: bar passes") << String << int('|') << "" << int('|');
    QTest::newRow("string: quote refused") << String << int('"') << "" << 0;
    QTest::newRow("alfa: apostrophe") << AlfaNumeric << int('\'') << "" << int('\'');
    QTest::newRow("alfa: asterisk") << AlfaNumeric << int('*') << "" << int('*');
    QTest::newRow("alfa: point") << AlfaNumeric << int('.') << "" << int('.');
    QTest::newRow("alfa: blank") << AlfaNumeric << int(' ') << "" << int(' ');
    QTest::newRow("alfa: minus refused") << AlfaNumeric << int('-') << "" << 0;
    QTest::newRow("alfa: n tilde refused") << AlfaNumeric << 241 << "" << 0;
    QTest::newRow("alfa: underscore refused") << AlfaNumeric << int('_') << "" << 0;
    QTest::newRow("integer: second minus") << Integer << int('-') << "-1" << 0;
    QTest::newRow("integer: point refused") << Integer << int('.') << "" << 0;
    // The test runs in es_ES, where the second edition would turn this point into a comma.
    QTest::newRow("currency: point stays") << Currency << int('.') << "12" << int('.');
    QTest::newRow("currency: comma stays") << Currency << int(',') << "12" << int(',');
    QTest::newRow("currency: second separator") << Currency << int(',') << "1.2" << 0;
    QTest::newRow("date: digit") << Date << int('4') << "" << int('4');
    QTest::newRow("date: slash") << Date << int('/') << "" << int('/');
    QTest::newRow("date: backspace") << Date << 8 << "" << 8;
    // Control codes such as Enter and Escape pass in a date here, while the blank (32) is already
    // refused.
    QTest::newRow("date: enter") << Date << 13 << "" << 13;
    QTest::newRow("date: escape") << Date << 27 << "" << 27;
    // The code is a signed 16-bit number, so it can be negative; a date lets such a code through
    // unchanged.
    QTest::newRow("date: negative code") << Date << -5 << "" << -5;
    QTest::newRow("date: blank") << Date << int(' ') << "" << 0;
    QTest::newRow("date: letter") << Date << int('a') << "" << 0;
    QTest::newRow("date: minus") << Date << int('-') << "" << 0;
    QTest::newRow("date: point") << Date << int('.') << "" << 0;
    // In this edition kind 12 refuses a digit and kind 13 refuses even Backspace, which is how an
    // unknown kind behaves.
    QTest::newRow("stored month kind") << 12 << int('1') << "" << 0;
    QTest::newRow("stored year kind") << 13 << 8 << "" << 0;
}

void tst_KeyRules::firstEditionFiltersByKind()
{
    QFETCH(qint32, kind);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, expected);
    // A comma-decimal region: the first edition still keeps the typed point.
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));

    QCOMPARE(filtered(Edition::First, kind, qint16(code), text), qint16(expected));
}

void tst_KeyRules::backspacePassesEveryKnownKind()
{
    for (const Edition edition : {Edition::First, Edition::Second}) {
        // Walks upwards from String and stops at the first kind the edition does not know. This
        // relies on the known kinds being numbered without gaps; a kind after a gap would not be
        // visited.
        for (qint32 kind = DataKind::String; DataKind::isKnown(kind, edition); ++kind)
            QVERIFY2(filtered(edition, kind, 8, QStringLiteral("12")) == 8,
                     qPrintable(QString::number(kind)));
    }
}

void tst_KeyRules::replacesPointAndCommaByTheRegionalSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Four kinds with six rows each give 24 rows. The kind number is part of the row name, so a
    // failure shows which kind broke.
    for (const qint32 kind :
         {DataKind::Currency, DataKind::CurrencyNoSign, DataKind::Double, DataKind::DoubleNoSign}) {
        QTest::addRow("es_ES kind %d: point types a comma", kind)
            << "es_ES" << kind << int('.') << "12" << int(',');
        QTest::addRow("es_ES kind %d: comma stays", kind)
            << "es_ES" << kind << int(',') << "12" << int(',');
        QTest::addRow("es_ES kind %d: second separator", kind)
            << "es_ES" << kind << int('.') << "1,5" << 0;
        // In es_ES the point of "1.234" marks thousands, but it still counts as a separator, so no
        // decimal comma can be typed after it.
        QTest::addRow("es_ES kind %d: after thousands", kind)
            << "es_ES" << kind << int(',') << "1.234" << 0;
        QTest::addRow("en_US kind %d: comma types a point", kind)
            << "en_US" << kind << int(',') << "12" << int('.');
        QTest::addRow("en_US kind %d: point stays", kind)
            << "en_US" << kind << int('.') << "" << int('.');
    }
}

void tst_KeyRules::replacesPointAndCommaByTheRegionalSeparator()
{
    QFETCH(QString, locale);
    QFETCH(qint32, kind);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(filtered(Edition::Second, kind, qint16(code), text), qint16(expected));
}

// A paste is taken whole or not at all: blanks at the ends are cut, and if anything but ASCII
// digits and slashes remains, the result is empty.
void tst_KeyRules::pastesIntoADateFollowTheDateRule_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("date") << "05/03/2005"
                          << "05/03/2005";
    // Tab, carriage return and line feed count as blanks at the ends, as text copied from a table
    // or a line often carries them.
    QTest::newRow("blanks around") << "\t05/03/2005 \r\n"
                                   << "05/03/2005";
    // Only the characters are checked, not whether they form a complete date.
    QTest::newRow("partial date") << "5/3"
                                  << "5/3";
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("dashes") << "2005-03-05"
                            << "";
    QTest::newRow("blank inside") << "05/03 2005"
                                  << "";
    QTest::newRow("tab inside") << "05/03\t2005"
                                << "";
    // The first character is a digit to Unicode but not an ASCII one, so a check with
    // QChar::isDigit() alone would let it in.
    QTest::newRow("fullwidth digit") << "０5/03/2005"
                                     << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void tst_KeyRules::pastesIntoADateFollowTheDateRule()
{
    QFETCH(QString, pasted);
    QFETCH(QString, inserted);

    // The date rule for pastes is the same in both editions, although their key filters differ on
    // control codes.
    QCOMPARE(KeyRules::pastedDateText(Edition::First, pasted), inserted);
    QCOMPARE(KeyRules::pastedDateText(Edition::Second, pasted), inserted);
}

// Runs the tests without creating an application object. The moc output has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_KeyRules)
#include "tst_keyrules.moc"
