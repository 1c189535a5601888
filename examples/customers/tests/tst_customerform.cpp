/*
 * Drives a CustomerForm on a SQLite file with simulated keys and clicks, then reads that file back
 * to see what was really stored. The tests share one pattern: fill a file in a temporary folder
 * where customers are needed, work on the form in an inner block, then query the file from outside
 * it. The blocks matter, because their end destroys the form and closes its connection before the
 * check opens another. Message boxes would hold up a test, so their answer is set up before the
 * action that opens them. Tests with a _data slot run once for each row that it lists.
 */
#include "CustomerDatabase.h"
#include "CustomerForm.h"
#include "KMText.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A connection of its own, as another program would read the file.
class Reader
{
public:
    // The connection name is fixed, so one Reader must be gone before the next is made; the
    // seeding ones therefore live in a block or function of their own.
    explicit Reader(const QString &path)
    {
        QString error;
        opened = CustomerDatabase::open(path, kName, &error);
        if (!opened)
            qWarning() << error;
    }
    ~Reader()
    {
        // The handle used to close is a temporary that ends with its statement. Qt warns when
        // removeDatabase() finds a connection still in use, so a query taken from a Reader must be
        // destroyed first, as it is when declared after it.
        if (opened)
            QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }

    QSqlQuery query(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        // A statement that fails is logged and its query still returned; the caller notices
        // because next() then gives false.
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
    // When the file does not open, form stays null, so a test has to check active() before it uses
    // the form.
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
        // The form's model works on this connection, so the form goes first; left to the member's
        // own destruction, it would outlive the connection.
        form.reset();
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // The test of opened comes first and keeps a null form from being waited for.
    bool active() const { return opened && QTest::qWaitForWindowActive(form.get()); }

    // Enters a field as a user does, which selects its text.
    static void enter(KMTextBox::KMText *field)
    {
        // Qt sends no focus event to a widget that already has the focus. Taking it to the window
        // first makes the field's entry a real one, and also leaves the field edited before.
        field->window()->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }

    inline static const QString kConnection = QStringLiteral("form");
    bool opened = false;
    std::unique_ptr<CustomerForm> form;
};

// Answers the next message box that opens with `answer`, as a user would,
// and keeps what it said.
class MessageBoxAnswer
{
public:
    // Build this before the action that opens the box: a modal box run with exec() returns to its
    // caller only once closed, and the timer fires in the box's own event loop meanwhile.
    explicit MessageBoxAnswer(QMessageBox::StandardButton answer)
    {
        // The sender is a member, so the connection ends with this object and the captured pointer
        // cannot outlast it.
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopping first means a second box is left unanswered. The text is copied before the
            // click, since the box may be gone afterwards.
            m_poll.stop();
            text = box->text();
            box->button(answer)->click();
        });
        m_poll.start(10);
    }

    QString text; // empty while no box has shown

private:
    QTimer m_poll;
};

// Two customers on file, for moving between them.
void seedTwoCustomers(const QString &path)
{
    Reader seed(path);
    QVERIFY(seed.opened);
    // Ana goes first into a new file, so she is the customer shown at the start and the row later
    // read as id 1. Luis has no birth date.
    seed.query(QStringLiteral("INSERT INTO customers (name, birth_date, credit_limit) VALUES "
                              "('Ana Pérez', '1980-05-17', 1234.5), ('Luis Gil', NULL, 20)"));
}

void click(const CustomerForm &form, const char *button)
{
    // Buttons are found by object name, so renaming one in the form breaks the tests that click
    // it; the failure message gives the name.
    auto *found = form.findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

QString statusOf(const CustomerForm &form)
{
    return form.findChild<QLabel *>(QStringLiteral("status"))->text();
}

} // namespace

class tst_CustomerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test and data row, because the expected texts are Spanish, such as
    // "1.000,00" for 1000. cleanup() then returns to the C locale.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void showsAndWritesBackACustomer_data();
    void showsAndWritesBackACustomer();
    void addsANewCustomer();
    void anEmptyNewCustomerIsDropped_data();
    void anEmptyNewCustomerIsDropped();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void aBirthDateThatIsNoDateIsRefused_data();
    void aBirthDateThatIsNoDateIsRefused();
    void aCreditLimitThatIsNoAmountIsRefused();
};

void tst_CustomerForm::showsAndWritesBackACustomer_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("typed");

    // Both rows start from the stored 1234.5 and type 99.25; only the separators differ.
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
    // Replaces the locale set by init(), and has to come before the form is made so that its
    // fields show the row's format.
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
        // The date is expected day first under en_US too; of these fields only the amount follows
        // the locale.
        QCOMPARE(form.birthDateField()->Text(), QStringLiteral("17/05/1980"));
        QCOMPARE(form.creditLimitField()->Text(), display);
        QCOMPARE(form.notesField()->Text(), QStringLiteral("Paga \"al contado\""));

        ShownForm::enter(form.creditLimitField());
        // Entering the field selected its text, so the keys replace "1.234,50" instead of adding
        // to it.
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
    // typeof() names SQLite's storage class: "real" shows that a number was stored, not the typed
    // text "99,25".
    QCOMPARE(stored.value(1).toString(), QStringLiteral("real"));
    QCOMPARE(stored.value(2).toString(), QStringLiteral("1980-05-17"));
    QCOMPARE(stored.value(3).toString(), QStringLiteral("Ana Pérez"));
    // A second row would mean that saving had inserted a customer instead of updating this one.
    QVERIFY(!stored.next());
}

void tst_CustomerForm::addsANewCustomer()
{
    QTemporaryDir folder;
    // The folder "nueva" does not exist yet, so opening the database has to create it as well.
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
        // Moving on to the credit limit completed the date: "5/3/05" is day 5, month 3, year 2005,
        // stored below as 2005-03-05.
        QCOMPARE(form.birthDateField()->Text(), QStringLiteral("05/03/2005"));
        QTest::keyClicks(form.creditLimitField()->textBox(), QStringLiteral("1000"));
        QVERIFY(form.save()); // without leaving the last field
        // Saving also formats the field that still has the focus, from "1000" to "1.000,00".
        QCOMPARE(form.creditLimitField()->Text(), QStringLiteral("1.000,00"));
    }

    Reader reader(path);
    QSqlQuery stored =
        reader.query(QStringLiteral("SELECT name, birth_date, credit_limit, notes FROM customers"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QStringLiteral("Luis Gil"));
    QCOMPARE(stored.value(1).toString(), QStringLiteral("2005-03-05"));
    QCOMPARE(stored.value(2), QVariant(1000.0));
    // toString() gives an empty text for NULL and for '' alike, so this does not tell which one is
    // stored.
    QCOMPARE(stored.value(3).toString(), QString());
}

void tst_CustomerForm::anEmptyNewCustomerIsDropped_data()
{
    QTest::addColumn<QStringList>("clicks");

    const auto clicks = [](std::initializer_list<const char *> buttons) {
        QStringList names;
        for (const char *button : buttons)
            names << QString::fromLatin1(button);
        return names;
    };
    // Three ways to abandon the empty customer: moving away from it, saving while it is shown, and
    // adding another on top of it.
    QTest::newRow("new, previous, save") << clicks({"add", "previous", "save"});
    QTest::newRow("new, save") << clicks({"add", "save"});
    QTest::newRow("new twice, save") << clicks({"add", "add", "save"});
}

void tst_CustomerForm::anEmptyNewCustomerIsDropped()
{
    QFETCH(QStringList, clicks);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clientes.sqlite"));
    seedTwoCustomers(path);
    {
        ShownForm shown(path);
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        for (const QString &button : std::as_const(clicks))
            click(form, button.toLatin1().constData());
        QCOMPARE(statusOf(form), QStringLiteral("Guardado."));
        QCOMPARE(form.model()->rowCount(), 2);

        // Later saves of real changes go through.
        ShownForm::enter(form.nameField());
        // Which customer is shown here depends on the clicks, so the check below counts names
        // instead of reading a fixed id.
        QTest::keyClicks(form.nameField()->textBox(), QStringLiteral("Eva Sanz"));
        click(form, "save");
        QCOMPARE(statusOf(form), QStringLiteral("Guardado."));
        QVERIFY(!form.hasUnsavedChanges());
    }

    Reader reader(path);
    // count() skips NULL. A matching name gives 1 OR NULL, which is 1, and another gives 0 OR
    // NULL, which is NULL; so "Eva Sanz" and one other name count as 1.
    QSqlQuery stored = reader.query(QStringLiteral("SELECT count(*), count(name = 'Eva Sanz' OR "
                                                   "NULL) FROM customers"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toInt(), 2);
    QCOMPARE(stored.value(1).toInt(), 1);
}

void tst_CustomerForm::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<double>("stored");

    // No box is expected here. If one did appear, Cancel would keep the form open and the row
    // would fail on that too.
    QTest::newRow("only looked at") << "" << int(QMessageBox::Cancel) << false << true << 1234.5;
    QTest::newRow("saved") << "500" << int(QMessageBox::Save) << true << true << 500.0;
    QTest::newRow("discarded") << "500" << int(QMessageBox::Discard) << true << true << 1234.5;
    QTest::newRow("cancelled") << "500" << int(QMessageBox::Cancel) << true << false << 1234.5;
}

void tst_CustomerForm::closingAsksAboutUnsavedChanges()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(double, stored);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clientes.sqlite"));
    seedTwoCustomers(path);
    {
        ShownForm shown(path);
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        if (!typed.isEmpty()) {
            ShownForm::enter(form.creditLimitField());
            QTest::keyClicks(form.creditLimitField()->textBox(), typed);
        }
        // Going to Luis and back puts a typed amount into the model but not into the file. With
        // nothing typed, the same trip must not count as a change, so the status stays empty.
        click(form, "next");
        click(form, "previous");
        QCOMPARE(statusOf(form).isEmpty(), typed.isEmpty());

        MessageBoxAnswer user{QMessageBox::StandardButton(answer)};
        form.close();
        QCOMPARE(!user.text.isEmpty(), asked);
        // Closing merely hides the form, which ShownForm still owns, so it can be asked
        // afterwards.
        QCOMPARE(form.isVisible(), !closed);
    }

    Reader reader(path);
    QSqlQuery row = reader.query(QStringLiteral("SELECT credit_limit FROM customers WHERE id = 1"));
    QVERIFY(row.next());
    // In the cancelled row the form is destroyed with its change unsaved, so the file still holds
    // 1234.5.
    QCOMPARE(row.value(0).toDouble(), stored);
}

void tst_CustomerForm::aBirthDateThatIsNoDateIsRefused_data()
{
    QTest::addColumn<QString>("button");

    // Each button would save or leave the customer, so each has to be stopped by the bad date.
    QTest::newRow("save") << "save";
    QTest::newRow("next") << "next";
    QTest::newRow("new") << "add";
}

void tst_CustomerForm::aBirthDateThatIsNoDateIsRefused()
{
    QFETCH(QString, button);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clientes.sqlite"));
    seedTwoCustomers(path);
    {
        ShownForm shown(path);
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        ShownForm::enter(form.birthDateField());
        QTest::keyClicks(form.birthDateField()->textBox(), QStringLiteral("29/2/2023"));
        QTest::keyClick(form.birthDateField()->textBox(), Qt::Key_Tab);
        // 2023 is no leap year, so 29/2 does not exist and the field falls back to 01/01/1980. The
        // shown text alone cannot tell this from a real 1 January 1980, which is why the test goes
        // on to type that day.
        QCOMPARE(form.birthDateField()->Text(), QStringLiteral("01/01/1980"));

        {
            MessageBoxAnswer user(QMessageBox::Ok);
            click(form, button.toLatin1().constData());
            QVERIFY2(user.text.contains(QStringLiteral("no es una fecha válida")),
                     qPrintable(user.text));
        }
        // Still the two seeded customers, also when the button was "add": the refusal comes before
        // a row is appended.
        QCOMPARE(form.model()->rowCount(), 2);
        QCOMPARE(form.nameField()->Text(), QStringLiteral("Ana Pérez")); // still on it
        // The field keeps the focus for when the form is active again.
        QCOMPARE(form.focusWidget(), form.birthDateField()->textBox());
        QApplication::setActiveWindow(&form);

        // The same day typed for real is a date like any other.
        QTest::keyClicks(form.birthDateField()->textBox(), QStringLiteral("1/1/1980"));
        click(form, "save");
        QCOMPARE(statusOf(form), QStringLiteral("Guardado."));
    }

    Reader reader(path);
    QSqlQuery row = reader.query(QStringLiteral("SELECT birth_date FROM customers WHERE id = 1"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("1980-01-01"));
}

void tst_CustomerForm::aCreditLimitThatIsNoAmountIsRefused()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clientes.sqlite"));
    seedTwoCustomers(path);
    {
        ShownForm shown(path);
        QVERIFY(shown.active());
        CustomerForm &form = *shown.form;
        // More digits than an amount holds, pasted over the one shown.
        QGuiApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
        // Without a working clipboard the paste below would prove nothing, so the test is skipped.
        if (QGuiApplication::clipboard()->text() != QStringLiteral("12345678901234567890"))
            QSKIP("This platform keeps no clipboard text");
        ShownForm::enter(form.creditLimitField());
        QTest::keyClick(form.creditLimitField()->textBox(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form.creditLimitField()->textBox(), Qt::Key_Tab);
        // Unlike the impossible date, the pasted digits stay in view after the field is left.
        QCOMPARE(form.creditLimitField()->Text(), QStringLiteral("12345678901234567890"));
        {
            MessageBoxAnswer user(QMessageBox::Ok);
            click(form, "save");
            QVERIFY2(user.text.contains(QStringLiteral("no es un importe válido")),
                     qPrintable(user.text));
        }
        // The refused amount is still shown but does not count as a change waiting to be saved.
        QVERIFY(!form.hasUnsavedChanges());
        QCOMPARE(form.focusWidget(), form.creditLimitField()->textBox());
    }

    Reader reader(path);
    QSqlQuery row = reader.query(QStringLiteral("SELECT credit_limit FROM customers WHERE id = 1"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0), QVariant(1234.5));
}

// QTEST_MAIN supplies main() with the QApplication that widgets need. The Q_OBJECT class is
// declared in a .cpp, so its moc output must be included after it or linking fails.
QTEST_MAIN(tst_CustomerForm)
#include "tst_customerform.moc"
