/*
 * Checks the text a field shows for what was typed, by data kind and edition. The second edition's
 * table runs under en_US and es_ES, with number texts and expectations both converted by
 * regional(), so one row covers both separator styles. The recurring rule for numbers is that text
 * which can't be read, doesn't fit its kind or has too many digits is kept as typed, so the user's
 * input isn't lost. The first edition has a smaller table for the kinds it treats differently.
 */
#include "DataKind.h"
#include "FormattedText.h"
#include "RegionalText.h"

#include <QTest>

using namespace ZunelCore;

class tst_FormattedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Needed because both the table code and the tests change the process-wide default locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formatsByKind_data();
    void formatsByKind();
    void firstEditionFormatsByKind_data();
    void firstEditionFormatsByKind();
};

void tst_FormattedText::formatsByKind_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    struct Row
    {
        const char *name;
        qint32 kind;
        int decimals;
        const char *text;
        // Written in en_US style like the text, with a comma for groups and a point for decimals.
        // Where both are the same, the text is either already in its final form or must be kept.
        const char *expected;
    };
    using namespace DataKind;
    // Range is judged after rounding: Integer 32767.5 rounds to 32768, one past the top, so the
    // typed text stays. Kinds without sign still format -5. Text with no digits but only
    // separators or a minus shows 0, while 668..31 is kept. Currency 1,5 can't be grouping, so the
    // comma is read as the decimal separator and gives 1.50. Up to fifteen significant digits are
    // formatted, and trailing zeros don't count. Empty text becomes 0 for numbers, 1 for a month
    // and 2000 for a year, but stays empty for a date.
    const Row rows[] = {
        {"integer empty", Integer, 0, "", "0"},
        {"integer blanks", Integer, 0, "  ", "0"},
        {"integer letters kept", Integer, 0, "abc", "abc"},
        {"integer trailing minus", Integer, 0, "12-", "-12"},
        {"integer minus inside kept", Integer, 0, "1-2", "1-2"},
        {"integer grouped", Integer, 0, "1234", "1,234"},
        {"integer negative", Integer, 0, "-1234", "-1,234"},
        {"integer too large kept", IntegerNoSign, 0, "40000", "40000"},
        {"integer at its top", Integer, 0, "32767", "32,767"},
        {"integer just past its top kept", Integer, 0, "32768", "32768"},
        {"integer at its bottom", Integer, 0, "-32768", "-32,768"},
        {"integer just past its bottom kept", Integer, 0, "-32769", "-32769"},
        {"integer rounding past its top kept", Integer, 0, "32767.5", "32767.5"},
        {"integer grouped past its top kept", Integer, 0, "40,000", "40,000"},
        {"integer without sign just past its top kept", IntegerNoSign, 0, "32768", "32768"},
        {"integer without sign negative within 16 bits", IntegerNoSign, 0, "-5", "-5"},
        {"integer without sign negative past 16 bits kept", IntegerNoSign, 0, "-40000", "-40000"},
        {"integer half to even", Integer, 0, "2.5", "2"},
        {"long millions", Long, 0, "1234567", "1,234,567"},
        {"long too large kept", LongNoSign, 0, "3000000000", "3000000000"},
        {"long at its top", Long, 0, "2147483647", "2,147,483,647"},
        {"long just past its top kept", Long, 0, "2147483648", "2147483648"},
        {"long at its bottom", Long, 0, "-2147483648", "-2,147,483,648"},
        {"long just past its bottom kept", Long, 0, "-2147483649", "-2147483649"},
        {"long without sign at its top", LongNoSign, 0, "2147483647", "2,147,483,647"},
        {"long without sign negative past 32 bits kept", LongNoSign, 0, "-3000000000",
         "-3000000000"},
        {"currency two decimals", Currency, 2, "1234.5", "1,234.50"},
        {"currency negative", Currency, 2, "-3", "-3.00"},
        {"currency empty", CurrencyNoSign, 2, "", "0.00"},
        {"currency stable", Currency, 2, "1,234.50", "1,234.50"},
        {"currency trailing minus", Currency, 2, "12-", "-12.00"},
        {"currency other region's point", Currency, 2, "1,5", "1.50"},
        {"currency other region's amount kept", Currency, 2, "1.234,56", "1.234,56"},
        {"currency grouped millions", Currency, 2, "1,000,000", "1,000,000.00"},
        {"double no decimals", Double, 0, "2.4", "2"},
        {"double three decimals", DoubleNoSign, 3, "0.5", "0.500"},
        {"currency lone separator shows 0", Currency, 2, ",", "0.00"},
        {"currency lone point shows 0", Currency, 2, ".", "0.00"},
        {"double two points show 0", Double, 2, "..", "0.00"},
        {"double lone minus shows 0", Double, 2, " - ", "0.00"},
        {"integer lone minus shows 0", Integer, 0, "-", "0"},
        {"double two points among digits kept", Double, 2, "668..31", "668..31"},
        {"double exponent kept", Double, 2, "1e5", "1e5"},
        {"double fifteen digits", Double, 2, "123456789012345", "123,456,789,012,345.00"},
        {"double fifteen digits and zeros", DoubleNoSign, 0, "1234567890123450000",
         "1,234,567,890,123,450,000"},
        {"double eighteen digits kept", Double, 2, "123456789012345678", "123456789012345678"},
        {"double twenty digits kept", Double, 2, "12345678901234567890", "12345678901234567890"},
        {"currency grouped twenty digits kept", Currency, 2, "12,345,678,901,234,567,890.00",
         "12,345,678,901,234,567,890.00"},
        {"currency sixteen decimals kept", CurrencyNoSign, 4, "0.1234567890123456",
         "0.1234567890123456"},
        {"long twenty digits too large kept", Long, 0, "12345678901234567890",
         "12345678901234567890"},
        {"month empty", Month, 0, "", "1"},
        {"month thirteen", Month, 0, "13", "1"},
        {"month leading zero", Month, 0, "07", "7"},
        {"year empty", Year, 0, "", "2000"},
        {"year one digit", Year, 0, "5", "2005"},
        {"year two digits", Year, 0, "45", "1945"},
        {"year too early", Year, 0, "1850", "1900"},
        {"year letters kept", Year, 0, "abc", "abc"},
        {"month letters kept", Month, 0, "x", "x"},
        {"string keeps blanks", String, 0, " a.b ", " a.b "},
        {"alfa keeps blanks", AlfaNumeric, 0, " X-1 ", " X-1 "},
        {"date completed", Date, 0, "5/3/05", "05/03/2005"},
        {"date empty", Date, 0, "", ""},
        {"unknown kind", 20, 0, "12", ""},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        // Has to come before the rows, whose number texts take their separators from this default.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            const bool numeric = FormattedText::isNumberKind(row.kind);
            // Input and expectation go through the same conversion, so under es_ES 1234.5 is typed
            // as 1234,5 and expected as 1.234,50. Other kinds pass unchanged, which keeps the
            // point in " a.b ".
            const auto shape = [&](const char *text) {
                return numeric ? regional(QString::fromLatin1(text)) : QString::fromLatin1(text);
            };
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.kind << row.decimals << shape(row.text)
                << shape(row.expected);
        }
    }
}

void tst_FormattedText::formatsByKind()
{
    QFETCH(QString, locale);
    QFETCH(qint32, kind);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The loop that built the table has left the last locale as the default, so the row's own must
    // be set again before formatting.
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(FormattedText::forKind(Edition::Second, kind, quint8(decimals), text), expected);
}

void tst_FormattedText::firstEditionFormatsByKind_data()
{
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // There is no month 25, so under en_US this text passes only through the day-first reading,
    // and it is still not reordered.
    QTest::newRow("date stays as typed") << DataKind::Date << "25/12/2005"
                                         << "25/12/2005";
    // The second edition turns the same text into 05/03/2005; here a valid date is left alone,
    // short year included.
    QTest::newRow("date not completed") << DataKind::Date << "5/3/05"
                                        << "5/3/05";
    // Unlike a number that can't be read, a date that names no day is dropped and not kept.
    QTest::newRow("no such day empties") << DataKind::Date << "31/4/2005"
                                         << "";
    QTest::newRow("no date empties") << DataKind::Date << "abc"
                                     << "";
    QTest::newRow("empty stays empty") << DataKind::Date << ""
                                       << "";
    // Number kinds don't depend on the edition here: grouping is applied as in the table above.
    QTest::newRow("integer as in the second edition") << DataKind::Integer << "1234"
                                                      << "1,234";
    // The second edition shows 7 for this row. In the first, the month and year kinds are treated
    // like an unknown kind, and the text is emptied even though it is a valid month.
    QTest::newRow("stored month kind empties") << DataKind::Month << "7"
                                               << "";
    QTest::newRow("stored year kind empties") << DataKind::Year << "2005"
                                              << "";
    QTest::newRow("stored kind 0 empties") << qint32(0) << "7"
                                           << "";
}

void tst_FormattedText::firstEditionFormatsByKind()
{
    QFETCH(qint32, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // One fixed locale is enough, and the expected 1,234 relies on it: this table doesn't use
    // regional(), so under es_ES the group separator would not match.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    QCOMPARE(FormattedText::forKind(Edition::First, kind, 0, text), expected);
}

// Runs the tests without creating an application object. The .moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_FormattedText)
#include "tst_formattedtext.moc"
