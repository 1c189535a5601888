// FieldDelegate on a real SQLite file through QSqlTableModel and
// QDataWidgetMapper, with the three text controls shown and driven by keys,
// under both submit policies and both regions.

#include "FieldDelegate.h"
#include "KMText.h"
#include "QVText.h"
#include "QVTextArea.h"
#include "RegionalText.h"
#include "UserInput.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataWidgetMapper>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using KMTextBox::KMText;
using QVTextBox::QVText;
using QVTextMultiline::QVTextArea;

namespace {

// A name of its own lets the helpers fetch the connection without keeping a copy of it. Only one
// BoundForm may exist at a time, since each adds and removes this same name.
const QString kConnection = QStringLiteral("fielddelegate");

// The columns bound, in tab order, with the control each one is bound to.
enum Column
{
    // Starts at 1 because column 0 is the id, which no control shows. The values are used as
    // column numbers in the model and in SELECT *, so they must follow the order of the CREATE
    // TABLE statement.
    Born = 1,   // TEXT dates, a KMText date field
    Paid,       // TEXT dates, a QVText date field
    Credit,     // REAL, a KMText currency field of two decimals
    Visits,     // INTEGER, a QVText long field
    Name,       // TEXT, a KMText text field
    Notes,      // TEXT, a QVTextArea
};

// Row 0 holds a value in every column, row 1 NULLs, row 2 a REAL with more
// decimals than its field shows.
const char *const kTable[] = {
    "CREATE TABLE people (id INTEGER PRIMARY KEY, born TEXT, paid TEXT, credit REAL, "
    "visits INTEGER, name TEXT, notes TEXT)",
    "INSERT INTO people VALUES (1, '1980-05-17', '2005-12-25', 1234.5, 7, 'Ana', "
    "'dijo \"hola\"')",
    "INSERT INTO people (id) VALUES (2)",
    "INSERT INTO people (id, credit) VALUES (3, 1234.567)",
};

// A digest of the whole file, so a change to any row or column shows. It is empty when the file
// cannot be opened, which is why a test should check that its first digest is not.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The table on a file, a mapper with FieldDelegate over it, and the
// controls in a shown window, then a line edit the focus ends in.
struct BoundForm
{
    // Builds from the bottom up: the database file, the model on it, the controls, and then the
    // mapper that ties them together. A constructor cannot stop the test, so failures are gathered
    // in `opened` for the test to check.
    BoundForm(QDataWidgetMapper::SubmitPolicy policy)
    {
        path = folder.filePath(QStringLiteral("people.sqlite"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        opened = db.open();
        // After the first failure the remaining statements are skipped and `opened` stays false.
        for (const char *sql : kTable)
            opened = opened && QSqlQuery(db).exec(QString::fromLatin1(sql));

        model = new QSqlTableModel(&window, db);
        model->setTable(QStringLiteral("people"));
        // AutoSubmit hands each field to the table at once.
        model->setEditStrategy(policy == QDataWidgetMapper::AutoSubmit
                                   ? QSqlTableModel::OnFieldChange
                                   : QSqlTableModel::OnManualSubmit);
        // Sorted by id, so that row n of the model is the record with id n + 1.
        model->setSort(0, Qt::AscendingOrder);
        opened = opened && model->select();

        auto *layout = new QVBoxLayout(&window);
        // Tab follows the order in which the widgets are created, so the fields are created in the
        // order of Column and `end` comes after them.
        born = addTypedBox<KMText>(layout, KMText::qvDate);
        paid = addTypedBox<QVText>(layout, QVText::qvDate);
        credit = addTypedBox<KMText>(layout, KMText::qvCurrency);
        // Two decimals make the 1234.567 of row 2 differ from what its field shows, the case in
        // which a careless write back would lose digits.
        credit->setZDecimalPlaces(2);
        visits = addTypedBox<QVText>(layout, QVText::qvLong);
        name = addTypedBox<KMText>(layout, KMText::qvString);
        notes = new QVTextArea(&window);
        notes->initProperties();
        layout->addWidget(notes);
        // Not mapped to any column: it gives the focus somewhere to go, so that the last field is
        // left as well.
        end = new QLineEdit(&window);
        layout->addWidget(end);

        mapper = new QDataWidgetMapper(&window);
        mapper->setSubmitPolicy(policy);
        mapper->setModel(model);
        // A mapper does not take ownership of its delegate, so the delegate is made its child.
        mapper->setItemDelegate(new ControlKit::FieldDelegate(mapper));
        // In the order of Column, so that column Born (1) finds its control at index 0.
        const QList<QWidget *> fields = {born, paid, credit, visits, name, notes};
        for (int column = Born; column <= Notes; ++column)
            mapper->addMapping(fields[column - 1], column);
        window.show();
        // Keyboard focus needs an active window.
        QApplication::setActiveWindow(&window);
    }

    // The order matters. The mapper goes before the model it uses, and the model before its
    // connection, because removeDatabase() expects nothing to be using the connection any more.
    // The window would delete both, but only after this body has run, which is too late.
    ~BoundForm()
    {
        delete mapper;
        delete model;
        // The database object here is a temporary that is gone by the end of the statement, so it
        // does not hold the connection during the next one.
        QSqlDatabase::database(kConnection).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    // A template because each control class has its own qvDataTypes. The compiler cannot deduce
    // Box from that parameter, so callers name it.
    template<typename Box>
    Box *addTypedBox(QVBoxLayout *layout, typename Box::qvDataTypes kind)
    {
        auto *box = new Box(&window);
        box->initProperties();
        box->setZDataType(kind);
        layout->addWidget(box);
        return box;
    }

    // Moves the mapper to a row and waits until the window can take keys. The mapper ignores a row
    // that does not exist, so comparing the index afterwards catches that.
    bool show(int row)
    {
        mapper->setCurrentIndex(row);
        return opened && mapper->currentIndex() == row && QTest::qWaitForWindowActive(&window);
    }

    // Enters a field as a user does, which selects its text.
    void enter(QWidget *field)
    {
        // Goes through `end` first, so that the field really gains the focus even when it already
        // had it.
        end->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::TabFocusReason);
    }

    // Tabs from the focused field on until the focus reaches `end`.
    bool tabToTheEnd()
    {
        // Six Tabs lead from the first field to `end`. The limit of 10 makes a focus that is stuck
        // fail the test instead of looping forever.
        for (int i = 0; i < 10 && !end->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return end->hasFocus();
    }

    // What another program reads in the file.
    QVariant storedValue(int id, Column column) const
    {
        // Asks the database and not the model, whose pending edits would hide what is stored. The
        // result is an invalid QVariant when there is no such record.
        QSqlQuery query(QSqlDatabase::database(kConnection));
        query.exec(QStringLiteral("SELECT * FROM people WHERE id = %1").arg(id));
        return query.next() ? query.value(column) : QVariant();
    }

    // SQLite keeps a type with each value and not just with the column, so a number written as
    // text would show here as "text" even where the values compare as equal.
    QString storedType(int id, Column column) const
    {
        QSqlQuery query(QSqlDatabase::database(kConnection));
        query.exec(QStringLiteral("SELECT typeof(%1) FROM people WHERE id = %2")
                       .arg(model->record().fieldName(column))
                       .arg(id));
        return query.next() ? query.value(0).toString() : QString();
    }

    // Declared first and therefore destroyed last: the folder is removed once the connection is
    // closed and the window is gone.
    QTemporaryDir folder;
    QString path;
    // True only when the connection opened, each statement ran and the model loaded the table.
    bool opened = false;
    QWidget window;
    // The destructor deletes the model and the mapper; the fields below belong to the window.
    QSqlTableModel *model = nullptr;
    QDataWidgetMapper *mapper = nullptr;
    KMText *born = nullptr;
    QVText *paid = nullptr;
    KMText *credit = nullptr;
    QVText *visits = nullptr;
    KMText *name = nullptr;
    QVTextArea *notes = nullptr;
    QLineEdit *end = nullptr;
};

// Adds the two columns that come first in a row. A test adds its own after them, and its rows must
// give their values in that order.
void addPolicyAndLocaleColumns()
{
    QTest::addColumn<QDataWidgetMapper::SubmitPolicy>("policy");
    QTest::addColumn<QString>("locale");
}

// Calls `addRows` under each policy and region, the region the default locale.
void addPolicyAndLocaleRows(const std::function<void(const QByteArray &)> &addRows)
{
    // Makes four calls, with prefixes from "AutoSubmit, es_ES" to "ManualSubmit, en_US". Only the
    // prefix is passed on; callers work out the policy from its start and read the region from the
    // default locale.
    for (const auto &[policyName, policy] :
         {std::pair{"AutoSubmit", QDataWidgetMapper::AutoSubmit},
          std::pair{"ManualSubmit", QDataWidgetMapper::ManualSubmit}}) {
        for (const char *locale : {"es_ES", "en_US"}) {
            // Set before the call because the rows build texts, such as amounts, in the form of
            // the default locale.
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            addRows(QByteArray(policyName) + ", " + locale);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Edits a view's dates with KMText date fields.
class DateFieldDelegate : public ControlKit::FieldDelegate
{
public:
    using FieldDelegate::FieldDelegate;

    // Only the creation of the editor is replaced; filling it and writing it back stay with
    // FieldDelegate. The index is ignored, so this delegate is meant for a date column and not for
    // a whole view.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *box = new KMText(parent);
        box->initProperties();
        box->setZDataType(KMText::qvDate);
        return box;
    }
};

// Ends an edit: ManualSubmit writes the fields to the model only when asked,
// and the model writes the table only when asked.
bool submitAll(BoundForm &form)
{
    // Stops when the mapper cannot submit, so the table is not written from a model that lacks the
    // edit. Under AutoSubmit the mapper has nothing left to do at this point.
    if (form.mapper->submitPolicy() == QDataWidgetMapper::ManualSubmit && !form.mapper->submit())
        return false;
    return form.model->submitAll();
}

} // namespace

// Checks the delegate from both sides: what was not edited, or is not acceptable, must leave the
// file as it was, and what was edited must be stored in the column's own type.
class tst_FieldDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row of data, also after a failed one, so no region leaks into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void lookingThroughARecordChangesNothing_data();
    void lookingThroughARecordChangesNothing();
    void anEditIsWrittenInTheTablesForm_data();
    void anEditIsWrittenInTheTablesForm();
    void inputThatIsNotAcceptableKeepsTheStoredValue_data();
    void inputThatIsNotAcceptableKeepsTheStoredValue();
    void anItemViewEditsThroughItToo_data();
    void anItemViewEditsThroughItToo();
};

void tst_FieldDelegate::lookingThroughARecordChangesNothing_data()
{
    addPolicyAndLocaleColumns();
    QTest::addColumn<int>("row");
    addPolicyAndLocaleRows([](const QByteArray &prefix) {
        // addPolicyAndLocaleRows() has just made this region the default, so its name is taken
        // from there.
        const QString locale = QLocale().name();
        // Three records under four combinations make twelve rows.
        for (const auto &[name, row] : {std::pair{"values", 0}, std::pair{"NULLs", 1},
                                        std::pair{"a REAL shown rounded", 2}}) {
            QTest::addRow("%s: %s", prefix.constData(), name)
                << (prefix.startsWith("Auto") ? QDataWidgetMapper::AutoSubmit
                                              : QDataWidgetMapper::ManualSubmit)
                << locale << row;
        }
    });
}

// Visits each field without typing, in each way a mapper could write back, and then compares the
// digest of the file with the one taken before.
void tst_FieldDelegate::lookingThroughARecordChangesNothing()
{
    QFETCH(QDataWidgetMapper::SubmitPolicy, policy);
    QFETCH(QString, locale);
    QFETCH(int, row);
    // Set before the form is built, so that the controls start out in this region.
    QLocale::setDefault(QLocale(locale));

    BoundForm form(policy);
    QVERIFY(form.show(row));
    // Taken once the table is created and shown, so that only what the visit does can change it.
    const QByteArray before = digestOf(form.path);
    QVERIFY(!before.isEmpty());
    // Shows that the fields were really filled, since empty ones could pass the rest. The date
    // reads 17/05/1980 in both regions, while the amount follows the region.
    if (row == 0) {
        QCOMPARE(form.born->Text(), QStringLiteral("17/05/1980"));
        QCOMPARE(form.credit->Text(), regional(QStringLiteral("1,234.50")));
        QCOMPARE(form.notes->Text(), QStringLiteral("dijo \"hola\""));
    }

    form.enter(form.born);
    QVERIFY(form.tabToTheEnd());
    // Back and forth once more, and on to the next record and back.
    form.enter(form.born);
    QVERIFY(form.tabToTheEnd());
    // Here submit() writes all the mapped fields at once, the visited and the untouched, and still
    // none may count as changed.
    if (policy == QDataWidgetMapper::ManualSubmit)
        QVERIFY(form.mapper->submit());
    QVERIFY(!form.model->isDirty());
    // On the last record toNext() does not move; setting the index again is then all that happens.
    form.mapper->toNext();
    form.mapper->setCurrentIndex(row);
    QVERIFY(!form.model->isDirty());
    QVERIFY(form.model->submitAll());
    QCOMPARE(digestOf(form.path), before);
    // Checked whichever record was shown: the field shows two decimals, but the stored value keeps
    // its three.
    QCOMPARE(form.storedValue(3, Credit), QVariant(1234.567));
}

// Ten edits under each of the four combinations, forty rows in all. They cover writing over a
// value, writing into NULL and clearing a field.
void tst_FieldDelegate::anEditIsWrittenInTheTablesForm_data()
{
    addPolicyAndLocaleColumns();
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed"); // empty: the field is cleared
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("type"); // SQLite's storage class

    addPolicyAndLocaleRows([](const QByteArray &prefix) {
        const QString locale = QLocale().name();
        const auto policy = prefix.startsWith("Auto") ? QDataWidgetMapper::AutoSubmit
                                                      : QDataWidgetMapper::ManualSubmit;
        // A first-edition date is typed in the regional order.
        const QString paid = locale == QStringLiteral("en_US") ? QStringLiteral("12/31/2006")
                                                               : QStringLiteral("31/12/2006");
        // Adds the prefix, the policy and the region, so that each line below holds only what sets
        // its case apart.
        const auto row = [&](const char *name, int record, Column column, const QString &typed,
                             const QVariant &stored, const char *type) {
            QTest::addRow("%s: %s", prefix.constData(), name)
                << policy << locale << record << int(column) << typed << stored
                << QString::fromLatin1(type);
        };
        // Read as day, month, year in both regions: the 5th of March, not the 3rd of May.
        row("date over a date", 0, Born, QStringLiteral("5/3/05"), QStringLiteral("2005-03-05"),
            "text");
        row("date into NULL", 1, Born, QStringLiteral("5/3/05"), QStringLiteral("2005-03-05"),
            "text");
        row("first edition date", 0, Paid, paid, QStringLiteral("2006-12-31"), "text");
        // A cleared field is stored as NULL and not as an empty text.
        row("date cleared", 0, Born, QString(), QVariant(), "null");
        row("amount over an amount", 0, Credit, regional(QStringLiteral("99.5")), 99.5, "real");
        row("amount into NULL", 1, Credit, QStringLiteral("1000"), 1000.0, "real");
        // The typed 7 replaces 1234.567 as a whole; no digit of the old value may remain.
        row("rounded amount typed anew", 2, Credit, QStringLiteral("7"), 7.0, "real");
        // SQLite integers come back as 64-bit values, so the expected value is one as well.
        row("whole number into NULL", 1, Visits, QStringLiteral("12"), qlonglong(12), "integer");
        row("text cleared", 0, Name, QString(), QVariant(), "null");
        row("notes into NULL", 1, Notes, QStringLiteral("nueva"), QStringLiteral("nueva"), "text");
    });
}

void tst_FieldDelegate::anEditIsWrittenInTheTablesForm()
{
    QFETCH(QDataWidgetMapper::SubmitPolicy, policy);
    QFETCH(QString, locale);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, type);
    QLocale::setDefault(QLocale(locale));

    BoundForm form(policy);
    QVERIFY(form.show(row));
    QWidget *field = form.mapper->mappedWidgetAt(column);
    form.enter(field);
    // The focus sits on the editor inside the control, and that is where keys have to be sent.
    QWidget *editor = QApplication::focusWidget();
    // A QPlainTextEdit does not select its text on entry, so it is selected here for the typing to
    // replace it.
    if (auto *area = qobject_cast<QPlainTextEdit *>(editor))
        area->selectAll();
    // With the whole text selected, one Delete clears the field.
    if (typed.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        UserInput::type(editor, typed);
    // Leaving the field ends the edit; under AutoSubmit this is the moment the mapper hands it to
    // the model.
    QVERIFY(form.tabToTheEnd());
    QVERIFY(submitAll(form));

    // Rows count from 0 and ids from 1.
    const int id = row + 1;
    QCOMPARE(form.storedType(id, Column(column)), type);
    // NULL is compared apart, since two null QVariants of different types need not be equal.
    QCOMPARE(form.storedValue(id, Column(column)).isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(form.storedValue(id, Column(column)), stored);
    // The other fields of the record are as they were.
    if (column != Name)
        QCOMPARE(form.storedValue(id, Name).toString(), row == 0 ? QStringLiteral("Ana") : QString());
    // Only the record of row 1 has no credit; the other two must still hold a REAL after the edit.
    if (column != Credit)
        QCOMPARE(form.storedType(id, Credit), row == 1 ? QStringLiteral("null") : QStringLiteral("real"));
    QVERIFY(!form.model->isDirty());
}

// Each case gives the text entered, the text shown after leaving the field and the value that must
// survive. A null `shown` means that the text is not checked.
void tst_FieldDelegate::inputThatIsNotAcceptableKeepsTheStoredValue_data()
{
    addPolicyAndLocaleColumns();
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("typed"); // else set by the host, as a paste would
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // once left
    QTest::addColumn<QVariant>("stored");

    addPolicyAndLocaleRows([](const QByteArray &prefix) {
        const QString locale = QLocale().name();
        const auto policy = prefix.startsWith("Auto") ? QDataWidgetMapper::AutoSubmit
                                                      : QDataWidgetMapper::ManualSubmit;
        const auto row = [&](const char *name, Column column, bool typed, const QString &text,
                             const QString &shown, const QVariant &stored) {
            QTest::addRow("%s: %s", prefix.constData(), name)
                << policy << locale << int(column) << typed << text << shown << stored;
        };
        // On leaving, the control shows 01/01/1980 in place of the impossible date. That
        // substitute must not be stored over 1980-05-17.
        row("impossible date", Born, true, QStringLiteral("31/02/1990"),
            QStringLiteral("01/01/1980"), QStringLiteral("1980-05-17"));
        row("first edition impossible date", Paid, true, QStringLiteral("31/02/1990"), QString(),
            QStringLiteral("2005-12-25"));
        // Set through setText(), and it stays in the field as it is.
        row("unreadable amount", Credit, false, regional(QStringLiteral("1.2.3")),
            regional(QStringLiteral("1.2.3")), 1234.5);
        row("amount of 20 digits", Credit, false, QStringLiteral("12345678901234567890"),
            QString(), 1234.5);
    });
}

// Enters something unacceptable, leaves the field and submits. Each step has to succeed while
// model and file keep the old value.
void tst_FieldDelegate::inputThatIsNotAcceptableKeepsTheStoredValue()
{
    QFETCH(QDataWidgetMapper::SubmitPolicy, policy);
    QFETCH(QString, locale);
    QFETCH(int, column);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    QLocale::setDefault(QLocale(locale));

    BoundForm form(policy);
    QVERIFY(form.show(0));
    const QByteArray before = digestOf(form.path);
    // The cast holds for the typed text boxes only. The rows use Born, Paid and Credit; a row for
    // Notes, which is a QVTextArea, would break it.
    auto *field = static_cast<TypedText::TypedTextBox *>(form.mapper->mappedWidgetAt(column));
    form.enter(field);
    if (typed)
        UserInput::type(field->textBox(), text);
    else
        field->setText(text);
    QVERIFY(!field->hasAcceptableInput());
    QVERIFY(form.tabToTheEnd());
    if (!shown.isNull())
        QCOMPARE(field->Text(), shown);
    // Asked again because leaving can change the text: the 01/01/1980 put there by the control
    // must still count as not acceptable.
    QVERIFY(!field->hasAcceptableInput());

    // The submit succeeds even so: a field that is held back is no failure.
    if (policy == QDataWidgetMapper::ManualSubmit)
        QVERIFY(form.mapper->submit());
    // The model is checked before submitAll() and the file after it, so a failure tells which of
    // the two took the wrong value.
    QCOMPARE(form.model->data(form.model->index(0, column)), stored);
    QVERIFY(!form.model->isDirty());
    QVERIFY(form.model->submitAll());
    QCOMPARE(digestOf(form.path), before);
    QCOMPARE(form.storedValue(1, Column(column)), stored);
}

// Only the region varies, as a view does not use the mapper's submit policy.
void tst_FieldDelegate::anItemViewEditsThroughItToo_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("es_ES") << "es_ES";
    QTest::newRow("en_US") << "en_US";
}

// Runs the same rules through the editors that a QTableView opens, first without an edit, then
// with a bad date and a good one.
void tst_FieldDelegate::anItemViewEditsThroughItToo()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));

    // Used for its table and connection; its mapper is never given a row. ManualSubmit makes the
    // model hold edits back until submitAll().
    BoundForm form(QDataWidgetMapper::ManualSubmit);
    QVERIFY(form.opened);
    // Declared after the form, so the view is destroyed before the model it shows.
    QTableView view;
    view.setModel(form.model);
    // The view does not take ownership of the delegate, so it is made its parent.
    view.setItemDelegateForColumn(Born, new DateFieldDelegate(&view));
    view.show();
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    const QModelIndex born = form.model->index(0, Born);
    // The editor open on the date cell, or null when there is none; asked anew each time because
    // every edit creates another.
    const auto editorOf = [&] { return qobject_cast<KMText *>(view.indexWidget(born)); };

    // Opened and left without an edit.
    view.setCurrentIndex(born);
    view.edit(born);
    QTRY_VERIFY(editorOf() && editorOf()->textBox()->hasFocus());
    QCOMPARE(editorOf()->Text(), QStringLiteral("17/05/1980"));
    // Tab commits the editor and closes it, as it would for a user.
    QTest::keyClick(editorOf()->textBox(), Qt::Key_Tab);
    // The view deletes a closed editor later, from the event loop, so the test waits for it to go.
    QTRY_VERIFY(!editorOf());
    QVERIFY(!form.model->isDirty());

    // An impossible date keeps the stored one; a date is written as ISO text.
    for (const auto &[typed, stored] :
         {std::pair{"31/02/1990", "1980-05-17"}, std::pair{"5/3/05", "2005-03-05"}}) {
        // The Tab that ended the last edit may have moved the current cell, so it is set back
        // first.
        view.setCurrentIndex(born);
        view.edit(born);
        QTRY_VERIFY(editorOf() && editorOf()->textBox()->hasFocus());
        UserInput::type(editorOf()->textBox(), QString::fromLatin1(typed));
        QTest::keyClick(editorOf()->textBox(), Qt::Key_Tab);
        QTRY_VERIFY(!editorOf());
        // The bad date comes first, while the stored one is still 1980-05-17; the good one then
        // replaces it.
        QCOMPARE(form.model->data(born), QVariant(QString::fromLatin1(stored)));
    }
    QVERIFY(form.model->submitAll());
    // Nothing reached the file until the submit above; now it holds the second date as text.
    QCOMPARE(form.storedValue(1, Born), QVariant(QStringLiteral("2005-03-05")));
}

QTEST_MAIN(tst_FieldDelegate)
#include "tst_fielddelegate.moc"
