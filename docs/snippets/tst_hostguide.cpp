// The host guide's code samples, each in a test that runs it on shown
// controls. The guide's blocks are cut from here (between the //! [name]
// lines); check_snippets.py keeps the two in step.

#include <zunel/ControlError.h>
#include <zunel/ControlMetadata.h>
#include <zunel/ControlRegistry.h>
#include <zunel/ControlSite.h>
#include <zunel/FieldDelegate.h>
#include <zunel/FormFile.h>
#include <zunel/KMText.h>
#include <zunel/PropertyBag.h>
#include <zunel/QVText.h>
#include <zunel/QVTextArea.h>
#include <zunel/QtTranslation.h>
#include <zunel/TextControl.h>

#include <QApplication>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

//! [site]
class Form : public QWidget, public ControlKit::ControlSite
{
public:
    // Controls that ask for the ambient font get the form's own, so they match the rest of the
    // form.
    QFont ambientFont() const override { return font(); }
    ControlKit::OleColor ambientBackColor() const override
    {
        return ControlKit::kSystemWindowBackground;
    }
    // Design time while the form builds its controls, run time once it is built.
    bool ambientUserMode() const override { return m_running; }
    // Whatever property a control reports, the form counts as modified, and nothing here sets the
    // flag back.
    void propertyChanged(const QString &) override { m_modified = true; }

    void startRunning()
    {
        // The flag changes before the controls are told, because a control that hears of
        // "UserMode" asks ambientUserMode() for the new value.
        m_running = true;
        // findChildren also finds controls inside nested containers. One created after this call
        // is not told, but gets run time when it asks.
        for (auto *control : findChildren<ControlKit::Control *>())
            control->ambientChanged(QStringLiteral("UserMode"));
    }
    bool isModified() const { return m_modified; }

private:
    bool m_running = false;
    bool m_modified = false;
};
//! [site]

// Closes the next message box the form shows, keeping its text.
void closeNextMessageBox(QString *text)
{
    // Must be called before the code that opens the box. That code blocks in the box's own event
    // loop, and the timer fires inside it. The string has to live until then.
    QTimer::singleShot(0, [text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // On failure this leaves only the lambda. The test goes on, marked as failed, and the text
        // stays empty.
        QVERIFY(box);
        *text = box->text();
        // Ends the box's event loop, so the warning() call that opened it returns and the test can
        // continue.
        box->accept();
    });
}

// Looks at the KMText fields only and stops at the first empty one, so the user gets one message
// at a time with the focus on the field concerned.
bool requiredFieldsAreFilled(Form &form)
{
    const QString title = QStringLiteral("Clientes");
    //! [required-check]
    // ZRequired checks nothing by itself: the host looks before it saves.
    for (auto *field : form.findChildren<KMTextBox::KMText *>()) {
        // The text is trimmed, so a field with nothing but spaces counts as empty.
        if (field->ZRequired() && field->Text().trimmed().isEmpty()) {
            QMessageBox::warning(&form, title,
                                 QStringLiteral("Falta el %1.").arg(field->ZMsgName()));
            // Comes after the message box is closed, so that the focus is not lost to the box.
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
    //! [required-check]
}

// Submits the mapped fields and then reports whether the date field holds something acceptable.
// With 31/02/1990 typed, the stored date stays as it was and the result is false.
bool birthDateCanBeLeft(Form &form, QDataWidgetMapper *mapper, KMTextBox::KMText *birthDate)
{
    //! [acceptable]
    mapper->submit();
    if (!birthDate->hasAcceptableInput()) {
        QMessageBox::warning(&form, QStringLiteral("Clientes"),
                             QStringLiteral("La fecha de nacimiento no es una fecha válida."));
        birthDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
    //! [acceptable]
}

} // namespace

class tst_HostGuide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The samples expect Spanish input, such as the decimal comma in "1,5" and the date
    // 17/05/1980, whatever the language of the machine. cleanup puts the C locale back.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void controlsByClassAndByIdentifier();
    void requiredFieldsSetInCodeAndChecked();
    void aControlWithoutASiteIsAtDesignTimeUntilShown();
    void keyPressHandlerChangesTheKey();
    void propertyBagFile();
    void formFile();
    void bindingWithFieldDelegate();
    void datesAsEachEditionTakesThem_data();
    void datesAsEachEditionTakesThem();
};

void tst_HostGuide::controlsByClassAndByIdentifier()
{
    Form form;
    auto *layout = new QVBoxLayout(&form);
    //! [by-class]
    auto *amount = new KMTextBox::KMText(&form);
    // The order is the same wherever a site is used: set it first, then call initProperties, then
    // set single properties, which would otherwise be overwritten by their initial values.
    amount->setSite(&form);
    amount->initProperties();
    amount->setZDataType(KMTextBox::KMText::qvCurrency);
    layout->addWidget(amount);
    //! [by-class]
    //! [by-identifier]
    ControlKit::Control *name = nullptr;
    try {
        // The identifier has a dot where the class name has "::", so "QVTextBox.QVText" creates a
        // QVTextBox::QVText. A failure arrives as an exception and not as a null pointer.
        name = ControlKit::ControlRegistry().create(QStringLiteral("QVTextBox.QVText"), &form);
    } catch (const ControlKit::ControlRegistryError &error) {
        QMessageBox::critical(&form, QStringLiteral("Clientes"), error.message());
        return;
    }
    name->setSite(&form);
    name->initProperties();
    layout->addWidget(name);
    //! [by-identifier]
    form.startRunning();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The data type chosen at design time has to survive the change to run time.
    QCOMPARE(amount->ZDataType(), KMTextBox::KMText::qvCurrency);
    QCOMPARE(name->metaObject()->className(), "QVTextBox::QVText");
    QVERIFY(name->isVisible());
}

void tst_HostGuide::requiredFieldsSetInCodeAndChecked()
{
    Form form;
    (new QVBoxLayout(&form))->setContentsMargins(0, 0, 0, 0);
    //! [required-in-code]
    auto *customer = new KMTextBox::KMText(&form);
    customer->setSite(&form); // the form is still at design time
    customer->initProperties();
    // Both properties are design-time ones, so they have to be set between initProperties and
    // startRunning.
    customer->setZRequired(true);
    customer->setZMsgName(QStringLiteral("nombre del cliente"));
    form.layout()->addWidget(customer);
    form.startRunning(); // from here on both refuse to change (error 382)
    //! [required-in-code]
    QVERIFY(customer->ZRequired());
    // A refused setter returns false and leaves the reason in lastError(); it throws nothing.
    QVERIFY(!customer->setZRequired(false));
    QCOMPARE(int(customer->lastError().number()), 382);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString message;
    // Arranged in advance, because the check below does not return until its message box is
    // closed.
    closeNextMessageBox(&message);
    QVERIFY(!requiredFieldsAreFilled(form));
    // The text is put together from ZMsgName: "Falta el " and "nombre del cliente" and the full
    // stop.
    QCOMPARE(message, QStringLiteral("Falta el nombre del cliente."));
    // Keys go to the editor inside the control, since that is the widget that takes typing.
    QTest::keyClicks(customer->textBox(), QStringLiteral("Ana"));
    QVERIFY(requiredFieldsAreFilled(form));
}

// Code made by uic sets the properties of controls without a site before the
// form is shown, which the guide says works.
void tst_HostGuide::aControlWithoutASiteIsAtDesignTimeUntilShown()
{
    QWidget window;
    auto *field = new QVTextBox::QVText(&window);
    // No site is set here, so the control counts as being at design time and accepts both
    // properties.
    QVERIFY(field->setZDataType(QVTextBox::QVText::qvDate));
    QVERIFY(field->setZRequired(true));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing the window is all that happened in between, and it is what ends design time for a
    // control without a site.
    QVERIFY(!field->setZRequired(false));
    QCOMPARE(int(field->lastError().number()), 382);
}

void tst_HostGuide::keyPressHandlerChangesTheKey()
{
    Form form;
    auto *amount = new KMTextBox::KMText(&form);
    amount->setSite(&form);
    amount->initProperties();
    form.startRunning();
    //! [key-press]
    QObject::connect(amount, &KMTextBox::KMText::KeyPress, [](qint16 &keyAscii) {
        // The argument is a reference, so what the handler writes goes back to the control, which
        // then enters the changed key. That works because the handler runs directly during the
        // signal, not queued.
        if (keyAscii == '.')
            keyAscii = ','; // the decimal key of a Spanish keypad
    });
    //! [key-press]
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The full stop is typed as on a keypad and comes out as a comma.
    QTest::keyClicks(amount->textBox(), QStringLiteral("1.5"));
    QCOMPARE(amount->Text(), QStringLiteral("1,5"));
}

void tst_HostGuide::propertyBagFile()
{
    QTemporaryDir folder;
    const QString bagFile = folder.filePath(QStringLiteral("nombre.json"));
    Form form;
    auto *name = new QVTextBox::QVText(&form);
    name->setSite(&form);
    name->initProperties();
    name->setText(QStringLiteral("Ana"));
    {
        //! [bag-save]
        ControlKit::PropertyBag bag;
        name->writeProperties(bag);
        QString error;
        // The error text is filled only when saving fails, so the check after the block can rely
        // on it being empty.
        if (!bag.saveToFile(bagFile, &error))
            QMessageBox::warning(&form, QStringLiteral("Clientes"), error);
        //! [bag-save]
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Cleared so that "Ana" at the end can only have come from the file.
    name->setText(QString());
    {
        //! [bag-load]
        QString error;
        // Without a readable file the control falls back to its initial properties, so it never
        // stays half set up.
        if (const auto bag = ControlKit::PropertyBag::loadFromFile(bagFile, &error))
            name->readProperties(*bag);
        else
            name->initProperties();
        //! [bag-load]
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QCOMPARE(name->Text(), QStringLiteral("Ana"));
}

void tst_HostGuide::formFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    Form self;
    QList<ControlKit::Control *> controls;
    // Names the controls Importe1 and Importe2, so the order in the file can be checked later.
    for (int i = 0; i < 2; ++i) {
        auto *control = new KMTextBox::KMText(&self);
        control->setObjectName(QStringLiteral("Importe%1").arg(i + 1));
        control->setSite(&self);
        control->initProperties();
        controls.append(control);
    }
    {
        // Gives the sample a pointer, so that it reads as it would inside a host that holds its
        // form by pointer.
        Form *form = &self;
        //! [form-file]
        ControlKit::FormFile file;
        file.ambientFont = form->font();
        for (ControlKit::Control *control : controls) {
            ControlKit::FormControlEntry entry;
            // Derived from the meta-object, so the loop works for any control class; a KMText
            // gives "KMTextBox.KMText".
            entry.progId = ControlKit::ControlMetadata::progId(*control->metaObject());
            entry.name = control->objectName();
            entry.twips = QRect(0, 0, 2160, 360); // position and size in twips
            // The properties are written into the entry before it is appended, because the list
            // stores a copy.
            control->writeProperties(entry.properties);
            file.controls.append(entry);
        }
        QString error;
        if (!file.save(path, &error))
            QMessageBox::warning(form, QStringLiteral("Formulario"), error);

        // and back: create each control by entry.progId, then readProperties(entry.properties)
        const std::optional<ControlKit::FormFile> loaded = ControlKit::FormFile::load(path, &error);
        //! [form-file]
        QVERIFY2(loaded, qPrintable(error));
        QCOMPARE(loaded->controls.size(), 2);
        // The second entry is still Importe2, so the file keeps the order in which controls were
        // appended.
        QCOMPARE(loaded->controls.at(1).name, QStringLiteral("Importe2"));
        QCOMPARE(loaded->controls.at(0).progId, QStringLiteral("KMTextBox.KMText"));
    }
}

void tst_HostGuide::bindingWithFieldDelegate()
{
    QTemporaryDir folder;
    {
        // The inner block makes sure the database handle, the query and the model are gone before
        // removeDatabase, which warns about a connection still in use.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guide"));
        database.setDatabaseName(folder.filePath(QStringLiteral("clientes.sqlite")));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE customers (id INTEGER PRIMARY KEY, "
                                          "birth_date TEXT, credit_limit REAL, notes TEXT)")));
        // The date is stored as ISO text and the notes as NULL, so the delegate meets both a value
        // to convert and an empty one.
        QVERIFY(query.exec(QStringLiteral(
            "INSERT INTO customers VALUES (1, '1980-05-17', 1234.5, NULL)")));

        Form self;
        auto *layout = new QVBoxLayout(&self);
        auto *birthDate = new KMTextBox::KMText(&self);
        auto *creditLimit = new KMTextBox::KMText(&self);
        auto *notes = new QVTextMultiline::QVTextArea(&self);
        for (ControlKit::Control *control :
             std::initializer_list<ControlKit::Control *>{birthDate, creditLimit, notes}) {
            control->setSite(&self);
            control->initProperties();
            layout->addWidget(control);
        }
        // Data types are set while the form is still at design time, before startRunning.
        birthDate->setZDataType(KMTextBox::KMText::qvDate);
        creditLimit->setZDataType(KMTextBox::KMText::qvCurrency);
        self.startRunning();
        auto *model = new QSqlTableModel(&self, database);
        model->setTable(QStringLiteral("customers"));
        // Edits stay in the model until submitted to the database, so isDirty() shows whether the
        // mapper has written anything.
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        QVERIFY(model->select());

        Form *form = &self;
        //! [field-delegate]
        auto *mapper = new QDataWidgetMapper(form);
        mapper->setModel(model);                                        // a QSqlTableModel
        // Converts between the stored value and the text shown, so "1980-05-17" appears as
        // 17/05/1980. The mapper is its parent, as it does not take ownership of a delegate
        // itself.
        mapper->setItemDelegate(new ControlKit::FieldDelegate(mapper));
        mapper->addMapping(birthDate, model->fieldIndex("birth_date")); // a KMText date field
        mapper->addMapping(creditLimit, model->fieldIndex("credit_limit"));
        mapper->addMapping(notes, model->fieldIndex("notes"));          // a QVTextArea
        // The fields stay unfilled until the mapper has a current row, so this comes after the
        // mappings.
        mapper->toFirst();
        //! [field-delegate]
        mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        self.show();
        QVERIFY(QTest::qWaitForWindowExposed(&self));
        QCOMPARE(birthDate->Text(), QStringLiteral("17/05/1980"));

        // Looking is no editing; an impossible date is never written.
        mapper->submit();
        // Submitting untouched fields must not mark the row as changed, even though the texts
        // shown differ from the stored ones.
        QVERIFY(!model->isDirty());
        birthDate->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(birthDate->textBox(), QStringLiteral("31/02/1990"));
        // Leaving the field finishes the typing, so the check below sees the date as a user would
        // have left it.
        creditLimit->setFocus(Qt::TabFocusReason);
        QString message;
        closeNextMessageBox(&message);
        QVERIFY(!birthDateCanBeLeft(self, mapper, birthDate));
        QCOMPARE(message, QStringLiteral("La fecha de nacimiento no es una fecha válida."));
        QVERIFY(!model->isDirty());
        // The record still has the first date in its stored form, not in the form shown.
        QCOMPARE(model->index(0, model->fieldIndex(QStringLiteral("birth_date"))).data(),
                 QVariant(QStringLiteral("1980-05-17")));
    }
    // Reached only when nothing in the block above uses the connection any more.
    QSqlDatabase::removeDatabase(QStringLiteral("guide"));
}

// What the guide's table of dates says, typed into shown fields.
void tst_HostGuide::datesAsEachEditionTakesThem_data()
{
    QTest::addColumn<QString>("locale");
    // True picks QVText and false picks KMText. An invalid QDate in the last column means that the
    // field has no date value.
    QTest::addColumn<bool>("firstEdition");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown"); // once left
    QTest::addColumn<QDate>("value");

    for (const char *locale : {"es_ES", "en_US"}) {
        // KMText reads the day first in either locale, so 5/3/05 is 5 March 2005 even under en_US,
        // and the text is completed to eight digits.
        QTest::addRow("%s: KMText completes day first", locale)
            << locale << false << "5/3/05" << false << "05/03/2005" << QDate(2005, 3, 5);
        // An incomplete date leaves 01/01/1980 in the field while its value is still no date, so
        // the text alone does not tell a host what was entered.
        QTest::addRow("%s: KMText, two parts", locale)
            << locale << false << "17/5" << false << "01/01/1980" << QDate();
        QTest::addRow("%s: KMText, no such day", locale)
            << locale << false << "31/4/2005" << false << "01/01/1980" << QDate();
        QTest::addRow("%s: KMText, pasted with dashes", locale)
            << locale << false << "3-4-24" << true << "" << QDate();
        QTest::addRow("%s: QVText keeps it", locale)
            << locale << true << "5/3/05" << false << "5/3/05"
            << (QByteArray(locale) == "en_US" ? QDate(2005, 5, 3) : QDate(2005, 3, 5));
        // QVText empties the field here, where KMText would show a substitute date.
        QTest::addRow("%s: QVText, two parts", locale)
            << locale << true << "17/5" << false << "" << QDate();
    }
}

void tst_HostGuide::datesAsEachEditionTakesThem()
{
    QFETCH(QString, locale);
    QFETCH(bool, firstEdition);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QDate, value);

    // Replaces the Spanish locale set by init, before the field is created and reads any dates.
    QLocale::setDefault(QLocale(locale));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The common base type lets the rest of the test treat both editions alike.
    TextKit::TextControl *field = nullptr;
    if (firstEdition) {
        auto *box = new QVTextBox::QVText(&window);
        box->setZDataType(QVTextBox::QVText::qvDate);
        field = box;
    } else {
        auto *box = new KMTextBox::KMText(&window);
        box->setZDataType(KMTextBox::KMText::qvDate);
        field = box;
    }
    layout->addWidget(field);
    // Somewhere for the focus to go, since a date is completed or dropped only when its field is
    // left.
    auto *next = new QLineEdit(&window);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus changes reach a widget only in the active window, so typing has to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::TabFocusReason);
    // The control passes its focus on to an inner line edit, which is where keys and pasted text
    // must go.
    auto *editor = qobject_cast<QLineEdit *>(field->focusProxy());
    QVERIFY(editor);
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(editor, typed);
    }
    // Leaves the field. Comparing before this would see the text as typed.
    next->setFocus(Qt::TabFocusReason);
    QCOMPARE(field->Text(), shown);
    QCOMPARE(field->property("value").toDate(), value);
}

// Written out instead of using QTEST_MAIN, so that the translation can be installed between
// creating the application and running the tests.
int main(int argc, char *argv[])
{
    //! [spanish]
    QApplication application(argc, argv);
    ControlKit::installQtSpanishTranslation(application);
    //! [spanish]
    tst_HostGuide test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostguide.moc"
