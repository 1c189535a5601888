/*
 * Checks the two StoredValue functions that stand between the value of a field and the value a
 * database model holds. isSame() tells whether both mean the same although their types may differ,
 * and inStoredForm() turns the field's value into the type of the stored one. The stored argument
 * matters for its type as much as for its value: a typed null still tells the form to write, while
 * an empty QVariant tells nothing. Both tests are tables that call one function per row.
 */
#include "StoredValue_p.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace ControlKit;

namespace {

// A NULL of a column, as Qt SQL hands it: a null value of the column's type.
template<typename T>
QVariant nullOf()
{
    // A QVariant built from a type alone is null but still knows that type, unlike QVariant(),
    // which has none. inStoredForm() can only pick the right form for an empty column because of
    // this.
    return QVariant(QMetaType::fromType<T>());
}

} // namespace

class tst_StoredValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesInTheModelsForm_data();
    void comparesInTheModelsForm();
    void writesInTheModelsForm_data();
    void writesInTheModelsForm();
};

// Each row gives a field's value, the model's value and whether they count as equal. The types
// often differ on purpose, since the same date may be stored as text, as a date or as a date and
// time.
void tst_StoredValue::comparesInTheModelsForm_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("same");

    const QDate day(1980, 5, 17);
    QTest::newRow("date, ISO text") << QVariant(day) << QVariant(QStringLiteral("1980-05-17")) << true;
    QTest::newRow("date, other ISO text") << QVariant(day) << QVariant(QStringLiteral("1980-05-18"))
                                          << false;
    // Against a date only the day counts, so the time of 10:00 in the stored text is ignored.
    QTest::newRow("date, ISO date and time")
        << QVariant(day) << QVariant(QStringLiteral("1980-05-17T10:00:00")) << true;
    QTest::newRow("date, date") << QVariant(day) << QVariant(day) << true;
    QTest::newRow("date, date and time")
        << QVariant(day) << QVariant(QDateTime(day, QTime(10, 0))) << true;
    // Only ISO text is read as a date. 17/05/1980 names the same day to a reader, but it has to
    // count as different.
    QTest::newRow("date, a text that is no date")
        << QVariant(day) << QVariant(QStringLiteral("17/05/1980")) << false;
    QTest::newRow("number, REAL") << QVariant(1234.5) << QVariant(1234.5) << true;
    QTest::newRow("number, INTEGER") << QVariant(7.0) << QVariant(qlonglong(7)) << true;
    QTest::newRow("number, other REAL") << QVariant(1234.5) << QVariant(1234.57) << false;
    QTest::newRow("number, number text") << QVariant(1234.5) << QVariant(QStringLiteral("1234.5"))
                                         << true;
    // A failed conversion to a number gives 0, so comparing without checking for failure would
    // call "abc" equal to 0.0.
    QTest::newRow("number, a text that is no number")
        << QVariant(0.0) << QVariant(QStringLiteral("abc")) << false;
    QTest::newRow("whole number, REAL") << QVariant(7) << QVariant(7.0) << true;
    // The rows from here on treat an empty variant, a typed null and an empty text as the same
    // nothing. Zero is a value, so 0.0 differs from all of them.
    QTest::newRow("empty, NULL of TEXT") << QVariant() << nullOf<QString>() << true;
    QTest::newRow("empty, NULL of REAL") << QVariant() << nullOf<double>() << true;
    QTest::newRow("empty text, NULL") << QVariant(QString()) << QVariant() << true;
    QTest::newRow("empty text, empty text") << QVariant(QString()) << QVariant(QString()) << true;
    QTest::newRow("empty, a value") << QVariant() << QVariant(0.0) << false;
    QTest::newRow("a value, NULL") << QVariant(0.0) << nullOf<double>() << false;
    QTest::newRow("text, text") << QVariant(QStringLiteral("Ana")) << QVariant(QStringLiteral("Ana"))
                                << true;
    QTest::newRow("text, other case") << QVariant(QStringLiteral("Ana"))
                                      << QVariant(QStringLiteral("ana")) << false;
}

void tst_StoredValue::comparesInTheModelsForm()
{
    QFETCH(QVariant, field);
    QFETCH(QVariant, stored);
    QFETCH(bool, same);
    QCOMPARE(StoredValue::isSame(field, stored), same);
}

// The stored column shows the form to follow, and its old value matters only where part of it is
// kept, as with the time of day.
void tst_StoredValue::writesInTheModelsForm_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("written");

    const QDate day(2005, 3, 5);
    QTest::newRow("date into TEXT") << QVariant(day) << QVariant(QStringLiteral("1980-05-17"))
                                    << QVariant(QStringLiteral("2005-03-05"));
    QTest::newRow("date into NULL of TEXT")
        << QVariant(day) << nullOf<QString>() << QVariant(QStringLiteral("2005-03-05"));
    QTest::newRow("date into a date") << QVariant(day) << QVariant(QDate(1980, 5, 17))
                                      << QVariant(day);
    // Only the day changes: 1980-05-17 10:30 becomes 2005-03-05 10:30.
    QTest::newRow("date into a date and time keeps the time")
        << QVariant(day) << QVariant(QDateTime(QDate(1980, 5, 17), QTime(10, 30)))
        << QVariant(QDateTime(day, QTime(10, 30)));
    // An empty variant has no type to follow, so the date passes through unchanged.
    QTest::newRow("date into an unknown form") << QVariant(day) << QVariant() << QVariant(day);
    QTest::newRow("number into REAL") << QVariant(99.5) << QVariant(1234.5) << QVariant(99.5);
    QTest::newRow("whole number into INTEGER")
        << QVariant(12.0) << nullOf<qlonglong>() << QVariant(qlonglong(12));
    // 12.0 fits an integer exactly and is converted in the row above. 12.5 would lose its half, so
    // it keeps its own type.
    QTest::newRow("fraction into INTEGER stays a double")
        << QVariant(12.5) << QVariant(qlonglong(7)) << QVariant(12.5);
    QTest::newRow("month into REAL") << QVariant(7) << nullOf<double>() << QVariant(7.0);
    QTest::newRow("number into TEXT") << QVariant(1234.5) << QVariant(QStringLiteral("1"))
                                      << QVariant(QStringLiteral("1234.5"));
    QTest::newRow("empty into TEXT is NULL")
        << QVariant() << QVariant(QStringLiteral("Ana")) << nullOf<QString>();
    // The null takes its type from the stored 1.0 and not from the field's empty text.
    QTest::newRow("empty text into REAL is NULL")
        << QVariant(QString()) << QVariant(1.0) << nullOf<double>();
    QTest::newRow("text into TEXT") << QVariant(QStringLiteral("Luis"))
                                    << QVariant(QStringLiteral("Ana"))
                                    << QVariant(QStringLiteral("Luis"));
}

void tst_StoredValue::writesInTheModelsForm()
{
    QFETCH(QVariant, field);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, written);
    const QVariant result = StoredValue::inStoredForm(field, stored);
    // QVariant compares numbers across types, so 7 and 7.0 would pass as equal below. The type is
    // therefore checked on its own, and so is null, which could pass for an empty text.
    QCOMPARE(result.metaType(), written.metaType());
    QCOMPARE(result.isNull(), written.isNull());
    QCOMPARE(result, written);
}

// These conversions need neither a GUI nor an event loop, so no application object is created.
QTEST_APPLESS_MAIN(tst_StoredValue)
#include "tst_storedvalue.moc"
