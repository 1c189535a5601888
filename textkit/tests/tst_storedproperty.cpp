// The check every control's table of stored properties passes when it
// compiles: a table it refuses would store two values under one bag key, or
// read a row nobody can apply.

#include "StoredProperty.h"

#include <QTest>

#include <array>
#include <vector>

using TextKit::BagForm;
using TextKit::StoredProperty;
using TextKit::TextControl;

namespace {

QVariant noValue(const TextControl &)
{
    return {};
}

void applyNothing(TextControl &, const QVariant &) {}

constexpr StoredProperty kOwn{u"ZOwn", BagForm::Bool, false, -1, noValue, nullptr, applyNothing};

// A row that claims to be a shared one it is not.
constexpr StoredProperty forged(std::u16string_view key, qint8 index, BagForm form)
{
    StoredProperty row{key, form};
    row.shared = index;
    return row;
}

using Table = std::vector<StoredProperty>;

} // namespace

Q_DECLARE_METATYPE(Table)

class tst_StoredProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablesAreCheckedAsTheBagReadsThem_data();
    void tablesAreCheckedAsTheBagReadsThem();
};

// What a control's table does where it is defined.
static_assert(TextKit::isValidStoredTable(std::array{TextKit::sharedProperty(u"Text"), kOwn}));

void tst_StoredProperty::tablesAreCheckedAsTheBagReadsThem_data()
{
    using TextKit::sharedProperty;
    QTest::addColumn<Table>("table");
    QTest::addColumn<bool>("valid");

    QTest::newRow("shared rows and an own one")
        << Table{sharedProperty(u"BackColor"), kOwn, sharedProperty(u"Text")} << true;
    QTest::newRow("empty") << Table{} << true;
    QTest::newRow("one key twice")
        << Table{sharedProperty(u"Text"), sharedProperty(u"Text")} << false;
    QTest::newRow("keys that differ in letter case only")
        << Table{kOwn,
                 StoredProperty{u"zown", BagForm::Bool, 0, -1, noValue, nullptr, applyNothing}}
        << false;
    QTest::newRow("own row that cannot be applied")
        << Table{StoredProperty{u"ZOwn", BagForm::Bool, 0, -1, noValue}} << false;
    QTest::newRow("own row without a value to write")
        << Table{StoredProperty{u"ZOwn", BagForm::Bool, 0, -1, nullptr, nullptr, applyNothing}}
        << false;
    QTest::newRow("no key") << Table{StoredProperty{u"", BagForm::Bool, 0, -1, noValue, nullptr,
                                                    applyNothing}}
                            << false;
    QTest::newRow("shared index of another key")
        << Table{forged(u"ForeColor", 0, BagForm::Color)} << false;
    QTest::newRow("shared index past the shared rows")
        << Table{forged(u"ZOwn", 14, BagForm::Bool)} << false;
    QTest::newRow("shared row of another form")
        << Table{forged(u"Text", 10, BagForm::Int32)} << false;
}

void tst_StoredProperty::tablesAreCheckedAsTheBagReadsThem()
{
    QFETCH(Table, table);
    QFETCH(bool, valid);
    QCOMPARE(TextKit::isValidStoredTable(table), valid);
}

QTEST_APPLESS_MAIN(tst_StoredProperty)
#include "tst_storedproperty.moc"
