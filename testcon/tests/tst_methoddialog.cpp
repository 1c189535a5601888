/*
 * Checks that a control's methods can be called with arguments given as text, both through the
 * static MethodDialog::invoke and through the dialog itself. The table-driven tests create a fresh
 * control for each row, call invoke and compare the returned text with the ok flag: on success the
 * text is the result, on refusal it is a message naming what was wrong. The last test drives the
 * real widgets to show how filled and empty fields become the argument list. The expected texts
 * are Spanish, so the locale is set around every test.
 */
#include "Control.h"
#include "ControlRegistry.h"
#include "MethodDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using TestContainer::MethodDialog;

namespace {

std::unique_ptr<ControlKit::Control> create(const QString &progId)
{
    // The registry is a temporary that is gone when this returns, so the control has to work
    // without it. No parent is passed, which leaves the unique_ptr as the owner.
    return std::unique_ptr<ControlKit::Control>(
        ControlKit::ControlRegistry({QStringLiteral(ZUNEL_CONTROL_DIR)}).create(progId));
}

const QString kmText = QStringLiteral("KMTextBox.KMText");

} // namespace

class tst_MethodDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row, and cleanup also after a failed one, so
    // no row leaves the Spanish locale behind for the next.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void invokesWithArgumentsAsText_data();
    void invokesWithArgumentsAsText();
    void refusesWhatCannotBeCalled_data();
    void refusesWhatCannotBeCalled();
    void dialogLeavesEmptyOptionalArgumentsOut();
};

void tst_MethodDialog::invokesWithArgumentsAsText_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("result");

    const QString yes = QStringLiteral("Verdadero");
    QTest::newRow("date, four arguments")
        << kmText << "fAutocompleteDate" << QStringList{"5/3/05", yes, yes, yes} << "05/03/2005";
    // Spanish words are not the only Booleans accepted: True in either case and -1 give the same
    // date as the row above.
    QTest::newRow("Booleans as True and -1")
        << kmText << "fAutocompleteDate" << QStringList{"5/3/05", "True", "-1", "true"}
        << "05/03/2005";
    QTest::newRow("no date, four arguments: the empty date by default")
        << kmText << "fAutocompleteDate" << QStringList{"abc", yes, yes, yes} << "01/01/1980";
    // An empty string is a real result here, not a refusal: the test still demands ok. The fifth
    // argument, Falso, is what turns the 01/01/1980 of the previous row into nothing.
    QTest::newRow("no date, five arguments: nothing")
        << kmText << "fAutocompleteDate" << QStringList{"abc", yes, yes, yes, "Falso"} << "";
    // The same 5/3/05 that gave 2005 with four arguments gives 1905 with a split of 1, since year
    // 05 lies above it.
    QTest::newRow("six arguments: the century split")
        << kmText << "fAutocompleteDate" << QStringList{"5/3/05", yes, yes, yes, yes, "1"}
        << "05/03/1905";
    QTest::newRow("Boolean result, true")
        << kmText << "fEsUnAsciiCodeDeInputDate" << QStringList{"47"} << "Verdadero";
    QTest::newRow("Boolean result, false")
        << kmText << "fEsUnAsciiCodeDeInputDate" << QStringList{"65"} << "Falso";
    QTest::newRow("no result") << kmText << "Refresh" << QStringList{} << "(sin resultado)";
    QTest::newRow("text area, no result") << "QVTextMultiline.QVTextArea"
                                          << "Refresh" << QStringList{} << "(sin resultado)";
}

void tst_MethodDialog::invokesWithArgumentsAsText()
{
    QFETCH(QString, progId);
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QString, result);

    const auto control = create(progId);
    // Starts at the opposite of the expected value, so an invoke that never writes the flag fails
    // the test.
    bool ok = false;
    QCOMPARE(MethodDialog::invoke(control.get(), method, arguments, &ok), result);
    QVERIFY(ok);
}

void tst_MethodDialog::refusesWhatCannotBeCalled_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("named"); // what the message must name

    const QString yes = QStringLiteral("Verdadero");
    QTest::newRow("unknown method")
        << kmText << "fNoExiste" << QStringList{} << QStringList{"fNoExiste"};
    QTest::newRow("first edition has no date completion")
        << "QVTextBox.QVText"
        << "fAutocompleteDate" << QStringList{"5/3/05", yes, yes, yes}
        << QStringList{"fAutocompleteDate"};
    // The message has to give both the accepted range of counts, 4 to 6, and the count received,
    // 1.
    QTest::newRow("too few arguments") << kmText << "fAutocompleteDate" << QStringList{"5/3/05"}
                                       << QStringList{"fAutocompleteDate", "de 4 a 6", "1"};
    QTest::newRow("arguments to a method without parameters")
        << kmText << "Refresh" << QStringList{"1"} << QStringList{"Refresh", "0 argumentos"};
    QTest::newRow("not a number") << kmText << "fEsUnAsciiCodeDeInputDate" << QStringList{"x"}
                                  << QStringList{"KeyAscii", "«x»"};
    // 70000 is a well-formed number, so this refusal must come from the range check and read
    // differently from the one for "x".
    QTest::newRow("out of the type's range")
        << kmText << "fEsUnAsciiCodeDeInputDate" << QStringList{"70000"}
        << QStringList{"KeyAscii", "intervalo"};
    QTest::newRow("not a Boolean")
        << kmText << "fAutocompleteDate" << QStringList{"5/3/05", "quizá", yes, yes}
        << QStringList{"valAutocompleteDay"};
}

void tst_MethodDialog::refusesWhatCannotBeCalled()
{
    QFETCH(QString, progId);
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, named);

    const auto control = create(progId);
    bool ok = true;
    const QString message = MethodDialog::invoke(control.get(), method, arguments, &ok);
    QVERIFY(!ok);
    // Only fragments are looked for, which leaves the wording of the message free as long as it
    // names the method, parameter or value at fault.
    for (const QString &part : named)
        QVERIFY2(message.contains(part), qPrintable(message));

    // Set again because the call above left it false. A null control must be refused with a
    // message too, whatever the method and arguments of the row.
    ok = true;
    QVERIFY(!MethodDialog::invoke(nullptr, method, arguments, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_MethodDialog::dialogLeavesEmptyOptionalArgumentsOut()
{
    const auto control = create(kmText);
    // Declared after the control, so the dialog is destroyed first and never holds a dead pointer.
    MethodDialog dialog(control.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Invocar método"));
    auto *methods = dialog.findChild<QComboBox *>();
    QStringList names;
    for (int i = 0; i < methods->count(); ++i)
        names.append(methods->itemText(i));
    QCOMPARE(names, (QStringList{"Refresh", "fEsUnAsciiCodeDeInputDate", "fAutocompleteDate"}));

    // Index 2 is fAutocompleteDate in the list just checked. The parameter form is looked up only
    // after this, because its rows follow the selected method.
    methods->setCurrentIndex(2);
    auto *parameters = dialog.findChild<QGroupBox *>()->findChild<QFormLayout *>();
    QCOMPARE(parameters->rowCount(), 6);
    QList<QLineEdit *> edits;
    for (int row = 0; row < parameters->rowCount(); ++row) {
        const auto *label =
            qobject_cast<QLabel *>(parameters->itemAt(row, QFormLayout::LabelRole)->widget());
        // Rows 0 to 3 are required and rows 4 and 5 optional, the same 4 to 6 arguments that
        // invoke accepts.
        QCOMPARE(label->text().contains(QStringLiteral("(opcional)")), row >= 4);
        edits.append(
            qobject_cast<QLineEdit *>(parameters->itemAt(row, QFormLayout::FieldRole)->widget()));
    }
    const auto *first =
        qobject_cast<QLabel *>(parameters->itemAt(0, QFormLayout::LabelRole)->widget());
    QCOMPARE(first->text(), QStringLiteral("valValue (QString)"));

    edits[0]->setText(QStringLiteral("abc"));
    for (int i = 1; i < 4; ++i)
        edits[i]->setText(QStringLiteral("Verdadero"));
    QPushButton *invoke = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Invocar"))
            invoke = button;
    }
    QVERIFY(invoke);
    QLineEdit *result = nullptr;
    // The result is told from the parameter fields, which are line edits as well, by being
    // read-only.
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (edit->isReadOnly())
            result = edit;
    }
    QVERIFY(result);

    // Fields 4 and 5 are still empty, so four arguments go out and the default empty date comes
    // back, as in the four-argument data row.
    invoke->click();
    QCOMPARE(result->text(), QStringLiteral("01/01/1980"));
    edits[4]->setText(QStringLiteral("Falso"));
    invoke->click();
    QCOMPARE(result->text(), QString());
    // Leaves a gap: the fifth field is empty while the sixth is filled. Arguments are positional,
    // so the fifth cannot be dropped, and the message has to name it rather than complain about
    // the "x" after it.
    edits[0]->setText(QStringLiteral("5/3/05"));
    edits[4]->clear();
    edits[5]->setText(QStringLiteral("x"));
    invoke->click();
    QVERIFY2(result->text().contains(QStringLiteral("valReturnEmptyDateIfResultValueIsInvalid")),
             qPrintable(result->text()));
}

QTEST_MAIN(tst_MethodDialog)
#include "tst_methoddialog.moc"
