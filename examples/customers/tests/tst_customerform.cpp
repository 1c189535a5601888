#include "ConstituentTextBox.h"
#include "CustomerDatabase.h"
#include "CustomerForm.h"
#include "KMText.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A connection of its own, as another program would read the file.
class Reader
{
public:
    explicit Reader(const QString &path)
    {
        QString error;
        opened = CustomerDatabase::open(path, kName, &error);
        if (!opened)
            qWarning() << error;
    }
    ~Reader()
    {
        if (opened)
            QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }

    QSqlQuery query(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        if (!query.exec(sql))
            qWarning() << sql << "failed";
        return query;
    }

    bool opened = false;

private:
    inline static const QString kName = QStringLiteral("reader");
};

// The form on its own connection, shown and active.
struct ShownForm
{
    explicit ShownForm(const QString &path)
    {
        opened = CustomerDatabase::open(path, kConnection, nullptr);
        if (opened) {
            form = std::make_unique<CustomerForm>(kConnection);
            form->show();
            QApplication::setActiveWindow(form.get());
        }
    }
    ~ShownForm()
    {
        form.reset();
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    bool active() const { return opened && QTest::qWaitForWindowActive(form.get()); }

    // Enters a field as a user does, which selects its text.
    static void enter(KMTextBox::KMText *field)
    {
        field->window()->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }

    inline static const QString kConnection = QStringLiteral("form");
    bool opened = false;
    std::unique_ptr<CustomerForm> form;
};

} // namespace

class tst_CustomerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void showsAndWritesBackACustomer_data();
    void showsAndWritesBackACustomer();
    void addsANewCustomer();
};

void tst_CustomerForm::showsAndWritesBackACustomer_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("typed");

    QTest::newRow("es_ES") << "es_ES"
                           << "1.234,50"
                           << "99,25";
    QTest::newRow("en_US") << "en_US"
                           << "1,234.50"
                           << "99.25";
}

void tst_CustomerForm::showsAndWritesBackACustomer()
{
    QFETCH(QString, locale);
    QFETCH(QString, display);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clientes.sqlite"));
    {
        Reader seed(path);
        QVERIFY(seed.opened);
        seed.query(QStringLiteral("INSERT INTO customers (name, tax_id, birth_date, credit_limit, "
                                  "notes) VALUES ('Ana Pérez', '12345678Z', '1980-05-17', 1234.5, "
                                  "'Paga \"al contado\"')"));
    }

    {
        ShownForm shown(path);
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        QCOMPARE(form.nameField()->Text(), QStringLiteral("Ana Pérez"));
        QCOMPARE(form.taxIdField()->Text(), QStringLiteral("12345678Z"));
        QCOMPARE(form.birthDateField()->Text(), QStringLiteral("17/05/1980"));
        QCOMPARE(form.creditLimitField()->Text(), display);
        QCOMPARE(form.notesField()->Text(), QStringLiteral("Paga \"al contado\""));

        ShownForm::enter(form.creditLimitField());
        QTest::keyClicks(form.creditLimitField()->textBox(), typed);
        QTest::keyClick(form.creditLimitField()->textBox(), Qt::Key_Tab);
        // Leaving the field has put the number into the model.
        const int column = form.model()->fieldIndex(QStringLiteral("credit_limit"));
        QCOMPARE(form.model()->data(form.model()->index(0, column)), QVariant(99.25));
        QCOMPARE(form.creditLimitField()->Text(), typed);
        QVERIFY(form.save());
    }

    Reader reader(path);
    QSqlQuery stored = reader.query(QStringLiteral(
        "SELECT credit_limit, typeof(credit_limit), birth_date, name FROM customers"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0), QVariant(99.25));
    QCOMPARE(stored.value(1).toString(), QStringLiteral("real"));
    QCOMPARE(stored.value(2).toString(), QStringLiteral("1980-05-17"));
    QCOMPARE(stored.value(3).toString(), QStringLiteral("Ana Pérez"));
    QVERIFY(!stored.next());
}

void tst_CustomerForm::addsANewCustomer()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nueva/clientes.sqlite"));
    {
        ShownForm shown(path); // an empty file starts with a new customer
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        ShownForm::enter(form.nameField());
        QTest::keyClicks(form.nameField()->textBox(), QStringLiteral("Luis Gil"));
        ShownForm::enter(form.birthDateField());
        QTest::keyClicks(form.birthDateField()->textBox(), QStringLiteral("5/3/05"));
        ShownForm::enter(form.creditLimitField());
        QCOMPARE(form.birthDateField()->Text(), QStringLiteral("05/03/2005"));
        QTest::keyClicks(form.creditLimitField()->textBox(), QStringLiteral("1000"));
        QVERIFY(form.save()); // without leaving the last field
        QCOMPARE(form.creditLimitField()->Text(), QStringLiteral("1.000,00"));
    }

    Reader reader(path);
    QSqlQuery stored =
        reader.query(QStringLiteral("SELECT name, birth_date, credit_limit, notes FROM customers"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QStringLiteral("Luis Gil"));
    QCOMPARE(stored.value(1).toString(), QStringLiteral("2005-03-05"));
    QCOMPARE(stored.value(2), QVariant(1000.0));
    QCOMPARE(stored.value(3).toString(), QString());
}

QTEST_MAIN(tst_CustomerForm)
#include "tst_customerform.moc"
