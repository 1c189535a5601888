/*
 * Checks how typed dates are completed into dd/MM/yyyy text, which texts count as dates, and which
 * key codes a date field takes. Qt Test first calls a slot's _data partner to fill a table, then
 * runs the slot once per row, with cleanup() after each run. The functions under test take no
 * locale argument, so a row's locale reaches them through QLocale's process-wide default.
 * Completion is expected to read day first under both regions, while fIsDate is expected to follow
 * the region's own order.
 */
#include "DateEntry.h"

#include <QLocale>
#include <QTest>

using namespace ZunelCore::DateEntry;

class tst_DateEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds this slot by its name and runs it after every row, even a failed one, so a
    // row's locale can't leak into the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formatsWhatWasTyped_data();
    void formatsWhatWasTyped();
    void completesWithOptions_data();
    void completesWithOptions();
    void testsRegionalDates_data();
    void testsRegionalDates();
    void acceptsDateKeys_data();
    void acceptsDateKeys();
};

void tst_DateEntry::formatsWhatWasTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("unreadable");

    // Two-digit years split at 30: 29 gives 2029 and 30 gives 1930. Years before 1900 rise to
    // 1900, and dates past 06/06/2079 are brought back piece by piece: 3/8/2079 only has its month
    // lowered to 6, while 20/7/2079 then has day 20 lowered to 6 as well. A day that doesn't
    // exist, missing pieces or other separators give 01/01/1980, but empty text stays empty.
    const char *const rows[][2] = {
        {"", ""},
        {"5", "01/01/1980"},
        {"5/3", "01/01/1980"},
        {"5/3/05", "05/03/2005"},
        {"25/12/2005", "25/12/2005"},
        {"1/1/29", "01/01/2029"},
        {"1/1/30", "01/01/1930"},
        {"15/8/1850", "15/08/1900"},
        {"5/5/2079", "05/05/2079"},
        {"3/8/2079", "03/06/2079"},
        {"20/7/2079", "06/06/2079"},
        {"31/12/2100", "06/06/2079"},
        {"29/2/2004", "29/02/2004"},
        {"29/2/2005", "01/01/1980"},
        {"31/4/2005", "01/01/1980"},
        {"29/2/00", "29/02/2000"},
        {"5-3-2005", "01/01/1980"},
        {"a/b/c", "01/01/1980"},
        {"1/1/80", "01/01/1980"},
        {"01/01/1980", "01/01/1980"},
    };
    // The empty date a text was made into, against the same day typed.
    const auto unreadable = [](const char *typed, const char *shown) {
        // The shown text alone can't tell a failed entry from a real 1 January 1980, so the two
        // typed forms of that day are excluded by name. A new row that spells the day another way,
        // such as 1/1/1980, has to be added here too.
        return qstrcmp(shown, "01/01/1980") == 0 && qstrcmp(typed, "1/1/80") != 0 &&
               qstrcmp(typed, "01/01/1980") != 0;
    };
    // Both regions share one set of expectations, which pins day first even for en_US, where
    // 5/3/05 must still become 5 March.
    for (const char *locale : {"es_ES", "en_US"}) {
        for (const auto &row : rows)
            QTest::addRow("%s: '%s'", locale, row[0])
                << QString::fromLatin1(locale) << QString::fromLatin1(row[0])
                << QString::fromLatin1(row[1]) << unreadable(row[0], row[1]);
    }
}

void tst_DateEntry::formatsWhatWasTyped()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, unreadable);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fFormattedDate(typed), shown);
    QCOMPARE(fBecomesTheEmptyDate(typed), unreadable);
}

void tst_DateEntry::completesWithOptions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("day");
    QTest::addColumn<bool>("month");
    QTest::addColumn<bool>("year");
    QTest::addColumn<bool>("emptyDateIfInvalid");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("expected");

    // With the three switches off the pieces come back untouched, without padding or a century.
    QTest::newRow("no switches") << "5/3/05" << false << false << false << true << 30 << "5/3/05";
    QTest::newRow("year not completed")
        << "5/3/0" << true << true << false << true << 30 << "05/03/1980";
    QTest::newRow("fourth piece ignored")
        << "5/3/05/9" << true << true << true << true << 30 << "05/03/2005";
    QTest::newRow("empty pieces") << "//" << true << true << true << true << 30 << "01/01/2000";
    QTest::newRow("no date, empty date")
        << "abc" << true << true << true << true << 30 << "01/01/1980";
    QTest::newRow("no date, empty text") << "abc" << true << true << true << false << 30 << "";
    QTest::newRow("invalid day, empty text")
        << "31/4/2005" << true << true << true << false << 30 << "";
    // A day outside 1 to 31 is replaced by 1 and the rest is kept. That differs from 31/4/2005,
    // where both pieces are in range but together name no day, so the whole date is given up.
    QTest::newRow("day out of range")
        << "45/3/2005" << true << true << true << true << 30 << "01/03/2005";
    QTest::newRow("month out of range")
        << "5/13/2005" << true << true << true << true << 30 << "05/01/2005";
    // The window is the first two-digit year that falls in the 1900s: 45 is below 50, so it
    // becomes 2045.
    QTest::newRow("window 50") << "1/1/45" << true << true << true << true << 50 << "01/01/2045";
    // No year is below 0, so even 5 goes to 1905.
    QTest::newRow("window 0") << "1/1/5" << true << true << true << true << 0 << "01/01/1905";
}

void tst_DateEntry::completesWithOptions()
{
    QFETCH(QString, value);
    QFETCH(bool, day);
    QFETCH(bool, month);
    QFETCH(bool, year);
    QFETCH(bool, emptyDateIfInvalid);
    QFETCH(int, window);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));

    // The column is int because the rows stream plain int literals and QFETCH needs the exact
    // column type; the narrowing happens only here.
    QCOMPARE(fAutocompleteDate(value, day, month, year, emptyDateIfInvalid, qint16(window)),
             expected);
}

void tst_DateEntry::testsRegionalDates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDate");

    QTest::newRow("es_ES day first") << "es_ES"
                                     << "25/12/2005" << true;
    QTest::newRow("es_ES month first is no date") << "es_ES"
                                                  << "12/25/2005" << false;
    QTest::newRow("en_US month first") << "en_US"
                                       << "12/25/2005" << true;
    // There is no month 25, so the en_US order fails and the day-first reading decides. The es_ES
    // row above shows no such fallback the other way round.
    QTest::newRow("en_US day first fallback") << "en_US"
                                              << "25/12/2005" << true;
    QTest::newRow("en_US no day in either reading") << "en_US"
                                                    << "31/4/2005" << false;
    QTest::newRow("ja_JP year first") << "ja_JP"
                                      << "2005/12/25" << true;
    QTest::newRow("leap century") << "es_ES"
                                  << "29/2/2000" << true;
    QTest::newRow("no leap century") << "es_ES"
                                     << "29/2/1900" << false;
    QTest::newRow("three-digit year") << "es_ES"
                                      << "1/1/200" << false;
    // Four digits are not enough: the value 50 is still too low for a year.
    QTest::newRow("year below 100") << "es_ES"
                                    << "1/1/0050" << false;
    QTest::newRow("two pieces") << "es_ES"
                                << "25/12" << false;
    QTest::newRow("empty") << "es_ES"
                           << "" << false;
    QTest::newRow("blank inside") << "es_ES"
                                  << "1/ 1/2005" << false;
}

void tst_DateEntry::testsRegionalDates()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, isDate);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fIsDate(text), isDate);
}

void tst_DateEntry::acceptsDateKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("accepted");

    // 8 is backspace, 47 the slash, and 48 and 57 are the digits 0 and 9, the two ends of their
    // range.
    for (const int code : {8, 47, 48, 57})
        QTest::addRow("%d", code) << code << true;
    // 46 and 58 lie just outside the range from slash to 9, so an off-by-one at either end shows
    // up here.
    for (const int code : {13, 45, 46, 58, 32, -1, 0})
        QTest::addRow("%d", code) << code << false;
}

void tst_DateEntry::acceptsDateKeys()
{
    QFETCH(int, code);
    QFETCH(bool, accepted);

    QCOMPARE(fEsUnAsciiCodeDeInputDate(qint16(code)), accepted);
}

QTEST_APPLESS_MAIN(tst_DateEntry)
#include "tst_dateentry.moc"
