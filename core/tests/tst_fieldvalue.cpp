/*
 * Checks the two-way conversion between a field's text and its QVariant value, and the test of
 * whether a text may be entered at all. The tables are built under en_US and es_ES, and number
 * texts are written once with a decimal point and passed through regional() to suit the locale. A
 * row carries its locale as a column, because the table is filled before its first row runs and
 * the default has changed by then. valueOf, textOf and isAcceptable also take an edition, since
 * the two editions treat dates, months and years differently.
 */
#include "DataKind.h"
#include "FieldValue.h"
#include "FormattedText.h"
#include "RegionalText.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using namespace ZunelCore;

// Lets a test table hold an Edition, so that it can be a column and be read with QFETCH. The macro
// specialises a Qt template and therefore stands outside any namespace, with the type's full name.
Q_DECLARE_METATYPE(ZunelCore::Edition)

namespace {

// The two regions swap the roles of point and comma, and they order day and month differently, so
// code that ignores the locale fails under one of them.
const char *const kLocales[] = {"en_US", "es_ES"};

} // namespace

class tst_FieldValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The _data functions that loop over kLocales may leave es_ES as the default, and the test
    // functions set their own; this returns to the C locale after each row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void valueIsWhatTheFieldShowsOnceLeft_data();
    void valueIsWhatTheFieldShowsOnceLeft();
    void valueWritesTheKindsDisplay_data();
    void valueWritesTheKindsDisplay();
    void firstEditionDatesFollowTheRegionalOrder_data();
    void firstEditionDatesFollowTheRegionalOrder();
    void valueSurvivesARoundTrip_data();
    void valueSurvivesARoundTrip();
    void acceptableInput_data();
    void acceptableInput();
};

void tst_FieldValue::valueIsWhatTheFieldShowsOnceLeft_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    struct Row
    {
        const char *name;
        qint32 kind;
        int decimals;
        const char *text; // numbers with '.' as decimal separator
        // An invalid QVariant means the field has no value. The stored type counts as well: number
        // kinds expect a double even for whole numbers, months and years an int, and dates a
        // QDate.
        QVariant expected;
    };
    using namespace DataKind;
    // Rounding differs by kind: currency 1.005 goes up to 1.01, while integer 2.5 goes to the even
    // 2. A number outside its kind's range has no value, whereas a month or year is corrected, so
    // month 13 gives 1 and year 45 gives 1945. An empty number field has no value, yet a lone
    // separator counts as 0. 1/1/80 is a real date and must not be mistaken for the empty date
    // that shows the same day.
    const Row rows[] = {
        {"currency grouped", Currency, 2, "1,234.50", 1234.5},
        {"currency as typed", CurrencyNoSign, 2, "99.25", 99.25},
        {"currency rounds to its decimals", Currency, 2, "1.005", 1.01},
        {"double negative", Double, 3, "-0.5", -0.5},
        {"integer as a double", Integer, 0, "1234", 1234.0},
        {"integer half to even", Integer, 0, "2.5", 2.0},
        {"integer too large has no value", IntegerNoSign, 0, "40000", QVariant()},
        {"integer at its top", Integer, 0, "32767", 32767.0},
        {"integer just past its bottom has no value", Integer, 0, "-32769", QVariant()},
        {"long at its bottom", Long, 0, "-2147483648", -2147483648.0},
        {"long just past its top has no value", Long, 0, "2147483648", QVariant()},
        {"long without sign past 32 bits has no value", LongNoSign, 0, "-3000000000", QVariant()},
        {"long", Long, 0, "1234567", 1234567.0},
        {"text that is no number has no value", Double, 2, "abc", QVariant()},
        {"fifteen digits", Double, 0, "123456789012345", 123456789012345.0},
        {"more digits than a double holds have no value", Double, 2, "123456789012345678",
         QVariant()},
        {"a lone separator is 0", Currency, 2, ",", 0.0},
        {"empty number field", Currency, 2, "", QVariant()},
        {"month", Month, 0, "07", 7},
        {"month out of range", Month, 0, "13", 1},
        {"year window", Year, 0, "45", 1945},
        {"date completed", Date, 0, "5/3/05", QDate(2005, 3, 5)},
        {"no date is no value", Date, 0, "abc", QVariant()},
        {"no such day is no value", Date, 0, "29/2/2023", QVariant()},
        {"the empty date's own day", Date, 0, "1/1/80", QDate(1980, 1, 1)},
        {"empty date field", Date, 0, "", QVariant()},
        {"string keeps blanks", String, 0, " a.b ", QStringLiteral(" a.b ")},
        {"alfa", AlfaNumeric, 0, "X-1", QStringLiteral("X-1")},
        {"empty string field", String, 0, "", QVariant()},
        {"unknown kind", 20, 0, "12", QVariant()},
    };
    for (const char *locale : kLocales) {
        // regional() is given only the text, so the default locale has to be in place before the
        // rows are built.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            const QString text = QString::fromLatin1(row.text);
            // Only String is kept out of regional(), since the point in " a.b " is no decimal
            // separator. The dates and the AlfaNumeric text here contain neither point nor comma;
            // a new row of such a kind that does would need the same exception.
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.kind << row.decimals
                << (row.kind == String ? text : regional(text)) << row.expected;
        }
    }
}

void tst_FieldValue::valueIsWhatTheFieldShowsOnceLeft()
{
    QFETCH(QString, locale);
    QFETCH(qint32, kind);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    QLocale::setDefault(QLocale(locale));

    const QVariant value = FieldValue::valueOf(Edition::Second, kind, quint8(decimals), text);
    // QVariant's equality converts between number types, so int 7 equals double 7.0. Comparing the
    // types first catches a value that is right but stored as the wrong type.
    QCOMPARE(value.metaType(), expected.metaType());
    QCOMPARE(value, expected);
}

void tst_FieldValue::valueWritesTheKindsDisplay_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warns");

    struct Row
    {
        const char *name;
        qint32 kind;
        int decimals;
        QVariant value;
        const char *expected; // numbers with '.' as decimal separator
        // True where textOf must log a warning: the value doesn't suit the kind, but its text is
        // still shown instead of being dropped.
        bool warns;
    };
    using namespace DataKind;
    // This variant has a type, QVariant itself, but is null. It is valid, unlike QVariant(), so a
    // check with isValid() alone would take it for a value.
    const QVariant nullFromADelegate{QMetaType::fromType<QVariant>()};
    // Out-of-range values are shown and warned about: 40000 in a 16-bit kind still reads 40,000,
    // and month 13 is not corrected as typed text would be. Numbers with more digits than a double
    // can hold must come out digit for digit, so 123456789012345678 appears without grouping or
    // decimals and without a warning, while fifteen digits are formatted as usual. A date given as
    // ISO text is rewritten, but 5/3/05 stays as it is, with a warning.
    const Row rows[] = {
        {"currency", Currency, 2, 1234.5, "1,234.50", false},
        {"double three decimals", DoubleNoSign, 3, 0.5, "0.500", false},
        {"integer from SQL", Integer, 0, qlonglong(1234), "1,234", false},
        {"number text as SQL writes it", Currency, 2, QStringLiteral("1234.5"), "1,234.50", false},
        {"null double", Currency, 2, QVariant(QMetaType::fromType<double>()), "", false},
        {"no value", Currency, 2, QVariant(), "", false},
        {"null from a delegate", Double, 2, nullFromADelegate, "", false},
        {"too large for 16 bits is shown", Integer, 0, 40000.0, "40,000", true},
        {"too large for 32 bits is shown", LongNoSign, 0, qlonglong(3000000000), "3,000,000,000",
         true},
        {"no number is kept", Double, 2, QStringLiteral("abc"), "abc", true},
        {"whole number longer than a double holds, digit for digit", Double, 2,
         qlonglong(123456789012345678), "123456789012345678", false},
        {"number text longer than a double holds, digit for digit", Currency, 2,
         QStringLiteral("12345678901234567890"), "12345678901234567890", false},
        {"fifteen digits from SQL", Double, 2, qlonglong(123456789012345), "123,456,789,012,345.00",
         false},
        {"infinity is kept", Double, 2, std::numeric_limits<double>::infinity(), "inf", true},
        {"month", Month, 0, 7, "7", false},
        {"month out of range is shown", Month, 0, 13, "13", true},
        {"year", Year, 0, 2005.0, "2005", false},
        {"date", Date, 0, QDate(2005, 3, 5), "05/03/2005", false},
        {"date and time", Date, 0, QDateTime(QDate(2005, 3, 5), QTime(10, 0)), "05/03/2005", false},
        {"date as SQL writes it", Date, 0, QStringLiteral("2005-03-05"), "05/03/2005", false},
        {"date text kept", Date, 0, QStringLiteral("5/3/05"), "5/3/05", true},
        {"string", String, 0, QStringLiteral(" a "), " a ", false},
        {"string from a number", AlfaNumeric, 0, 12, "12", false},
        {"unknown kind keeps the text", 20, 0, QStringLiteral("x"), "x", false},
    };
    for (const char *locale : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            const QString expected = QString::fromLatin1(row.expected);
            // Only the expected text is adapted to the region; the value goes in unchanged. The
            // text 1234.5 therefore has its decimal point under es_ES too, and must come out there
            // as 1.234,50.
            const bool number = FormattedText::isNumberKind(row.kind);
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.kind << row.decimals << row.value
                << (number ? regional(expected) : expected) << row.warns;
        }
    }
}

void tst_FieldValue::valueWritesTheKindsDisplay()
{
    QFETCH(QString, locale);
    QFETCH(qint32, kind);
    QFETCH(int, decimals);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QFETCH(bool, warns);
    QLocale::setDefault(QLocale(locale));

    // A single dot matches any message that isn't empty, so the wording of the warning is left
    // open.
    const QRegularExpression anything(QStringLiteral("."));
    // Both calls must come before textOf. ignoreMessage also demands the message, because the test
    // fails if it never arrives; failOnWarning does the opposite and fails on any warning.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, anything);
    else
        QTest::failOnWarning(anything);
    QCOMPARE(FieldValue::textOf(Edition::Second, kind, quint8(decimals), value), expected);
}

void tst_FieldValue::firstEditionDatesFollowTheRegionalOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    // The first edition keeps a date as typed and reads it in the regional
    // order, so it writes one in that order too.
    QTest::newRow("es_ES day first") << "es_ES"
                                     << "05/03/2005";
    QTest::newRow("en_US month first") << "en_US"
                                       << "03/05/2005";
}

void tst_FieldValue::firstEditionDatesFollowTheRegionalOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));

    // Day and month are both below 13, so swapping them still gives a valid date, 3 May, and only
    // the comparison can reveal the mistake.
    const QDate date(2005, 3, 5);
    QCOMPARE(FieldValue::textOf(Edition::First, DataKind::Date, 0, date), text);
    QCOMPARE(FieldValue::valueOf(Edition::First, DataKind::Date, 0, text), QVariant(date));
    // 31/4 is no day in either order, so the en_US fallback to day first can't rescue it.
    QCOMPARE(FieldValue::valueOf(Edition::First, DataKind::Date, 0, QStringLiteral("31/4/2005")),
             QVariant());
    // The first edition has no month kind, so a text that the second edition reads as 7 gives no
    // value here.
    QCOMPARE(FieldValue::valueOf(Edition::First, DataKind::Month, 0, QStringLiteral("7")),
             QVariant());
}

void tst_FieldValue::valueSurvivesARoundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("value");

    struct Row
    {
        const char *name;
        qint32 kind;
        int decimals;
        QVariant value;
    };
    // The decimals are just enough to write each value in full: 0.0625 needs all four, and with
    // three it would be rounded and not come back equal. The Long row uses the lowest 32-bit
    // value.
    const Row rows[] = {
        {"currency", DataKind::Currency, 2, -1234567.89},
        {"double", DataKind::Double, 4, 0.0625},
        {"long", DataKind::Long, 0, -2147483648.0},
        {"date", DataKind::Date, 0, QDate(2029, 12, 31)},
        {"text", DataKind::String, 0, QStringLiteral("Pérez")},
    };
    // Five values in two editions and two locales give twenty rows. The default locale isn't set
    // here, because the table holds values and no regional text.
    for (const char *locale : kLocales) {
        for (const Edition edition : {Edition::First, Edition::Second}) {
            for (const Row &row : rows) {
                QTest::addRow("%s, %s edition: %s", locale,
                              edition == Edition::First ? "first" : "second", row.name)
                    << QString::fromLatin1(locale) << edition << row.kind << row.decimals
                    << row.value;
            }
        }
    }
}

void tst_FieldValue::valueSurvivesARoundTrip()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(int, decimals);
    QFETCH(QVariant, value);
    QLocale::setDefault(QLocale(locale));

    const QString text = FieldValue::textOf(edition, kind, quint8(decimals), value);
    // The text is read back with the same edition, kind, decimals and locale that wrote it; the
    // round trip is only promised for matching settings.
    QCOMPARE(FieldValue::valueOf(edition, kind, quint8(decimals), text), value);
}

void tst_FieldValue::acceptableInput_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    struct Row
    {
        const char *name;
        Edition edition;
        qint32 kind;
        // There is no decimals column, as isAcceptable isn't told how many decimals the field
        // shows.
        const char *text; // numbers with '.' as decimal separator
        bool acceptable;
    };
    using namespace DataKind;
    constexpr Edition first = Edition::First;
    constexpr Edition second = Edition::Second;
    // Digits are counted without leading and trailing zeros: 0.00123456789012345000 has fifteen
    // and passes, 1 with twenty zeros has one, and sixteen real digits are refused. Integer is
    // checked after rounding, so -32768.4 passes as -32768, but Long is checked before it, so
    // -2147483648.4 fails. Kinds without sign refuse -5. A lone separator is refused even though
    // valueOf reads it as 0, while month 13 is accepted because it gets corrected.
    const Row rows[] = {
        {"empty number", second, Currency, "", true},
        {"blank number shows 0", second, Double, "  ", true},
        {"grouped currency", second, Currency, "1,234.50", true},
        {"no number", second, Double, "66..831", false},
        {"a lone separator", second, Currency, ",", false},
        {"15 significant digits", second, Double, "123456789012345", true},
        {"16 significant digits", second, Double, "1234567890123456", false},
        {"20 digits", second, Double, "12345678901234567890", false},
        {"zeros around 15 digits", second, Double, "0.00123456789012345000", true},
        {"zeros after 1 are not significant", second, Double, "100000000000000000000", true},
        {"integer at its top", second, Integer, "32767", true},
        {"integer beyond 16 bits", second, Integer, "40000", false},
        {"integer rounds into range", second, Integer, "-32768.4", true},
        {"long beyond 32 bits", second, Long, "2147483648", false},
        {"long at its bottom", second, Long, "-2147483648", true},
        {"long below its bottom before rounding", second, Long, "-2147483648.4", false},
        {"integer without sign beyond 16 bits", first, IntegerNoSign, "32768", false},
        {"negative without sign", second, LongNoSign, "-5", false},
        {"negative currency", second, Currency, "-5", true},
        {"negative currency without sign", second, CurrencyNoSign, "-5", false},
        {"month brought into range", second, Month, "13", true},
        {"year", second, Year, "45", true},
        {"date", second, Date, "17/5/1980", true},
        {"impossible date", second, Date, "31/02/1990", false},
        {"no date", second, Date, "abc", false},
        {"the empty date's own day", second, Date, "01/01/1980", true},
        {"first edition date", first, Date, "17/05/1980", true},
        {"first edition impossible date", first, Date, "31/02/1990", false},
        {"first edition has no month kind", first, Month, "7", false},
        {"text", second, String, "\"1\"", true},
        {"unknown kind, empty", second, 20, "", true},
        {"unknown kind", second, 20, "12", false},
    };
    for (const char *locale : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            const QString text = QString::fromLatin1(row.text);
            // Here the kind decides about regional(), so dates and strings go in exactly as
            // written in the table.
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.edition << row.kind
                << (FormattedText::isNumberKind(row.kind) ? regional(text) : text)
                << row.acceptable;
        }
    }
}

void tst_FieldValue::acceptableInput()
{
    QFETCH(QString, locale);
    QFETCH(Edition, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(FieldValue::isAcceptable(edition, kind, text), acceptable);
}

QTEST_APPLESS_MAIN(tst_FieldValue)
#include "tst_fieldvalue.moc"
