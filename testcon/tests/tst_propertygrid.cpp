/*
 * Checks the property grid from both sides: what it displays for each kind of value, and what
 * happens to the control, its site and the grid's signal when a value is edited. Each test builds
 * a Fixture, which places a new control on a fake site and shows it in a grid, at design time or
 * run time. Edits enter as text, as typed values, or as keys and clicks on the in-place editors,
 * menus and dialogs. An accepted edit must show up in the cell, in one propertyEdited signal and
 * in the site's reported list; a refused one must leave all three alone and show an error. Changes
 * made behind the grid's back need a refresh before the cells are compared.
 */
#include "Control.h"
#include "ControlMetadata.h"
#include "ControlRegistry.h"
#include "ControlSite.h"
#include "FakeSite.h"
#include "PropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTestEventList>
#include <QTimer>

using TestContainer::PropertyGrid;

namespace {

// A new control from the build tree's plugins on its own site, shown in a
// grid, at design time or at run time.
struct Fixture
{
    explicit Fixture(const QString &progId, bool runTime = false)
    {
        // The registry is a temporary, while the control lives on through the form handed to
        // create. Nothing in the fixture deletes it explicitly.
        control =
            ControlKit::ControlRegistry({QStringLiteral(ZUNEL_CONTROL_DIR)}).create(progId, &form);
        // The order matters: the control gets its site before its properties are initialised, and
        // the mode is set before the grid first reads them, since some properties read differently
        // at run time.
        control->setSite(&site);
        control->initProperties();
        site.userMode = runTime;
        // Drops whatever was reported during set-up, so that tests can compare the list exactly
        // with their own edits.
        site.reported.clear();
        grid.setControl(control);
    }

    // Shown and active, as its user has it.
    bool showActive()
    {
        grid.resize(600, 500);
        grid.show();
        // Focus and popup checks depend on an active window; being merely visible is not enough
        // for QApplication::focusWidget to return something.
        QApplication::setActiveWindow(&grid);
        return QTest::qWaitForWindowActive(&grid);
    }
    QTableWidget *table() const { return grid.findChild<QTableWidget *>(); }
    int rowOf(const QString &name) const
    {
        // findItems searches every column, so a value that happens to equal a property name would
        // match too. Only a hit in column 0 is a property's row.
        const QList<QTableWidgetItem *> found = table()->findItems(name, Qt::MatchExactly);
        for (QTableWidgetItem *item : found) {
            if (item->column() == 0)
                return item->row();
        }
        // With -1, table()->item returns null, so valueItem gives a null pointer for an unknown
        // name and its callers must pass one that is listed.
        return -1;
    }
    QTableWidgetItem *valueItem(const QString &name) const { return table()->item(rowOf(name), 1); }

    // Members are destroyed in reverse order: the grid goes first, then the form with the control,
    // and the site last.
    FakeSite site; // outlives the control
    QWidget form;
    ControlKit::Control *control = nullptr;
    PropertyGrid grid;
};

const QString kmText = QStringLiteral("KMTextBox.KMText");

// Where the keyboard's keys go: the open list of a drop-down, else the focus.
QWidget *keyboardTarget()
{
    // While a popup is open, focusWidget still names the widget behind it, so the popup has to be
    // asked first. A popup without an inner focus widget takes the keys itself.
    QWidget *popup = QApplication::activePopupWidget();
    if (popup && popup->focusWidget())
        return popup->focusWidget();
    return popup ? popup : QApplication::focusWidget();
}

} // namespace

class tst_PropertyGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsPropertiesInInterfaceOrderWithHelp();
    void showsValuesAsAHostWould_data();
    void showsValuesAsAHostWould();
    void acceptedTextIsSetShownAndReported_data();
    void acceptedTextIsSetShownAndReported();
    void refusedTextShowsItsErrorAndKeepsTheValue_data();
    void refusedTextShowsItsErrorAndKeepsTheValue();
    void readOnlyPropertiesAreNotEditable();
    void readOnlyPropertiesAreReadWhenAsked();
    void unreadablePropertyShowsItsError();
    void valuesOfTheirOwnType_data();
    void valuesOfTheirOwnType();
    void inPlaceEditorsSetThroughTheControl_data();
    void inPlaceEditorsSetThroughTheControl();
    void destroyedControlEmptiesTheGrid();
    void multiLineTextKeepsToOneLine();
    void dialogsSpeakSpanish_data();
    void dialogsSpeakSpanish();
    void dropDownAppliesItsChoiceOnReturn_data();
    void dropDownAppliesItsChoiceOnReturn();
};

void tst_PropertyGrid::listsPropertiesInInterfaceOrderWithHelp()
{
    Fixture f(kmText);
    QTableWidget *table = f.table();
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Propiedad"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Valor"));
    QCOMPARE(table->columnCount(), 2);

    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    // Compares with the metadata's own order, then pins the first four names and the last one, so
    // that a change of order in the metadata itself is noticed as well.
    QCOMPARE(names, ControlKit::ControlMetadata::properties(*f.control->metaObject()));
    QCOMPARE(names.mid(0, 4), (QStringList{"BackColor", "ForeColor", "Font", "Appearance"}));
    QCOMPARE(names.last(), QStringLiteral("ToolTipText"));

    const QString help = QStringLiteral(
        "Devuelve o establece el texto mostrado cuando el mouse se sitúa sobre un control.");
    QCOMPARE(f.grid.helpText(QStringLiteral("ToolTipText")), help);
    // The help of the current property, in the panel below the grid.
    const auto *panel = f.grid.findChild<QLabel *>(QStringLiteral("propertyHelp"));
    QVERIFY(panel);
    // Making the cell current is what fills the help panel; helpText above works without any
    // selection.
    table->setCurrentCell(f.rowOf(QStringLiteral("ToolTipText")), 0);
    QVERIFY2(panel->text().contains(help), qPrintable(panel->text()));
    QVERIFY(panel->text().contains(QStringLiteral("ToolTipText")));
    QVERIFY(!table->wordWrap());

    // The grid names the control it shows.
    const auto *title = f.grid.findChild<QLabel *>(QStringLiteral("controlShown"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("KMText"));
    // With a name, the title puts the class in brackets after it; without one it is the class
    // alone. Setting even the same control again clears the help panel.
    f.grid.setControl(f.control, QStringLiteral("Importe1"));
    QCOMPARE(title->text(), QStringLiteral("Importe1 (KMText)"));
    QVERIFY(panel->text().isEmpty());
    f.grid.setControl(nullptr);
    QCOMPARE(title->text(), QStringLiteral("Ningún control seleccionado"));
}

void tst_PropertyGrid::showsValuesAsAHostWould_data()
{
    QTest::addColumn<QString>("property");
    // An invalid QVariant leaves the control's initial value in place, so those rows also pin the
    // defaults.
    QTest::addColumn<QVariant>("value"); // set on the control first, when valid
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("icon"); // a colour swatch or the picture

    QTest::newRow("enumeration by member name") << "Appearance" << QVariant() << "qv3D" << false;
    QTest::newRow("the class's own enumeration, read again")
        << "ZDataType" << QVariant(7) << "qvCurrency" << false;
    // The high bit marks a system colour, whose low part is an index: &H80000005& is index 5, the
    // window background. The name is added only for such colours, while the swatch appears for
    // plain ones too.
    QTest::newRow("system colour with its name")
        << "BackColor" << QVariant() << "&H80000005& (Fondo de ventana)" << true;
    QTest::newRow("plain colour") << "ForeColor" << QVariant::fromValue(quint32(0x00336699))
                                  << "&H00336699&" << true;
    QTest::newRow("Boolean false") << "Locked" << QVariant() << "Falso" << false;
    QTest::newRow("Boolean true") << "Enabled" << QVariant() << "Verdadero" << false;
    QTest::newRow("font") << "Font" << QVariant() << "DejaVu Sans, 10 pt" << false;
    QTest::newRow("no picture") << "MouseIcon" << QVariant() << "(Ninguna)" << false;
    // The pixmap's contents are never painted or compared; only its size reaches the text.
    QTest::newRow("picture") << "MouseIcon" << QVariant::fromValue(QPixmap(16, 16))
                             << "(Imagen 16 × 16)" << true;
    QTest::newRow("number") << "MaxLength" << QVariant(12) << "12" << false;
    QTest::newRow("byte as a number") << "ZDecimalPlaces" << QVariant() << "0" << false;
}

void tst_PropertyGrid::showsValuesAsAHostWould()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(bool, icon);

    Fixture f(kmText);
    if (value.isValid()) {
        // Sets the value on the control directly, past the grid, hence the refresh. setProperty
        // returns false for a name the class does not declare, so a misspelt row fails here.
        QVERIFY(f.control->setProperty(property.toLatin1().constData(), value));
        f.grid.refresh();
    }
    QCOMPARE(f.grid.valueText(property), shown);
    QCOMPARE(!f.valueItem(property)->icon().isNull(), icon);
}

void tst_PropertyGrid::acceptedTextIsSetShownAndReported_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("member name") << "Alignment"
                                 << "vbCenter"
                                 << "vbCenter";
    // Typing a member's number is accepted, but the cell then shows its name: 1 becomes
    // vbRightJustify.
    QTest::newRow("member number") << "Alignment"
                                   << "1"
                                   << "vbRightJustify";
    QTest::newRow("own enumeration") << "ZDataType"
                                     << "qvCurrency"
                                     << "qvCurrency";
    QTest::newRow("Boolean") << "Locked"
                             << "Verdadero"
                             << "Verdadero";
    QTest::newRow("Boolean as -1") << "Locked"
                                   << "-1"
                                   << "Verdadero";
    // Enabled starts as true, so False is a real change here, just as Verdadero is for Locked.
    QTest::newRow("Boolean as False") << "Enabled"
                                      << "False"
                                      << "Falso";
    QTest::newRow("colour as &H") << "BackColor"
                                  << "&H000000FF&"
                                  << "&H000000FF&";
    // The two notations order the bytes differently: #FF8000 is red FF, green 80, blue 00, and the
    // &H form puts red lowest, giving &H000080FF&.
    QTest::newRow("colour as #RRGGBB") << "BackColor"
                                       << "#FF8000"
                                       << "&H000080FF&";
    QTest::newRow("system colour") << "ForeColor"
                                   << "&H80000012&"
                                   << "&H80000012& (Texto de botón)";
    QTest::newRow("number") << "MaxLength"
                            << "25"
                            << "25";
    QTest::newRow("text") << "ZMsgName"
                          << "Importe total"
                          << "Importe total";
}

void tst_PropertyGrid::acceptedTextIsSetShownAndReported()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Fixture f(kmText);
    // A refusal first: the success must clear its error.
    QVERIFY(!f.grid.setPropertyText(QStringLiteral("MaxLength"), QStringLiteral("-1")));
    QVERIFY(!f.grid.errorText().isEmpty());

    // The spy is created after the refusal above, so it counts only the edit under test.
    QSignalSpy edited(&f.grid, &PropertyGrid::propertyEdited);
    QVERIFY(f.grid.setPropertyText(property, text));
    QCOMPARE(f.grid.valueText(property), shown);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().first().toString(), property);
    // Tests for membership, not equality, so a property whose setter reports further ones passes
    // too.
    QVERIFY(f.site.reported.contains(property));
    QCOMPARE(f.grid.errorText(), QString());
    // The grid is never shown in this test, so isVisible would be false in any case. isHidden
    // tells whether the label itself was hidden.
    QVERIFY(f.grid.findChild<QLabel *>(QStringLiteral("propertyError"))->isHidden());
}

void tst_PropertyGrid::refusedTextShowsItsErrorAndKeepsTheValue_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<QString>("error");

    // Text that cannot be read as the property's type gives error 13. Text that can be read but
    // names a value the property does not take, such as 3 for Alignment, gives 380.
    QTest::newRow("enumeration out of range") << "Alignment"
                                              << "3" << false << "Error 380: ";
    QTest::newRow("no such member") << "Alignment"
                                    << "vbMiddle" << false << "Error 13: ";
    QTest::newRow("not a Boolean") << "Locked"
                                   << "quizá" << false << "Error 13: ";
    QTest::newRow("not a number") << "MaxLength"
                                  << "diez" << false << "Error 13: ";
    // 256 is one more than a byte holds, and gets the overflow error instead of the 380 of a
    // merely unsuitable value.
    QTest::newRow("byte overflow") << "ZDecimalPlaces"
                                   << "256" << false << "Error 6: ";
    QTest::newRow("negative length") << "MaxLength"
                                     << "-1" << false << "Error 380: ";
    QTest::newRow("not a colour") << "BackColor"
                                  << "azul" << false << "Error 13: ";
    // The system bit is set, so this parses as a colour, but index &H63 is not one of the known
    // system colours.
    QTest::newRow("unknown system colour") << "BackColor"
                                           << "&H80000063&" << false << "Error 380: ";
    // The value itself is good; only the mode makes it fail, which is why this row alone asks for
    // a run-time fixture.
    QTest::newRow("design-time property at run time") << "ZRequired"
                                                      << "Verdadero" << true << "Error 382: ";
}

void tst_PropertyGrid::refusedTextShowsItsErrorAndKeepsTheValue()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(bool, runTime);
    QFETCH(QString, error);

    Fixture f(kmText, runTime);
    // Read before the attempt, so the row need not know the property's default to prove that it
    // was kept.
    const QString before = f.grid.valueText(property);
    QSignalSpy edited(&f.grid, &PropertyGrid::propertyEdited);

    QVERIFY(!f.grid.setPropertyText(property, text));
    QVERIFY2(f.grid.errorText().startsWith(error), qPrintable(f.grid.errorText()));
    QVERIFY2(f.grid.errorText().contains(property), qPrintable(f.grid.errorText()));
    const auto *label = f.grid.findChild<QLabel *>(QStringLiteral("propertyError"));
    QCOMPARE(label->text(), f.grid.errorText());
    QVERIFY(!label->isHidden());
    QCOMPARE(f.grid.valueText(property), before);
    QCOMPARE(edited.size(), 0);
    // The fixture emptied this list, so anything in it would come from the refused edit.
    QCOMPARE(f.site.reported, QStringList());
}

void tst_PropertyGrid::readOnlyPropertiesAreNotEditable()
{
    for (const bool runTime : {false, true}) {
        Fixture f(kmText, runTime);
        // Text serves as the counter-example: without it, a grid that found nothing editable would
        // pass.
        QVERIFY(f.grid.isEditable(QStringLiteral("Text")));
        for (const QString &name : {QStringLiteral("hwnd"), QStringLiteral("FormattedText")}) {
            QVERIFY2(!f.grid.isEditable(name), qPrintable(name));
            QVERIFY(!(f.valueItem(name)->flags() & Qt::ItemIsEditable));
            // Going round the editor does not help: the text is refused even when set from code,
            // and the error names the property.
            QVERIFY(!f.grid.setPropertyText(name, QStringLiteral("1")));
            QVERIFY(f.grid.errorText().contains(name));
        }
    }
}

// Their getters act (a native window; a number kind's empty text turned
// "0"): a refresh must not read them, the user may.
void tst_PropertyGrid::readOnlyPropertiesAreReadWhenAsked()
{
    Fixture f(kmText);
    // A number kind with empty text is the case where reading FormattedText has a visible side
    // effect on Text.
    QVERIFY(f.grid.setPropertyText(QStringLiteral("ZDataType"), QStringLiteral("qvInteger")));
    QCOMPARE(f.grid.valueText(QStringLiteral("FormattedText")),
             QStringLiteral("(solo en tiempo de ejecución)"));
    // Text still being empty is the proof that the getter did not run, since reading it would have
    // turned the text into "0".
    QCOMPARE(f.control->property("Text").toString(), QString());

    // At run time the property could be read, yet the refresh still shows only an invitation to do
    // so.
    f.site.userMode = true;
    f.grid.refresh();
    QCOMPARE(f.grid.valueText(QStringLiteral("FormattedText")),
             QStringLiteral("(doble clic para leer)"));
    QCOMPARE(f.control->property("Text").toString(), QString());

    QTableWidget *table = f.table();
    for (const QString &name : {QStringLiteral("FormattedText"), QStringLiteral("hwnd")}) {
        table->setCurrentCell(f.rowOf(name), 0);
        // F2 on a read-only row reads the value once instead of opening an editor.
        QTest::keyClick(table, Qt::Key_F2);
    }
    QCOMPARE(f.grid.valueText(QStringLiteral("FormattedText")), QStringLiteral("0"));
    // The placeholder is not a number, so a successful conversion shows that the handle was really
    // read. Its value differs from run to run and cannot be compared.
    bool number = false;
    f.grid.valueText(QStringLiteral("hwnd")).toInt(&number);
    QVERIFY2(number, qPrintable(f.grid.valueText(QStringLiteral("hwnd"))));

    // The value read on request is not kept: the next refresh puts the placeholder back.
    f.grid.refresh();
    QCOMPARE(f.grid.valueText(QStringLiteral("FormattedText")),
             QStringLiteral("(doble clic para leer)"));
}

void tst_PropertyGrid::unreadablePropertyShowsItsError()
{
    // The property can be read at design time only, so a run-time fixture makes its getter fail.
    Fixture f(QStringLiteral("QVTextMultiline.QVTextArea"), true);
    const QString name = QStringLiteral("ZShowScrollBar");
    QVERIFY2(f.grid.valueText(name).startsWith(QStringLiteral("Error 393: ")),
             qPrintable(f.grid.valueText(name)));
    QVERIFY(!f.grid.isEditable(name));
    QVERIFY(!(f.valueItem(name)->flags() & Qt::ItemIsEditable));
    // One failing property must not stop the grid from reading the others.
    QCOMPARE(f.grid.valueText(QStringLiteral("Locked")), QStringLiteral("Falso"));

    // The same control becomes readable once the mode changes. Either Boolean word will do, as the
    // default is not the point here.
    f.site.userMode = false;
    f.grid.refresh();
    QVERIFY(f.grid.valueText(name) == QStringLiteral("Verdadero") ||
            f.grid.valueText(name) == QStringLiteral("Falso"));
    QVERIFY(f.grid.isEditable(name));
}

void tst_PropertyGrid::valuesOfTheirOwnType_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QFont italic(QStringLiteral("DejaVu Serif"), 12);
    italic.setItalic(true);
    QFont bold(QStringLiteral("DejaVu Sans"), 9);
    bold.setBold(true);
    QTest::newRow("italic font") << "Font" << QVariant::fromValue(italic)
                                 << "DejaVu Serif, 12 pt cursiva";
    QTest::newRow("bold font") << "Font" << QVariant::fromValue(bold)
                               << "DejaVu Sans, 9 pt negrita";
    QTest::newRow("OLE colour") << "ForeColor" << QVariant::fromValue(quint32(0x00FF0000))
                                << "&H00FF0000&";
    // A QColor is shown in the same form as an OLE colour, red lowest: 12, 34, 56 becomes
    // &H00563412&.
    QTest::newRow("QColor") << "BackColor" << QVariant::fromValue(QColor(0x12, 0x34, 0x56))
                            << "&H00563412&";
    QTest::newRow("picture") << "MouseIcon" << QVariant::fromValue(QPixmap(32, 24))
                             << "(Imagen 32 × 24)";
}

void tst_PropertyGrid::valuesOfTheirOwnType()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    Fixture f(kmText);
    QSignalSpy edited(&f.grid, &PropertyGrid::propertyEdited);
    // These values are handed over with their type, as a dialog would produce them, and so skip
    // the parsing of text.
    QVERIFY2(f.grid.setPropertyValue(property, value), qPrintable(f.grid.errorText()));
    QCOMPARE(f.grid.valueText(property), shown);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(f.site.reported, QStringList{property});
    // The cell shows only family, size and style, so the font is also read back from the control
    // and compared whole.
    if (value.metaType().id() == QMetaType::QFont)
        QCOMPARE(f.control->property("Font").value<QFont>(), value.value<QFont>());
}

void tst_PropertyGrid::inPlaceEditorsSetThroughTheControl_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("editor"); // "combo", "line" or none
    QTest::addColumn<QString>("text");

    QTest::newRow("enumeration in a combo box") << "Alignment"
                                                << "combo"
                                                << "vbCenter";
    QTest::newRow("Boolean in a combo box") << "Locked"
                                            << "combo"
                                            << "Verdadero";
    QTest::newRow("number in a line edit") << "MaxLength"
                                           << "line"
                                           << "7";
    QTest::newRow("read-only, no editor") << "hwnd"
                                          << ""
                                          << "";
}

void tst_PropertyGrid::inPlaceEditorsSetThroughTheControl()
{
    QFETCH(QString, property);
    QFETCH(QString, editor);
    QFETCH(QString, text);

    Fixture f(kmText, true);
    f.grid.resize(600, 500);
    f.grid.show();
    // Exposed is enough here, because the keys are sent straight to a given widget and not to
    // whichever has the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QTableWidget *table = f.table();
    table->setCurrentCell(f.rowOf(property), 0);
    table->setFocus();
    QSignalSpy edited(&f.grid, &PropertyGrid::propertyEdited);
    QTest::keyClick(table, Qt::Key_F2);

    // Item views make their editors children of the viewport. The search is recursive, so finding
    // a combo box but no line edit also shows that the combo is not editable: an editable one
    // would contain a line edit.
    auto *combo = table->viewport()->findChild<QComboBox *>();
    auto *line = table->viewport()->findChild<QLineEdit *>();
    if (editor.isEmpty()) {
        QVERIFY(!combo && !line);
        return;
    }
    if (editor == QStringLiteral("combo")) {
        QVERIFY(combo && !line);
        QCOMPARE(combo->currentText(), f.grid.valueText(property));
        const int index = combo->findText(text);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        // Changing the index from code does not emit activated, which Qt keeps for a user's
        // choice, so the test emits it itself.
        Q_EMIT combo->activated(index);
    } else {
        QVERIFY(line && !combo);
        QCOMPARE(line->text(), f.grid.valueText(property));
        // The editor opens with the current value in it; without the selection the typed text
        // would be added to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    // Return commits once the line edit had the key (queued).
    QTRY_COMPARE(f.grid.valueText(property), text);
    f.grid.refresh(); // read back from the control
    QCOMPARE(f.grid.valueText(property), text);
    // Checked after the refresh, so it also shows that reading back does not count as another
    // edit.
    QCOMPARE(edited.size(), 1);
    QCOMPARE(f.site.reported, QStringList{property});
    // A closed editor is deleted later, from the event loop, so its disappearance has to be waited
    // for.
    QTRY_VERIFY(!table->viewport()->findChild<QComboBox *>() &&
                !table->viewport()->findChild<QLineEdit *>());
}

void tst_PropertyGrid::destroyedControlEmptiesTheGrid()
{
    Fixture f(kmText);
    QVERIFY(f.table()->rowCount() > 0);
    // Deleting the control removes it from its parent form as well, so it is not deleted twice.
    // From here on f.control dangles, and only the grid may be asked.
    delete f.control;
    QCOMPARE(f.grid.control(), nullptr);
    QCOMPARE(f.table()->rowCount(), 0);
    QVERIFY(!f.grid.setPropertyText(QStringLiteral("Text"), QStringLiteral("x")));
}

void tst_PropertyGrid::multiLineTextKeepsToOneLine()
{
    Fixture f(QStringLiteral("QVTextMultiline.QVTextArea"));
    // Mixes both kinds of line end: the pair \r\n must give one mark, not two, just like the
    // single \n.
    f.control->setProperty("Text", QStringLiteral("uno\r\ndos\ntres"));
    f.grid.refresh();
    QCOMPARE(f.grid.valueText(QStringLiteral("Text")), QStringLiteral("uno↵dos↵tres"));
    const int row = f.rowOf(QStringLiteral("Text"));
    // Row 0 holds BackColor's single line or another short value, so an equal height means that
    // the text did not stretch its row.
    QCOMPARE(f.table()->rowHeight(row), f.table()->rowHeight(0));
}

void tst_PropertyGrid::dialogsSpeakSpanish_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("menuChoice"); // in the menu before the dialog, when any
    QTest::addColumn<QString>("title");

    QTest::newRow("font") << "Font"
                          << ""
                          << "Fuente";
    QTest::newRow("colour") << "BackColor"
                            << "Otro color…"
                            << "Color";
    QTest::newRow("picture") << "MouseIcon"
                             << "Cargar imagen…"
                             << "Cargar imagen";
}

void tst_PropertyGrid::dialogsSpeakSpanish()
{
    QFETCH(QString, property);
    QFETCH(QString, menuChoice);
    QFETCH(QString, title);

    Fixture f(kmText);
    QVERIFY(f.showActive());
    QString shownTitle;
    QTimer user;
    // Plays the user while the F2 below is still being handled: the menu and the dialog run their
    // own event loops, and the timer keeps firing inside them. One pass chooses from the menu, a
    // later one meets the dialog.
    user.callOnTimeout([&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                if (action->text() == menuChoice)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the dialog closes, so that the timer does not act on anything that
            // comes after it.
            user.stop();
            shownTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    user.start(0);
    QTableWidget *table = f.table();
    table->setCurrentCell(f.rowOf(property), 0);
    // Returns only when the dialog has been closed, so the title is known by the next line. If no
    // dialog opened, it would still be empty and the comparison would fail.
    QTest::keyClick(table, Qt::Key_F2);
    QCOMPARE(shownTitle, title);
}

void tst_PropertyGrid::dropDownAppliesItsChoiceOnReturn_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QTestEventList>("keys"); // in the drop-down Return opened
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("edits");

    // Alignment starts at vbLeftJustify, so two steps down pass vbRightJustify and end at
    // vbCenter. A single edit is expected: the arrows alone must not apply anything.
    QTestEventList downDownReturn;
    downDownReturn.addKeyClick(Qt::Key_Down);
    downDownReturn.addKeyClick(Qt::Key_Down);
    downDownReturn.addKeyClick(Qt::Key_Return);
    QTest::newRow("arrows, then Return") << "Alignment" << downDownReturn << "vbCenter" << 1;
    // The keypad's Enter is a different key from Return and has to work as well. Up from Falso
    // reaches Verdadero, which is listed above it.
    QTestEventList upEnter;
    upEnter.addKeyClick(Qt::Key_Up);
    upEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTest::newRow("Boolean, arrow, then Enter") << "Locked" << upEnter << "Verdadero" << 1;
    QTestEventList downEscape;
    downEscape.addKeyClick(Qt::Key_Down);
    downEscape.addKeyClick(Qt::Key_Escape);
    QTest::newRow("arrow, then Escape") << "Alignment" << downEscape << "vbLeftJustify" << 0;
    // Alt+Down opens the list itself, so the following keys go to the popup and not to the closed
    // combo box.
    QTestEventList fromTheList;
    fromTheList.addKeyClick(Qt::Key_Down, Qt::AltModifier);
    fromTheList.addKeyClick(Qt::Key_Down);
    fromTheList.addKeyClick(Qt::Key_Return);
    QTest::newRow("from the open list") << "Alignment" << fromTheList << "vbRightJustify" << 1;
}

void tst_PropertyGrid::dropDownAppliesItsChoiceOnReturn()
{
    QFETCH(QString, property);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, shown);
    QFETCH(int, edits);

    Fixture f(kmText);
    QVERIFY(f.showActive());
    QTableWidget *table = f.table();
    table->setCurrentCell(f.rowOf(property), 0);
    table->setFocus();
    QSignalSpy edited(&f.grid, &PropertyGrid::propertyEdited);
    QTest::keyClick(table, Qt::Key_Return);
    // The Return that opened the drop-down must leave it open and focused, not commit it at once.
    QVERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));

    for (QTestEvent *key : keys) {
        // The target is looked up again for each key, because the previous one may have opened or
        // closed the list. Processing events lets that take effect first.
        key->simulate(keyboardTarget());
        QCoreApplication::processEvents();
    }
    // The editor must go away after Escape too, where the old value stays and both counts remain
    // 0.
    QTRY_VERIFY(!table->viewport()->findChild<QComboBox *>());
    QCOMPARE(f.grid.valueText(property), shown);
    QCOMPARE(edited.size(), edits);
    QCOMPARE(f.site.reported.size(), edits);
}

QTEST_MAIN(tst_PropertyGrid)
#include "tst_propertygrid.moc"
