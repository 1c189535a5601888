/*
 * Checks the conversions between text, loosely typed values and numbers, with the decimal and
 * grouping symbols taken from the default locale. Tables are mostly written once in en_US form and
 * passed through regional() after the locale is set, so the same rows also run with es_ES symbols.
 * Each locale-dependent test then sets the row's locale again, since rows are all built before the
 * first one runs, and cleanup() restores the C locale. Further tests change the locale or the
 * system's symbols between calls, and others feed formatted numbers back to the reader to show
 * that both directions agree.
 */
#include "modConvert.h"
#include "RegionalText.h"

#include <QDate>
#include <QLocale>
#include <QtCore/private/qlocale_p.h>
#include <QTest>

#include <cmath>
#include <limits>
#include <utility>

using namespace ZunelCore::modConvert;

namespace {

// These two regions use the same two symbols in opposite roles: en_US writes 1,234.5 and es_ES
// writes 1.234,5. A conversion that ignored the locale would fail in one of them.
const char *const kLocales[] = {"en_US", "es_ES"};

// A system whose regional symbols the test chooses, as when the user changes
// them in the system's settings while the program runs.
class FakeSystemLocale : public QSystemLocale
{
public:
    // Constructing the QSystemLocale base installs the object as the source of the system locale,
    // so merely creating one changes what QLocale::system() reports while it lives.
    FakeSystemLocale(const QString &decimal, const QString &group)
        : m_decimal(decimal), m_group(group)
    {}

    QVariant query(QueryType type, QVariant) const override
    {
        if (type == DecimalPoint)
            return m_decimal;
        if (type == GroupSeparator)
            return m_group;
        // An invalid QVariant makes QLocale use its own fallback data, so only the two symbols are
        // faked.
        return {};
    }

private:
    QString m_decimal;
    QString m_group;
};

// 1234.5 as the default locale writes it with grouping and one decimal.
QString grouped(const QString &decimal, const QString &group)
{
    return QStringLiteral("1") + group + QStringLiteral("234") + decimal + QStringLiteral("5");
}

} // namespace

class tst_modConvert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Also runs after each data row, so neither a test's locale nor one left by a _data function
    // reaches a test that sets none, such as buildsPatterns().
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsTexts_data();
    void readsTexts();
    void editedGroupedNumbersReadByTheirDigits_data();
    void editedGroupedNumbersReadByTheirDigits();
    void countsTheDigitsADoubleMustHold_data();
    void countsTheDigitsADoubleMustHold();
    void separatorsFollowTheRegion_data();
    void separatorsFollowTheRegion();
    void readsValuesOfAnyType_data();
    void readsValuesOfAnyType();
    void repeatsCharacters_data();
    void repeatsCharacters();
    void symbolsFollowAChangeOfTheDefaultLocale();
    void symbolsFollowAChangeOfTheSystemLocale();
    void findsTheDecimalSeparator_data();
    void findsTheDecimalSeparator();
    void buildsPatterns();
    void splitsTexts_data();
    void splitsTexts();
    void measuresValues_data();
    void measuresValues();
    void countsSignificantDigits_data();
    void countsSignificantDigits();
    void readsMonths_data();
    void readsMonths();
    void readsYears_data();
    void readsYears();
    void formatsNumbers_data();
    void formatsNumbers();
    void formatsTheWholeRangeOfADouble();
};

void tst_modConvert::readsTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<qint64>("asLong");

    struct Row
    {
        const char *name;
        QString text;
        // False means the text is not a number at all; the three readers then return 0 instead of
        // reporting an error. A true row can also give 0, so 0 alone does not tell the two cases
        // apart.
        bool numeric;
        double asDouble;
        // Rounded half to even first, then checked against 16 bits, with 0 for a value outside. So
        // 32767.4 gives 32767, 32767.5 rounds to 32768 and gives 0, and -32768.5 rounds to the
        // even -32768 and is kept. Held as int and narrowed in the test.
        int asInteger;
        // For 32 bits the order is the other way round: the range is checked before rounding.
        // 2147483647.4 is above the top and gives 0, though it would round to a value that fits.
        qint64 asLong;
    };
    // 400 nines exceed the largest double, about 1.8e308, and such a text counts as not numeric.
    const QString hugeWhole = QStringLiteral("9").repeated(400);
    // The value is 1e-401, below the smallest positive double. Unlike the overflow above, this
    // stays numeric and reads as 0.
    const QString tinyFraction = QStringLiteral("0.") + QStringLiteral("0").repeated(400) + u'1';
    // A grouping symbol groups only with digits before it and exactly three after it. One that
    // does not fit is taken as the decimal point: "1,2345" is 1.2345, ",123" is 0.123, and in
    // "1,234,5" the first comma groups while the second gives 1234.5. Two misfits, as in "1,2,3",
    // or a grouping symbol after the decimal point, as in "1.234,56", make the text unreadable.
    // One sign may stand at either end, directly next to the number, and only spaces around the
    // whole are ignored.
    const Row rows[] = {
        {"empty", "", false, 0, 0, 0},
        {"blanks", "   ", false, 0, 0, 0},
        {"letters", "abc", false, 0, 0, 0},
        {"surrounding blanks", " 42 ", true, 42, 42, 42},
        {"16-bit top", "32767", true, 32767, 32767, 32767},
        {"above 16 bits", "32768", true, 32768, 0, 32768},
        {"16-bit bottom", "-32768", true, -32768, -32768, -32768},
        {"half to even down", "2.5", true, 2.5, 2, 2},
        {"half to even up", "3.5", true, 3.5, 4, 4},
        {"negative half to even", "-2.5", true, -2.5, -2, -2},
        {"rounds into 16 bits", "32767.4", true, 32767.4, 32767, 32767},
        {"rounds out of 16 bits", "32767.5", true, 32767.5, 0, 32768},
        {"rounds to 16-bit bottom", "-32768.5", true, -32768.5, -32768, -32768},
        {"32-bit top", "2147483647", true, 2147483647.0, 0, 2147483647},
        {"above 32 bits", "2147483648", true, 2147483648.0, 0, 0},
        {"32-bit bottom", "-2147483648", true, -2147483648.0, 0, -2147483648LL},
        {"below 32 bits", "-2147483649", true, -2147483649.0, 0, 0},
        {"32-bit bound checked before rounding", "2147483647.4", true, 2147483647.4, 0, 0},
        {"full precision", "1234.5678", true, 1234.5678, 1235, 1235},
        {"small negative", "-0.001", true, -0.001, 0, 0},
        {"grouped", "1,234.5", true, 1234.5, 1234, 1234},
        {"millions", "1,000,000", true, 1000000, 0, 1000000},
        {"group of four is a point", "1,2345", true, 1.2345, 1, 1},
        {"grouped then the other point", "1,234,5", true, 1234.5, 1234, 1234},
        {"two lone groups", "1,2,3", false, 0, 0, 0},
        {"other region's amount", "1.234,56", false, 0, 0, 0},
        {"group after the other point", "1,5,000", false, 0, 0, 0},
        {"leading group is a point", ",123", true, 0.123, 0, 0},
        {"trailing group is a point", "123,", true, 123, 123, 123},
        {"doubled group", "1,,2", false, 0, 0, 0},
        {"group after separator", "1.2,3", false, 0, 0, 0},
        {"two separators", "1.2.3", false, 0, 0, 0},
        {"leading separator", ".5", true, 0.5, 0, 0},
        {"trailing separator", "5.", true, 5, 5, 5},
        {"plus sign", "+7", true, 7, 7, 7},
        {"sign alone", "-", false, 0, 0, 0},
        {"separator alone", ".", false, 0, 0, 0},
        {"two signs", "--1", false, 0, 0, 0},
        {"blank after sign", "- 1", false, 0, 0, 0},
        {"trailing sign", "1-", true, -1, -1, -1},
        {"trailing sign with decimals", "12.5-", true, -12.5, -12, -12},
        {"trailing plus", "7+", true, 7, 7, 7},
        {"signs at both ends", "-1-", false, 0, 0, 0},
        {"blank before trailing sign", "1 -", false, 0, 0, 0},
        {"sign inside", "1-2", false, 0, 0, 0},
        {"exponent", "1e5", false, 0, 0, 0},
        {"hexadecimal", "0x10", false, 0, 0, 0},
        {"parentheses", "(5)", false, 0, 0, 0},
        {"tab is no blank", "\t1", false, 0, 0, 0},
        {"non-ASCII digits", QStringLiteral("\uFF11\uFF12"), false, 0, 0, 0},
        {"too large for a double", hugeWhole, false, 0, 0, 0},
        {"too small for a double", tinyFraction, true, 0, 0, 0},
    };
    for (const char *locale : kLocales) {
        // Has to precede regional(), which is given only the text and therefore depends on the
        // default locale for the symbols to use.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows)
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << regional(row.text) << row.numeric << row.asDouble
                << row.asInteger << row.asLong;
    }
}

void tst_modConvert::readsTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, asDouble);
    QFETCH(int, asInteger);
    QFETCH(qint64, asLong);
    // The row was built under its own locale, but by now the default is a different one or has
    // been reset, so it is set again from the row.
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fTextIsNumeric(text), numeric);
    // QCOMPARE lets doubles differ by about one part in 10^12, but an expected 0 has to be met
    // exactly.
    QCOMPARE(fTextAsDouble(text), asDouble);
    QCOMPARE(fTextAsInteger(text), qint16(asInteger));
    QCOMPARE(fTextAsLong(text), qint32(asLong));
    // A text handed over as a value must read just as it does through the text functions, so the
    // same expectations apply.
    QCOMPARE(fValueAsDouble(text), asDouble);
    QCOMPARE(fValueAsInteger(text), qint16(asInteger));
    QCOMPARE(fValueAsLong(text), qint32(asLong));
}

// The texts here are written out per region and not passed through regional(), so the rows do not
// depend on that helper being right.
void tst_modConvert::separatorsFollowTheRegion_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("en_US point is decimal") << "en_US"
                                            << "1.5" << 1.5;
    QTest::newRow("en_US lone comma is a point") << "en_US"
                                                 << "1,5" << 1.5;
    QTest::newRow("es_ES comma is decimal") << "es_ES"
                                            << "1,5" << 1.5;
    // The point groups in es_ES, but one digit follows instead of three, so it is read as the
    // decimal symbol.
    QTest::newRow("es_ES lone point is a comma") << "es_ES"
                                                 << "1.5" << 1.5;
    // The same symbol with exactly three digits after it groups, so the result is a thousand times
    // what en_US would read.
    QTest::newRow("es_ES point before three digits groups") << "es_ES"
                                                            << "1.234" << 1234.0;
    QTest::newRow("es_ES millions") << "es_ES"
                                    << "1.000.000" << 1000000.0;
    QTest::newRow("es_ES grouped with a decimal") << "es_ES"
                                                  << "12.345,6" << 12345.6;
    // The comma is the decimal symbol here, and a grouping point may not follow it. The text is
    // unreadable, which gives 0 and not a guess at 1234.56.
    QTest::newRow("es_ES amount written the en_US way") << "es_ES"
                                                        << "1,234.56" << 0.0;
    QTest::newRow("es_ES grouped amount") << "es_ES"
                                          << "1.234,5" << 1234.5;
    QTest::newRow("de_DE grouped amount") << "de_DE"
                                          << "-1.234.567,25" << -1234567.25;
}

void tst_modConvert::separatorsFollowTheRegion()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fTextAsDouble(text), expected);
}

void tst_modConvert::readsValuesOfAnyType_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<qint64>("asLong");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("int") << QVariant(7) << 7.0 << 7 << qint64(7);
    QTest::newRow("double half") << QVariant(2.5) << 2.5 << 2 << qint64(2);
    // 1e10 fits neither 16 nor 32 bits, so both whole-number readers return 0 and do not clamp to
    // their limits.
    QTest::newRow("large double") << QVariant(1e10) << 1e10 << 0 << qint64(0);
    QTest::newRow("true is -1") << QVariant(true) << -1.0 << -1 << qint64(-1);
    QTest::newRow("false") << QVariant(false) << 0.0 << 0 << qint64(0);
    QTest::newRow("null") << QVariant() << 0.0 << 0 << qint64(0);
    QTest::newRow("text") << QVariant(QStringLiteral(" -12 ")) << -12.0 << -12 << qint64(-12);
    // Bytes are read as text. 40000 is above 32767, so the 16-bit result is 0 while the 32-bit one
    // keeps the number.
    QTest::newRow("byte array") << QVariant(QByteArray("40000")) << 40000.0 << 0 << qint64(40000);
    // NaN and the infinities give 0 even as a double, so callers never receive a non-finite result
    // from these values.
    QTest::newRow("NaN") << QVariant(std::nan("")) << 0.0 << 0 << qint64(0);
    QTest::newRow("infinity") << QVariant(-inf) << 0.0 << 0 << qint64(0);
    // A date is not turned into a day count; like the list below, it reads as 0.
    QTest::newRow("date") << QVariant(QDate(2005, 3, 5)) << 0.0 << 0 << qint64(0);
    QTest::newRow("list") << QVariant(QVariantList{1, 2}) << 0.0 << 0 << qint64(0);
}

void tst_modConvert::readsValuesOfAnyType()
{
    QFETCH(QVariant, value);
    QFETCH(double, asDouble);
    QFETCH(int, asInteger);
    QFETCH(qint64, asLong);
    // The text rows need no particular symbols, but a fixed region keeps the test independent of
    // the machine it runs on.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    QCOMPARE(fValueAsDouble(value), asDouble);
    QCOMPARE(fValueAsInteger(value), qint16(asInteger));
    QCOMPARE(fValueAsLong(value), qint32(asLong));
}

void tst_modConvert::repeatsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zeros") << "0" << 3 << "000";
    QTest::newRow("first character only") << "abc" << 2 << "aa";
    QTest::newRow("count 0") << "x" << 0 << "";
    QTest::newRow("empty text") << "" << 5 << "";
    // U+1F600 takes two QChars. The first character has to be repeated as the whole pair; taking
    // only text[0] would produce broken halves.
    QTest::newRow("surrogate pair")
        << QStringLiteral("\U0001F600z") << 2 << QStringLiteral("\U0001F600\U0001F600");
    // 255 is the largest quint8, so the cast in the test leaves the counts in this table
    // unchanged.
    QTest::newRow("largest count") << "-" << 255 << QString(255, u'-');
}

void tst_modConvert::repeatsCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);

    QCOMPARE(fRepeatChar(text, quint8(count)), expected);
    // fZeros() is expected to equal fRepeatChar() with "0", so it is checked on the row that uses
    // that text.
    if (text == QStringLiteral("0"))
        QCOMPARE(fZeros(quint8(count)), expected);
}

void tst_modConvert::symbolsFollowAChangeOfTheDefaultLocale()
{
    // More regions than are kept, and back to the first ones.
    for (const char *name : {"en_US", "es_ES", "de_CH", "fr_FR", "pt_BR", "en_US", "es_ES"}) {
        // Five different regions, then the first two again: symbols remembered for an earlier
        // region must be neither mixed up nor lost when it returns.
        const QLocale region{QString::fromLatin1(name)};
        QLocale::setDefault(region);
        // The expected text is built from what QLocale reports, because grouping symbols such as
        // those of fr_FR and de_CH can differ between versions of Qt's locale data.
        const QString text = grouped(region.decimalPoint(), region.groupSeparator());
        QCOMPARE(fTextAsDouble(text), 1234.5);
        // Reading and formatting are both checked, since either one could hold on to old symbols.
        QCOMPARE(fFormatNumber(1234.5, fDecimalNumberFormat(1)), text);
    }
}

void tst_modConvert::symbolsFollowAChangeOfTheSystemLocale()
{
    // The default stays the system locale throughout while its symbols change underneath. Symbols
    // remembered by locale alone would be stale in the second round.
    QLocale::setDefault(QLocale::system());
    for (const auto &[decimal, group] : {std::pair(u",", u"."), std::pair(u".", u",")}) {
        // Lives for one round of the loop, so the first fake is gone before the second is
        // installed. It has to exist before the conversions below, which pick up its symbols.
        const FakeSystemLocale system(QString::fromUtf16(decimal), QString::fromUtf16(group));
        const QString text = grouped(QString::fromUtf16(decimal), QString::fromUtf16(group));
        QCOMPARE(fTextAsDouble(text), 1234.5);
        QCOMPARE(fFormatNumber(1234.5, fDecimalNumberFormat(1)), text);
    }
}

void tst_modConvert::findsTheDecimalSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");

    // The table pairs regions so that both the point and the comma appear twice, which rules out
    // an answer tied to a single region.
    QTest::newRow("en_US") << "en_US"
                           << ".";
    QTest::newRow("es_ES") << "es_ES"
                           << ",";
    QTest::newRow("de_CH") << "de_CH"
                           << ".";
    QTest::newRow("fr_FR") << "fr_FR"
                           << ",";
}

void tst_modConvert::findsTheDecimalSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fDecimalSeparator(), separator);
}

void tst_modConvert::buildsPatterns()
{
    // Patterns use the comma and the point in fixed roles whatever the region; the regional
    // symbols come in only when fFormatNumber() applies them. The part after the semicolon is for
    // negative numbers.
    QCOMPARE(fIntegerNumberFormat(), QStringLiteral("#,##0;-#,##0"));
    // With no decimals the point must go as well, leaving "#,##0" and not "#,##0.".
    QCOMPARE(fDecimalNumberFormat(0), fIntegerNumberFormat());
    QCOMPARE(fDecimalNumberFormat(2), QStringLiteral("#,##0.00;-#,##0.00"));
    QCOMPARE(fDecimalNumberFormat(3), QStringLiteral("#,##0.000;-#,##0.000"));
    // Each of the two sections has one zero before the point and 255 after it, 512 in total.
    QCOMPARE(fDecimalNumberFormat(255).count(u'0'), 2 * (255 + 1));
}

void tst_modConvert::splitsTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("empty piece") << "5//2005"
                                 << "/" << QStringList{"5", "", "2005"};
    // An empty text gives an empty list, whereas QString::split() would return one empty piece.
    QTest::newRow("empty text") << ""
                                << "/" << QStringList{};
    QTest::newRow("two pieces") << "25/12"
                                << "/" << QStringList{"25", "12"};
    QTest::newRow("no delimiter") << "abc"
                                  << "/" << QStringList{"abc"};
    // Pieces at the ends are kept even when empty, so one delimiter always makes two pieces.
    QTest::newRow("delimiter alone") << "/"
                                     << "/" << QStringList{"", ""};
    // The delimiter matches in either case: the small x also cuts at the X.
    QTest::newRow("other case") << "aXbxc"
                                << "x" << QStringList{"a", "b", "c"};
    QTest::newRow("longer delimiter") << "1 Y 2 y 3"
                                      << " y " << QStringList{"1", "2", "3"};
    // An empty delimiter leaves the text whole. QString::split() would cut it between characters
    // instead.
    QTest::newRow("empty delimiter") << "a/b"
                                     << "" << QStringList{"a/b"};
}

void tst_modConvert::splitsTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, pieces);

    QCOMPARE(fSplitText(text, delimiter), pieces);
}

void tst_modConvert::measuresValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("length");

    QTest::newRow("text") << QVariant(QStringLiteral("hello")) << 5;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
    QTest::newRow("null") << QVariant() << 0;
    // The length is that of the value's text form, so -123 counts its sign and gives 4.
    QTest::newRow("number") << QVariant(-123) << 4;
    // A map cannot be turned into text, so it measures 0, as a null value does.
    QTest::newRow("no text form") << QVariant(QVariantMap{{QStringLiteral("a"), 1}}) << 0;
}

void tst_modConvert::measuresValues()
{
    QFETCH(QVariant, value);
    QFETCH(int, length);

    QCOMPARE(fValueLength(value), length);
}

// Digits count from the first to the last one that is not zero, with zeros in between included and
// signs and separators skipped. "0.0012300" leaves 123 and gives 3, while "10,001" keeps its inner
// zeros and gives 5.
void tst_modConvert::countsSignificantDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0.00" << 0;
    QTest::newRow("grouped with decimals") << "-1,234.50" << 5;
    QTest::newRow("leading and trailing zeros") << "0.0012300" << 3;
    QTest::newRow("zeros inside count") << "10,001" << 5;
    // The last of the twenty digits is a zero at the end, so only 19 count.
    QTest::newRow("twenty digits") << "12345678901234567890" << 19;
    QTest::newRow("no digits") << "abc" << 0;
}

void tst_modConvert::countsSignificantDigits()
{
    QFETCH(QString, text);
    QFETCH(int, digits);
    QCOMPARE(ZunelCore::modConvert::fSignificantDigits(text), qsizetype(digits));
}

// Anything that is not a whole month from 1 to 12 gives January, so callers always get a usable
// month and cannot tell a wrong text from a typed 1.
void tst_modConvert::readsMonths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("month");

    QTest::newRow("empty") << "" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("thirteen") << "13" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("seven") << "7" << 7;
    QTest::newRow("leading zero") << "07" << 7;
    QTest::newRow("twelve") << "12" << 12;
    QTest::newRow("letters") << "jul" << 1;
}

void tst_modConvert::readsMonths()
{
    QFETCH(QString, text);
    QFETCH(int, month);

    QCOMPARE(fTextAsMonth(text), qint16(month));
}

// Numbers below the window are added to 2000, and two-digit numbers from the window up to 1900.
// The result is kept within 1900 to 2079. With a window of 30, 29 gives 2029 and 30 gives 1930.
void tst_modConvert::readsYears_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("year");

    QTest::newRow("5") << "5" << 30 << "2005";
    QTest::newRow("29") << "29" << 30 << "2029";
    QTest::newRow("30") << "30" << 30 << "1930";
    QTest::newRow("99") << "99" << 30 << "1999";
    // An empty text reads as 0, which is below 30, and so gives 2000.
    QTest::newRow("empty") << "" << 30 << "2000";
    // 150 is neither a short year nor inside the range, so it ends at the lower limit, as 1850
    // does.
    QTest::newRow("150") << "150" << 30 << "1900";
    QTest::newRow("1850") << "1850" << 30 << "1900";
    QTest::newRow("2100") << "2100" << 30 << "2079";
    // A negative number is below the window too, so 2000 - 5 gives 1995.
    QTest::newRow("-5") << "-5" << 30 << "1995";
    // Too large for 16 bits, so it reads as 0, as in readsTexts_data(), and gives 2000 and not the
    // upper limit of 2079.
    QTest::newRow("above 16 bits") << "32768" << 30 << "2000";
    QTest::newRow("four digits kept") << "2005" << 30 << "2005";
    QTest::newRow("window 50, 49") << "49" << 50 << "2049";
    QTest::newRow("window 50, 50") << "50" << 50 << "1950";
    // With a window of 0 not even 0 is below it, so every short year from 0 up falls in the 1900s.
    QTest::newRow("window 0") << "0" << 0 << "1900";
}

void tst_modConvert::readsYears()
{
    QFETCH(QString, text);
    QFETCH(int, window);
    QFETCH(QString, year);

    QCOMPARE(fTextAsYear(text, qint16(window)), year);
}

void tst_modConvert::formatsNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    struct Row
    {
        const char *name;
        double value;
        QString pattern;
        // Written in en_US form and translated by regional() when the rows are added; the pattern
        // is not translated, because its symbols are the same in all regions.
        const char *expected;
    };
    const QString whole = fIntegerNumberFormat();
    const QString two = fDecimalNumberFormat(2);
    const double inf = std::numeric_limits<double>::infinity();
    // Formatting rounds halves away from zero, unlike reading, which rounds them to even: 2.5
    // prints as 3 but reads as the integer 2. Rounding works on the shortest decimal form, so
    // 1.005 gives 1.01 although the stored double is slightly below it. A result that rounds to
    // zero loses its minus. A pattern without a negative section still gets one, so -1.25 gives
    // -1.3. Text around the placeholders is dropped, and a pattern without any, like NaN or an
    // infinity, gives an empty text.
    const Row rows[] = {
        {"grouped with decimals", 1234.5, two, "1,234.50"},
        {"negative", -3, two, "-3.00"},
        {"zero", 0, two, "0.00"},
        {"millions", 1234567, whole, "1,234,567"},
        {"negative millions", -1234567, whole, "-1,234,567"},
        {"below one", 0.25, whole, "0"},
        {"half away from zero", 2.5, whole, "3"},
        {"negative half away from zero", -2.5, whole, "-3"},
        {"half of typed text", 1.005, two, "1.01"},
        {"exact half", 0.125, two, "0.13"},
        {"carry into new group", 999.995, two, "1,000.00"},
        {"carry into new digit", 9.5, whole, "10"},
        {"three decimals", 0.5, fDecimalNumberFormat(3), "0.500"},
        {"rounds down", 2.4, fDecimalNumberFormat(0), "2"},
        {"negative zero", -0.0, two, "0.00"},
        {"negative rounding to zero", -0.001, two, "0.00"},
        {"denormal", 5e-324, two, "0.00"},
        {"tiny rounds up", 5e-5, fDecimalNumberFormat(4), "0.0001"},
        {"tiny rounds down", 4e-5, fDecimalNumberFormat(4), "0.0000"},
        {"no negative section", -1.25, QStringLiteral("#,##0.0"), "-1.3"},
        {"no grouping", 1234567, QStringLiteral("0"), "1234567"},
        {"literals dropped", 1234, QStringLiteral("$ (#,##0)"), "1,234"},
        {"no placeholder", 5, QStringLiteral("abc"), ""},
        {"empty pattern", 5, QString(), ""},
        {"NaN", std::nan(""), two, ""},
        {"infinity", inf, two, ""},
        {"negative infinity", -inf, two, ""},
    };
    for (const char *locale : kLocales) {
        // Set before the rows are added, because regional() translates the expected text under
        // this locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows)
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << row.value << row.pattern
                << regional(QString::fromLatin1(row.expected));
    }
}

void tst_modConvert::formatsNumbers()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));

    QCOMPARE(fFormatNumber(value, pattern), expected);
}

void tst_modConvert::formatsTheWholeRangeOfADouble()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));

    const QString largest =
        fFormatNumber(std::numeric_limits<double>::max(), fDecimalNumberFormat(2));
    // The 17 digits that identify the largest double, 17976931348623157, are followed by zeros and
    // not by the digits of its exact binary value.
    QVERIFY(largest.startsWith(QStringLiteral("179,769,313,486,231,570,000,")));
    QVERIFY(largest.endsWith(QStringLiteral(",000.00")));
    // The number has 309 digits, which make 103 groups of three and so 102 separators.
    QCOMPARE(largest.count(u','), 102);

    const QString power = fFormatNumber(-1e308, fIntegerNumberFormat());
    // 1e308 is a 1 with 308 zeros: "100" followed by 102 groups of three.
    QCOMPARE(power, QStringLiteral("-100") + QStringLiteral(",000").repeated(102));

    // What the formatter prints reads back as the same number.
    for (const double value : {1234.5, -0.75, 1e15, 123456789.125}) {
        // Three decimals are enough to write these values in full, the longest fraction being
        // .125, so nothing is lost before reading back.
        const QString text = fFormatNumber(value, fDecimalNumberFormat(3));
        QCOMPARE(fTextAsDouble(text), value);
    }
}

// After an edit, the grouping marks left in a number no longer stand before three digits, and the
// reader would take one for a decimal point. Given the text before the edit,
// fEditedGroupedNumberText() prevents this: "8,909" cut to "8,90" is 890 and not 8.9, and "4,5000"
// is 45000 and not 4.5. If the old text had no grouping, the new one is read as typed, so "8,90"
// then means 8.9.
void tst_modConvert::editedGroupedNumbersReadByTheirDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<double>("value");

    struct Row
    {
        const char *name;
        const char *grouped; // en_US form; es_ES swaps the symbols
        const char *edited;
        double value;
    };
    const Row rows[] = {
        {"digit deleted", "8,909", "8,90", 890},
        {"digit added", "4,500", "4,5000", 45000},
        {"two groups", "1,234,567", "1,234,56", 123456},
        {"with decimals", "1,234.50", "1,34.50", 134.5},
        {"unchanged", "8,909", "8,909", 8909},
        {"grouping mark deleted", "8,909", "8909", 8909},
        {"other symbols: read as written", "8,909", "8.90", 8.9},
        {"nothing grouped before: read as written", "", "8,90", 8.9},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << regional(QString::fromLatin1(row.grouped))
                << regional(QString::fromLatin1(row.edited)) << row.value;
        }
    }
}

void tst_modConvert::editedGroupedNumbersReadByTheirDigits()
{
    QFETCH(QString, locale);
    // Within this function the fetched text hides the grouped() helper defined at the top of the
    // file.
    QFETCH(QString, grouped);
    QFETCH(QString, edited);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));

    // The function under test returns a text, not a number, so its effect is judged by what
    // fTextAsDouble() makes of it.
    QCOMPARE(ZunelCore::modConvert::fTextAsDouble(ZunelCore::modConvert::fEditedGroupedNumberText(grouped, edited)),
             value);
}

void tst_modConvert::countsTheDigitsADoubleMustHold_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("exceeds");

    struct Row
    {
        const char *name;
        const char *text; // en_US form; es_ES swaps the symbols
        // Counted even when the text is not a number: "1234567890..1234567891" has 20.
        int digits;
        // True from 16 digits on, since a double is sure to keep only 15 decimal digits. A text
        // that is not a number never exceeds, however many digits it has.
        bool exceeds;
    };
    const Row rows[] = {
        {"empty", "", 0, false},
        {"zero", "0.00", 0, false},
        {"leading and trailing zeros", "0,012.300", 3, false},
        {"fifteen digits", "123,456,789,012,345", 15, false},
        {"fifteen digits and zeros", "1234567890123450000.00", 15, false},
        {"fifteen digits of decimals", "-0.000123456789012345", 15, false},
        {"sixteen digits", "1234567890123456", 16, true},
        {"eighteen digits", "123456789012345678", 18, true},
        {"twenty digits grouped", "12,345,678,901,234,567,890.00", 19, true},
        {"digits that read as no number", "1234567890..1234567891", 20, false},
        {"letters among digits", "1234567890abc1234567891", 20, false},
    };
    for (const char *locale : kLocales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            QTest::addRow("%s: %s", locale, row.name) << QString::fromLatin1(locale)
                                                      << regional(QString::fromLatin1(row.text))
                                                      << row.digits << row.exceeds;
        }
    }
}

void tst_modConvert::countsTheDigitsADoubleMustHold()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(bool, exceeds);
    QLocale::setDefault(QLocale(locale));

    // The braces pass a list of pieces that count as one text. Zeros at the end of a piece stay
    // undecided until a later piece brings another digit: "1234567890" alone has 9, but followed
    // by "123456" its zero is an inner one and the total is 16.
    QCOMPARE(fSignificantDigits({text}), qsizetype(digits));
    // Cut anywhere, the pieces count as the whole.
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
        QCOMPARE(fSignificantDigits({QStringView(text).first(cut), QStringView(text).sliced(cut)}),
                 qsizetype(digits));
    QCOMPARE(fTextExceedsDoubleDigits(text), exceeds);
    // A text that does not exceed comes back from a double with all its digits.
    if (fTextIsNumeric(text) && !exceeds) {
        const double value = fTextAsDouble(text);
        // The pattern has no grouping and more decimals than the 18 that "-0.000123456789012345"
        // needs, so no digit is rounded away. The zeros it pads at the end do not count.
        const QString again = fFormatNumber(value, QStringLiteral("0.0000000000000000000000"));
        QCOMPARE(fSignificantDigits({again}), qsizetype(digits));
    }
}

// No application object is needed, as the conversions rely only on QLocale. The moc output follows
// because the test class is defined in this source file.
QTEST_APPLESS_MAIN(tst_modConvert)
#include "tst_modconvert.moc"
