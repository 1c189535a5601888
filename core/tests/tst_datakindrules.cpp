/*
 * Exercises DataKindRules, which decides by edition, kind of data and region what a typed key, a
 * paste or a finished text becomes. The filter tests send one key code at a time and look at what
 * is left in it, 0 meaning that the key was refused. The other tests compare whole texts or the
 * number of decimals a kind allows. The region is the default QLocale, shared by the whole
 * process, so a test that depends on it sets it before using the rules.
 */
#include "DataKind.h"
#include "DataKindRules.h"
#include "RegionalText.h"

#include <QLocale>
#include <QTest>

using namespace ZunelCore;

// Lets a QVariant carry an Edition, which addColumn<Edition> and QFETCH rely on. The macro has to
// stand at global scope, with the full name, and before the first use.
Q_DECLARE_METATYPE(ZunelCore::Edition)

class tst_DataKindRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row, failed ones included, so the region one row sets cannot change how the
    // next one reads "1,5".
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void filter_data();
    void filter();
    void filterStopsAtTheDigitsADoubleHolds_data();
    void filterStopsAtTheDigitsADoubleHolds();
    void filterStopsAtTheWholeKindsWidth_data();
    void filterStopsAtTheWholeKindsWidth();
    void filterPaste_data();
    void filterPaste();
    void fixup_data();
    void fixup();
    void textOnRead_data();
    void textOnRead();
    void allowedDecimalPlaces_data();
    void allowedDecimalPlaces();
};

void tst_DataKindRules::filter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // 0 is a refused key. A nonzero value other than code means that the key types another
    // character than the one pressed.
    QTest::addColumn<int>("expected");

    using namespace DataKind;
    const Edition first = Edition::First, second = Edition::Second;
    const int point = '.', comma = ',', minus = '-', ctrlV = 22;
    // The second edition types the region's decimal separator for either symbol: point (46) comes
    // out as comma (44) under es_ES, and comma as point under en_US in the next row.
    QTest::newRow("es_ES second currency: point types a comma")
        << "es_ES" << second << Currency << point << "12" << comma;
    QTest::newRow("en_US second currency: comma types a point")
        << "en_US" << second << Currency << comma << "12" << point;
    QTest::newRow("es_ES first currency: point kept")
        << "es_ES" << first << Currency << point << "12" << point;
    QTest::newRow("es_ES second double: second separator refused")
        << "es_ES" << second << DoubleNoSign << point << "1,5" << 0;
    QTest::newRow("en_US second integer: second minus refused")
        << "en_US" << second << Integer << minus << "-1" << 0;
    QTest::newRow("en_US first long: digit") << "en_US" << first << Long << int('7') << "1" << 55;
    // The editions differ on the characters a text kind takes: the second refuses the bar here and
    // the apostrophe below, the first lets both through.
    QTest::newRow("en_US second string: bar refused")
        << "en_US" << second << String << int('|') << "" << 0;
    QTest::newRow("en_US first string: bar passes")
        << "en_US" << first << String << int('|') << "" << int('|');
    QTest::newRow("es_ES first alfa: apostrophe passes")
        << "es_ES" << first << AlfaNumeric << int('\'') << "" << int('\'');
    QTest::newRow("es_ES second alfa: apostrophe refused")
        << "es_ES" << second << AlfaNumeric << int('\'') << "" << 0;
    // Ctrl+V reaches the filter as control code 22. It is no date character, but has to pass
    // unchanged all the same.
    QTest::newRow("es_ES second date: Ctrl+V passes")
        << "es_ES" << second << Date << ctrlV << "" << ctrlV;
    QTest::newRow("es_ES first date: letter refused")
        << "es_ES" << first << Date << int('a') << "" << 0;
    QTest::newRow("en_US second month: digit")
        << "en_US" << second << Month << int('7') << "" << int('7');
    // Month is a kind the first edition does not have, so even the digit that passed in the row
    // above gives 0.
    QTest::newRow("en_US first month: a kind the edition lacks refuses all")
        << "en_US" << first << Month << int('7') << "" << 0;
}

void tst_DataKindRules::filter()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QLocale::setDefault(QLocale(locale));

    qint16 keyAscii = qint16(code);
    DataKindRules(edition, kind, 2).filter(keyAscii, text);
    QCOMPARE(keyAscii, qint16(expected));
}

void tst_DataKindRules::filterStopsAtTheDigitsADoubleHolds_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");

    struct Row
    {
        const char *name;
        Edition edition;
        qint32 kind;
        const char *text; // en_US form; es_ES swaps the symbols
        int position;     // -1: at the end
        int replaced;
        // Characters the same input commit has already typed before this key and that text does
        // not hold yet.
        const char *typedBefore;
        char code;
        bool passes;
    };
    using namespace DataKind;
    const Edition first = Edition::First, second = Edition::Second;
    const char *const fifteen = "123456789012345";
    // The limit counts the significant digits of the number that would result, not characters. A 0
    // before or after fifteen digits adds none and passes, but a 1 typed after that trailing 0
    // makes it count: "12345678901234501" has 17. Replaced digits drop out first, so a digit over
    // one selected digit leaves 15 - 1 + 1 = 15. Grouping commas count nothing, while
    // "123,456,789,012,345.001" has 18 digits. Ten digits in the text and five typed before leave
    // no room for another.
    const Row rows[] = {
        {"fifteenth digit", second, Double, "12345678901234", -1, 0, "", '5', true},
        {"sixteenth digit refused", second, Double, fifteen, -1, 0, "", '6', false},
        {"sixteenth digit in front refused", second, CurrencyNoSign, fifteen, 0, 0, "", '9', false},
        {"first edition sixteenth digit refused", first, Currency, fifteen, -1, 0, "", '6', false},
        {"leading zero", second, Double, fifteen, 0, 0, "", '0', true},
        {"zero after fifteen digits", second, DoubleNoSign, fifteen, -1, 0, "", '0', true},
        {"digit after the zeros refused", second, DoubleNoSign, "1234567890123450", -1, 0, "", '1',
         false},
        {"digit over the whole text", second, Double, fifteen, 0, 15, "", '7', true},
        {"digit over one digit", second, Currency, fifteen, 3, 1, "", '7', true},
        {"decimal after a grouped display refused", second, Currency, "123,456,789,012,345.00", -1,
         0, "", '1', false},
        {"what the commit typed before counts", second, Double, "1234567890", -1, 0, "12345", '1',
         false},
        {"minus still passes", second, Double, fifteen, 0, 0, "", '-', true},
        {"whole kinds stop at their range instead", second, Long, fifteen, -1, 0, "", '6', false},
        {"text kinds take any digit", second, String, fifteen, -1, 0, "", '6', true},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        // regional() is given no region, so the default has to be set before it converts the row's
        // text.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            const QString text = regional(QString::fromLatin1(row.text));
            // Position -1 becomes the length of the converted text, 14 for the first row.
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.edition << row.kind << text
                << (row.position < 0 ? int(text.size()) : row.position) << row.replaced
                << QString::fromLatin1(row.typedBefore) << int(row.code) << row.passes;
        }
    }
}

void tst_DataKindRules::filterStopsAtTheDigitsADoubleHolds()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, replaced);
    QFETCH(QString, typedBefore);
    QFETCH(int, code);
    QFETCH(bool, passes);
    QLocale::setDefault(QLocale(locale));

    qint16 keyAscii = qint16(code);
    // The braces give, in order, where the key lands, how many characters it replaces, what was
    // typed before it, and the field's own grouped display, left empty here.
    DataKindRules(edition, kind, 2).filter(keyAscii, text, {position, replaced, typedBefore, {}});
    QCOMPARE(keyAscii, passes ? qint16(code) : qint16(0));
}

void tst_DataKindRules::filterStopsAtTheWholeKindsWidth_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");

    struct Row
    {
        const char *name;
        qint32 kind;
        const char *text; // en_US form; es_ES swaps the symbols
        int position;     // -1: at the end
        int replaced;
        const char *typedBefore;
        const char *grouped; // the display the field wrote, being edited
        char code;
        bool passes;
    };
    using namespace DataKind;
    // The resulting number has to fit its type: 16 bits take -32768 to 32767, 32 bits -2147483648
    // to 2147483647. So "3276" takes a 7 but no 8, and "-3276" an 8 but no 9. The place matters: a
    // 3 in front of "2768" makes 32768, and a 9 at position 6 of "214748647" makes 2147489647,
    // both too large. A minus is checked the same way: 32768 may become -32768, but 40000 not
    // -40000. Backspace passes even on a number out of range, or the user could not shorten it.
    const Row rows[] = {
        {"integer's top", Integer, "3276", -1, 0, "", "", '7', true},
        {"integer past its top refused", Integer, "3276", -1, 0, "", "", '8', false},
        {"integer's bottom", Integer, "-3276", -1, 0, "", "", '8', true},
        {"integer past its bottom refused", Integer, "-3276", -1, 0, "", "", '9', false},
        {"digit in front within", Integer, "2767", 0, 0, "", "", '3', true},
        {"digit in front past the top refused", Integer, "2768", 0, 0, "", "", '3', false},
        {"digit over a selected digit", Integer, "32767", 0, 1, "", "", '2', true},
        {"digit over the last digit past the top refused", Integer, "32767", 4, 1, "", "", '9',
         false},
        {"digit over a whole number past the top", Integer, "40000", 0, 5, "", "", '4', true},
        {"leading zeros count nothing", Integer, "000003276", -1, 0, "", "", '7', true},
        {"what the commit typed before counts", Integer, "32", -1, 0, "76", "", '8', false},
        {"minus in front of the bottom", Integer, "32768", 0, 0, "", "", '-', true},
        {"trailing minus of the bottom", Integer, "32768", -1, 0, "", "", '-', true},
        {"minus in front of a number past the bottom refused", Integer, "40000", 0, 0, "", "", '-',
         false},
        {"a number past the top takes no more digits", Integer, "40000", -1, 0, "", "", '0', false},
        {"backspace always passes", Integer, "40000", -1, 0, "", "", '\b', true},
        {"a text that reads as no number takes digits", Integer, "1-2345", -1, 0, "", "", '6',
         true},
        {"edited display read by its digits", Integer, "3,276", -1, 0, "", "3,276", '7', true},
        {"edited display past the top refused", Integer, "3,276", -1, 0, "", "3,276", '8', false},
        {"integer without sign's top", IntegerNoSign, "3276", -1, 0, "", "", '7', true},
        {"integer without sign past its top refused", IntegerNoSign, "3276", -1, 0, "", "", '8',
         false},
        {"long's top", Long, "214748364", -1, 0, "", "", '7', true},
        {"long past its top refused", Long, "214748364", -1, 0, "", "", '8', false},
        {"long's bottom", Long, "-214748364", -1, 0, "", "", '8', true},
        {"long past its bottom refused", Long, "-214748364", -1, 0, "", "", '9', false},
        {"long digit in the middle past the top refused", Long, "214748647", 6, 0, "", "", '9',
         false},
        {"long without sign's top", LongNoSign, "214748364", -1, 0, "", "", '7', true},
        {"long without sign past its top refused", LongNoSign, "214748364", -1, 0, "", "", '8',
         false},
        {"months are brought into range instead", Month, "40000", -1, 0, "", "", '1', true},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Edition edition : {Edition::First, Edition::Second}) {
            for (const Row &row : rows) {
                // An edition refuses keys for a kind it lacks, as filter() shows for Month, so a
                // row that expects its key to pass would fail.
                if (!DataKind::isKnown(row.kind, edition))
                    continue;
                const QString text = regional(QString::fromLatin1(row.text));
                // The grouped display is converted along with the text, because the symbols of the
                // two have to match: under es_ES both hold "3.276".
                QTest::addRow("%s, %s edition: %s", locale,
                              edition == Edition::First ? "first" : "second", row.name)
                    << QString::fromLatin1(locale) << edition << row.kind << text
                    << (row.position < 0 ? int(text.size()) : row.position) << row.replaced
                    << QString::fromLatin1(row.typedBefore)
                    << regional(QString::fromLatin1(row.grouped)) << int(row.code) << row.passes;
            }
        }
    }
}

void tst_DataKindRules::filterStopsAtTheWholeKindsWidth()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, replaced);
    QFETCH(QString, typedBefore);
    QFETCH(QString, grouped);
    QFETCH(int, code);
    QFETCH(bool, passes);
    QLocale::setDefault(QLocale(locale));

    qint16 keyAscii = qint16(code);
    // For the edited display rows the last field decides how the text reads. Under en_US a 7 makes
    // "3,2767" of "3,276"; by the plain grammar its lone comma is a decimal point and the number
    // is 3.2767, but as an edit of the field's own grouped display it is 32767. With an 8 it is
    // 32768 and refused.
    DataKindRules(edition, kind, 0)
        .filter(keyAscii, text, {position, replaced, typedBefore, grouped});
    QCOMPARE(keyAscii, passes ? qint16(code) : qint16(0));
}

void tst_DataKindRules::filterPaste_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("second date takes a date without blanks")
        << Edition::Second << DataKind::Date << " 05/03/2005\n"
        << "05/03/2005";
    // Letters make the whole paste fail: nothing goes in, not even the 5.
    QTest::newRow("first date refuses letters") << Edition::First << DataKind::Date << "5 de marzo"
                                                << "";
    // The bar that filter() refuses as a key for this edition and kind goes in by a paste.
    QTest::newRow("string takes anything") << Edition::Second << DataKind::String << "a|\"b"
                                           << "a|\"b";
    // A paste into a number field is not checked for being a number. fixup() keeps such a text
    // too, as its row with "1x" shows.
    QTest::newRow("integer takes letters") << Edition::First << DataKind::Integer << "abc"
                                           << "abc";
    QTest::newRow("month takes no tab") << Edition::Second << DataKind::Month << "\t1"
                                        << "1";
    QTest::newRow("double takes no line break")
        << Edition::Second << DataKind::Double << "1234.5\r\n"
        << "1234.5";
    // QStringLiteral takes its length from the literal, so the NUL after the a stays inside; made
    // from a plain char pointer the text would end there. The row covers both control ranges,
    // below U+0020 and from U+007F to U+009F.
    QTest::newRow("string takes no control character")
        << Edition::First << DataKind::String << QStringLiteral("a\u0000b\u001bc\u007fd\u0085e")
        << "abcde";
    QTest::newRow("control characters alone insert nothing")
        << Edition::Second << DataKind::String << "\t\r\n"
        << "";
}

void tst_DataKindRules::filterPaste()
{
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, pasted);
    QFETCH(QString, inserted);

    QCOMPARE(DataKindRules(edition, kind, 0).filterPaste(pasted), inserted);
}

void tst_DataKindRules::fixup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    using namespace DataKind;
    const Edition first = Edition::First, second = Edition::Second;
    QTest::newRow("en_US second currency") << "en_US" << second << Currency << 2 << "1234.5"
                                           << "1,234.50";
    QTest::newRow("es_ES second currency") << "es_ES" << second << Currency << 2 << "1234,5"
                                           << "1.234,50";
    QTest::newRow("es_ES first double") << "es_ES" << first << Double << 1 << "-1234,5"
                                        << "-1.234,5";
    // A blank text is not a number, yet a number field gets 0 for it. "1x" in the next row is no
    // number either, but is kept, so the user can still correct it.
    QTest::newRow("es_ES second integer blank") << "es_ES" << second << Integer << 0 << " "
                                                << "0";
    QTest::newRow("en_US second long letters kept") << "en_US" << second << Long << 0 << "1x"
                                                    << "1x";
    QTest::newRow("en_US second year") << "en_US" << second << Year << 0 << "45"
                                       << "1945";
    QTest::newRow("en_US first month lacking empties") << "en_US" << first << Month << 0 << "7"
                                                       << "";
    // The second edition pads day and month and completes the year; the first, in the next row,
    // accepts the same date but leaves it as typed.
    QTest::newRow("es_ES second date completed") << "es_ES" << second << Date << 0 << "5/3/05"
                                                 << "05/03/2005";
    QTest::newRow("es_ES first date as typed") << "es_ES" << first << Date << 0 << "5/3/05"
                                               << "5/3/05";
    // Neither day first nor month first is this a date: April has 30 days and there is no month
    // 31.
    QTest::newRow("en_US first date no date empties") << "en_US" << first << Date << 0 << "31/4/05"
                                                      << "";
    QTest::newRow("es_ES second string kept") << "es_ES" << second << String << 2 << " 1,5 "
                                              << " 1,5 ";
}

void tst_DataKindRules::fixup()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));

    const DataKindRules rules(edition, kind, quint8(decimals));
    // The result is fed back in below, so it has to read as the number it came from: "1.234,50"
    // under es_ES is 1234.5 again, grouping point and all.
    QCOMPARE(rules.fixup(text), expected);
    // Leaving a field again changes nothing more.
    QCOMPARE(rules.fixup(expected), expected);
}

void tst_DataKindRules::textOnRead_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    using namespace DataKind;
    QTest::newRow("number blank shows 0") << Edition::Second << Currency << "  "
                                          << "0";
    // The rows run under es_ES, where the comma is the decimal separator. Without a digit it is no
    // number and is treated like a blank text.
    QTest::newRow("number lone separator shows 0") << Edition::First << Double << ","
                                                   << "0";
    QTest::newRow("number lone minus shows 0") << Edition::Second << Integer << "-"
                                               << "0";
    // A double holds 15 significant digits exactly, so these would turn into another number; the
    // text is shown as it is rather than rounded.
    QTest::newRow("number of more digits than a double holds kept")
        << Edition::Second << Double << "12345678901234567890"
        << "12345678901234567890";
    // Grouping is left to fixup(): reading must not turn this into "1.234".
    QTest::newRow("number kept unformatted") << Edition::Second << Integer << "1234"
                                             << "1234";
    QTest::newRow("kind the edition lacks blank shows 0") << Edition::First << Year << ""
                                                          << "0";
    QTest::newRow("string blank kept") << Edition::Second << String << " "
                                       << " ";
    QTest::newRow("first date no date empties") << Edition::First << Date << "abc"
                                                << "";
    QTest::newRow("second date not completed") << Edition::Second << Date << "5/3"
                                               << "5/3";
}

void tst_DataKindRules::textOnRead()
{
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));

    const DataKindRules rules(edition, kind, 2);
    // Reading in the middle of an edit must not alter its outcome, which the second comparison
    // checks: "-" is shown as "0", and both have to give the same text in fixup().
    QCOMPARE(rules.textOnRead(text), shown);
    // Reading formats what is shown, as it would the text itself.
    QCOMPARE(rules.fixup(shown), rules.fixup(text));
}

void tst_DataKindRules::allowedDecimalPlaces_data()
{
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("allowed");

    // Currency has a cap of 4 decimals, so 6 is cut to 4, while the 3 in the next row is under it
    // and stays.
    QTest::newRow("currency at most four") << DataKind::Currency << 6 << 4;
    QTest::newRow("currency without sign") << DataKind::CurrencyNoSign << 3 << 3;
    QTest::newRow("double any") << DataKind::DoubleNoSign << 9 << 9;
    QTest::newRow("integer none") << DataKind::Integer << 2 << 0;
    QTest::newRow("string none") << DataKind::String << 2 << 0;
}

void tst_DataKindRules::allowedDecimalPlaces()
{
    QFETCH(qint32, kind);
    QFETCH(int, wanted);
    QFETCH(int, allowed);

    // The rules are built with 0 decimals and still allow 4 or 9, so the answer comes from the
    // kind and the wanted count.
    QCOMPARE(DataKindRules(Edition::Second, kind, 0).allowedDecimalPlaces(quint8(wanted)),
             quint8(allowed));
}

QTEST_APPLESS_MAIN(tst_DataKindRules)
#include "tst_datakindrules.moc"
