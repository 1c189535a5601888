// The controls' property sheets in Qt Designer's own form editor, without
// its main window: forms are loaded, edited through the form window's
// cursor (Designer's undoable property commands) and saved as Designer
// saves them.

#include "Control.h"
#include "ControlError.h"
#include "OleColor.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <memory>

using ControlKit::Control;

// Each test function works on a form window of its own, made in init and deleted in cleanup, while
// the editor core is shared by the whole run. A test normally loads a form with one control,
// changes it through the cursor or the sheet, and then compares three views of the result: the
// control's property, the sheet's row and the saved XML.
class tst_ControlPropertySheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsEachPropertyOnce_data();
    void listsEachPropertyOnce();
    void editsAColourWithDesignersColourEditor_data();
    void editsAColourWithDesignersColourEditor();
    void keepsASystemColourAsStored();
    void showsARefusedValueAsRefused_data();
    void showsARefusedValueAsRefused();
    void savesADynamicPropertyBesideTheColourRows();

private:
    Control *load(const QString &className, const QString &properties = QString());
    QDesignerPropertySheetExtension *sheet(Control *control) const;
    QDomElement savedProperty(const QString &name) const;

    QDesignerFormEditorInterface *m_core = nullptr;
    // Owns the editor core and the integration as their parent, so it has to outlive every form
    // window.
    std::unique_ptr<QWidget> m_topLevel;
    QDesignerFormWindowInterface *m_form = nullptr;
};

namespace {

// %1 is the class of the control and %2 takes further property elements, or nothing. The name
// "field" is what load and savedProperty search for, so it must stay the same in all three places.
const QString kForm = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="%1" name="field">
   <property name="geometry"><rect><x>10</x><y>10</y><width>150</width><height>24</height></rect></property>
   %2
  </widget>
 </widget>
</ui>
)");

// The data functions make their rows from this list, so a class added here is covered by the
// duplicate and colour tests at once.
QStringList controlClasses()
{
    return {QStringLiteral("KMTextBox::KMText"), QStringLiteral("QVTextBox::QVText"),
            QStringLiteral("QVTextMultiline::QVTextArea")};
}

} // namespace

void tst_ControlPropertySheet::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariants and needs the type registered by its full
    // name to record the error of valueRefused.
    qRegisterMetaType<ZunelCore::ControlError>();
    // Designer looks for widget plugins in each library path's "designer" folder.
    QCoreApplication::addLibraryPath(QStringLiteral(PLUGIN_ROOT));
    m_topLevel = std::make_unique<QWidget>();
    m_core = QDesignerComponents::createFormEditor(m_topLevel.get());
    QVERIFY(m_core);
    m_core->setTopLevel(m_topLevel.get());
    QDesignerComponents::initializePlugins(m_core);
    new QDesignerIntegration(m_core, m_topLevel.get());
}

void tst_ControlPropertySheet::cleanupTestCase()
{
    // Deletes the core and the integration with their parent. m_core is not cleared and must not
    // be used after this.
    m_topLevel.reset();
}

void tst_ControlPropertySheet::init()
{
    // A new window per test keeps the selection and the undo history of one test out of the next.
    m_form = m_core->formWindowManager()->createFormWindow(m_topLevel.get());
    m_core->formWindowManager()->setActiveFormWindow(m_form);
}

void tst_ControlPropertySheet::cleanup()
{
    // The manager has to forget the window before it is deleted, or it would keep a pointer to a
    // dead form.
    m_core->formWindowManager()->removeFormWindow(m_form);
    delete m_form;
    m_form = nullptr;
}

// Fills the form from kForm and returns its control, already selected. The result is null when the
// XML is not accepted or when Designer put something other than a Control under that name, so
// callers check it first.
Control *tst_ControlPropertySheet::load(const QString &className, const QString &properties)
{
    if (!m_form->setContents(kForm.arg(className, properties)))
        return nullptr;
    auto *control = m_form->mainContainer()->findChild<Control *>(QStringLiteral("field"));
    if (control) {
        // The cursor's setProperty works on the selection, so the control must be the one selected
        // widget before a test edits it.
        m_form->clearSelection(false);
        m_form->selectWidget(control, true);
    }
    return control;
}

QDesignerPropertySheetExtension *tst_ControlPropertySheet::sheet(Control *control) const
{
    // Asks the extension manager, as Designer's own parts do, so the tests work on the sheet that
    // the property editor would use.
    return qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), control);
}

// The control's <property> element as Designer saves the form; null when not saved.
QDomElement tst_ControlPropertySheet::savedProperty(const QString &name) const
{
    QDomDocument saved;
    if (!saved.setContent(m_form->contents()))
        return QDomElement();
    const QDomNodeList widgets = saved.elementsByTagName(QStringLiteral("widget"));
    // The list holds nested widgets too, here the outer Form first and then the field, so the name
    // decides which one is searched.
    for (int w = 0; w < widgets.size(); ++w) {
        const QDomElement widget = widgets.at(w).toElement();
        if (widget.attribute(QStringLiteral("name")) != QLatin1StringView("field"))
            continue;
        // Only direct children are visited, so a property of some inner element cannot be taken
        // for one of the control's.
        for (QDomElement p = widget.firstChildElement(QStringLiteral("property")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("property"))) {
            if (p.attribute(QStringLiteral("name")) == name)
                return p;
        }
    }
    return QDomElement();
}

void tst_ControlPropertySheet::listsEachPropertyOnce_data()
{
    QTest::addColumn<QString>("className");
    for (const QString &className : controlClasses())
        QTest::newRow(qPrintable(className)) << className;
}

// Qt's "font" and "enabled" beside the control's "Font" and "Enabled" were
// two rows for one setting.
void tst_ControlPropertySheet::listsEachPropertyOnce()
{
    QFETCH(QString, className);
    Control *control = load(className);
    QVERIFY(control);
    QDesignerPropertySheetExtension *rows = sheet(control);
    QVERIFY(rows);

    // Keyed by lower-case name, so "Font" and "font" meet in one entry. The stored spelling serves
    // the failure message and the two comparisons at the end.
    QHash<QString, QString> shown; // lower-case name -> name
    for (int i = 0; i < rows->count(); ++i) {
        // Hidden rows may repeat a name, because the property editor does not show them.
        if (!rows->isVisible(i))
            continue;
        const QString name = rows->propertyName(i);
        QVERIFY2(!shown.contains(name.toLower()),
                 qPrintable(name + QStringLiteral(" beside ") + shown.value(name.toLower())));
        shown.insert(name.toLower(), name);
    }
    // Of each pair it is the control's own spelling that must remain. A sheet with neither row
    // fails here too, since value() then gives an empty string.
    QCOMPARE(shown.value(QStringLiteral("font")), QStringLiteral("Font"));
    QCOMPARE(shown.value(QStringLiteral("enabled")), QStringLiteral("Enabled"));
}

void tst_ControlPropertySheet::editsAColourWithDesignersColourEditor_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<uint>("systemDefault");
    for (const QString &className : controlClasses()) {
        QTest::addRow("%s.BackColor", qPrintable(className))
            << className << "BackColor" << uint(ControlKit::kSystemWindowBackground);
        QTest::addRow("%s.ForeColor", qPrintable(className))
            << className << "ForeColor" << uint(ControlKit::kSystemWindowText);
    }
}

void tst_ControlPropertySheet::editsAColourWithDesignersColourEditor()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(uint, systemDefault);
    Control *control = load(className);
    QVERIFY(control);
    QDesignerPropertySheetExtension *rows = sheet(control);
    // This name is how the sheet labels the second row of a colour property. "BackColor" is the
    // number and "BackColor (color)" the same value as a QColor.
    const QString colorRow = property + QStringLiteral(" (color)");
    const int number = rows->indexOf(property);
    const int color = rows->indexOf(colorRow);
    QVERIFY(number >= 0);
    // The colour row stands right below its number row, so the sheet's indexes after it are
    // shifted against those of a sheet without such rows.
    QCOMPARE(color, number + 1);
    QVERIFY(rows->isVisible(color));
    QCOMPARE(rows->property(color).metaType().id(), QMetaType::QColor);
    // The default is a system colour, so what the row shows depends on the control's palette and
    // is worked out from it here.
    QCOMPARE(rows->property(color).value<QColor>(),
             *ControlKit::toQColor(systemDefault, control->palette()));

    // Picked in the colour editor: the control takes the OLE colour, the
    // form stores it as its number, and the colour row is never saved.
    m_form->cursor()->setProperty(colorRow, QColor(0x12, 0x34, 0x56));
    // An OLE colour has red in its lowest byte. Red 0x12, green 0x34 and blue 0x56 therefore give
    // 0x563412, the reverse of the usual RGB order.
    QCOMPARE(control->property(property.toLatin1().constData()).toUInt(), 0x563412u);
    QCOMPARE(rows->property(number).toUInt(), 0x563412u);
    QVERIFY(rows->isChanged(color));
    QCOMPARE(savedProperty(property).firstChildElement().tagName(), QStringLiteral("UInt"));
    QCOMPARE(savedProperty(property).text(), QString::number(0x563412u));
    QVERIFY(savedProperty(colorRow).isNull());

    // Reset gives the system colour back, which is the default, not saved.
    m_form->cursor()->resetWidgetProperty(control, colorRow);
    // The reset was asked for on the colour row, yet the number behind it must go back as well,
    // because both rows stand for one property.
    QCOMPARE(control->property(property.toLatin1().constData()).toUInt(), systemDefault);
    QVERIFY(!rows->isChanged(number));
    QVERIFY(savedProperty(property).isNull());

    // Undo goes back to the picked colour.
    m_form->commandHistory()->undo();
    // The history holds two commands, the pick and the reset. One undo takes back the reset alone,
    // so the picked number returns and not the default.
    QCOMPARE(control->property(property.toLatin1().constData()).toUInt(), 0x563412u);
}

// A system colour is chosen by its OLE number, and stays one.
void tst_ControlPropertySheet::keepsASystemColourAsStored()
{
    const uint highlight = ControlKit::kSystemColorFlag | 13u;
    Control *control = load(
        QStringLiteral("KMTextBox::KMText"),
        QStringLiteral("<property name=\"ForeColor\"><UInt>%1</UInt></property>").arg(highlight));
    QVERIFY(control);
    QDesignerPropertySheetExtension *rows = sheet(control);
    QCOMPARE(control->property("ForeColor").toUInt(), highlight);
    // The colour row shows what the system colour looks like in this palette, while the stored
    // number stays a reference and is not turned into fixed RGB.
    QCOMPARE(rows->property(rows->indexOf(QStringLiteral("ForeColor (color)"))).value<QColor>(),
             control->palette().color(QPalette::Active, QPalette::Highlight));
    // Loading and saving without an edit must give back the same number, or opening a form would
    // already alter it.
    QCOMPARE(savedProperty(QStringLiteral("ForeColor")).text(), QString::number(highlight));

    m_form->cursor()->setProperty(QStringLiteral("BackColor"),
                                  uint(ControlKit::kSystemColorFlag | 15u));
    QCOMPARE(control->property("BackColor").toUInt(), ControlKit::kSystemColorFlag | 15u);
    QCOMPARE(savedProperty(QStringLiteral("BackColor")).text(),
             QString::number(ControlKit::kSystemColorFlag | 15u));
}

void tst_ControlPropertySheet::showsARefusedValueAsRefused_data()
{
    // "row" is the name that is edited and "property" the one that is read back and looked up in
    // the saved form. They are the same in these rows, but a row such as "BackColor (color)" would
    // need both.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QVariant>("refused");
    QTest::addColumn<QString>("property");

    QTest::newRow("negative MaxLength") << "KMTextBox::KMText" << "MaxLength" << QVariant(-1)
                                        << "MaxLength";
    QTest::newRow("BackColor no colour") << "QVTextMultiline::QVTextArea" << "BackColor"
                                         << QVariant(0xFF000000u) << "BackColor";
    QTest::newRow("unknown system colour") << "QVTextBox::QVText" << "ForeColor"
                                           << QVariant(0x80000040u) << "ForeColor";
}

// The control keeps what it had, the row is not marked as changed (so the
// form does not store the refused value), and the sheet says why.
void tst_ControlPropertySheet::showsARefusedValueAsRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, row);
    QFETCH(QVariant, refused);
    QFETCH(QString, property);
    Control *control = load(className);
    QVERIFY(control);
    QDesignerPropertySheetExtension *rows = sheet(control);
    const int index = rows->indexOf(row);
    // Read before the edit, as the value which the control, the sheet and the form must still
    // agree on afterwards.
    const QVariant before = control->property(property.toLatin1().constData());
    // The spy needs the sheet as a QObject, which the extension interface is not, so the manager
    // is asked for the object itself.
    QObject *sheetObject =
        m_core->extensionManager()->extension(control, Q_TYPEID(QDesignerPropertySheetExtension));
    // The signal is named by text, so a change to its signature is not noticed by the compiler.
    // isValid() catches it at run time.
    QSignalSpy refusals(sheetObject, SIGNAL(valueRefused(QString, ZunelCore::ControlError)));
    QVERIFY(refusals.isValid());

    m_form->cursor()->setProperty(row, refused);

    QCOMPARE(control->property(property.toLatin1().constData()), before);
    QCOMPARE(rows->property(index), before);
    QVERIFY(!rows->isChanged(index));
    QVERIFY(savedProperty(property).isNull());
    // One edit gives exactly one refusal, so the user would not get the same message twice.
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().at(0).toString(), row);
    // All the rows expect the same error number, whether the value is a negative length or an
    // unusable colour.
    QCOMPARE(refusals.first().at(1).value<ZunelCore::ControlError>().number(),
             ZunelCore::ControlError::InvalidPropertyValue);

    // The next accepted value is marked as changed again.
    const QVariant accepted = property == QLatin1StringView("MaxLength") ? QVariant(12)
                                                                          : QVariant(0xFFu);
    // An earlier refusal must not leave the row stuck as unchanged. MaxLength then saves as "12",
    // and the colours save 0xFF as "255".
    m_form->cursor()->setProperty(row, accepted);
    QVERIFY(rows->isChanged(index));
    QCOMPARE(savedProperty(property).text(), accepted.toString());
}

// Designer's "+" adds a dynamic property after the rows the sheet inserted.
void tst_ControlPropertySheet::savesADynamicPropertyBesideTheColourRows()
{
    Control *control = load(QStringLiteral("QVTextMultiline::QVTextArea"));
    QVERIFY(control);
    QDesignerPropertySheetExtension *rows = sheet(control);
    auto *dynamic = qt_extension<QDesignerDynamicPropertySheetExtension *>(
        m_core->extensionManager(), control);
    QVERIFY(dynamic && dynamic->dynamicPropertiesAllowed());
    // The name belongs to a row the sheet made up itself, so a dynamic property may not take it.
    QVERIFY(!dynamic->canAddDynamicProperty(QStringLiteral("BackColor (color)")));

    // The index returned must count the inserted colour rows. The next checks go both ways, from
    // index to name and from name to index, and would fail if one direction left them out.
    const int added = dynamic->addDynamicProperty(QStringLiteral("campo"), QStringLiteral("nota"));
    QCOMPARE(rows->propertyName(added), QStringLiteral("campo"));
    QCOMPARE(rows->indexOf(QStringLiteral("campo")), added);
    QVERIFY(dynamic->isDynamicProperty(added));
    QVERIFY(!dynamic->isDynamicProperty(rows->indexOf(QStringLiteral("ForeColor (color)"))));
    // The sheet is used directly here and not through an undo command, so the test marks the row
    // as changed itself before it looks at the saved form.
    rows->setChanged(added, true);
    QCOMPARE(savedProperty(QStringLiteral("campo")).text(), QStringLiteral("nota"));

    QVERIFY(dynamic->removeDynamicProperty(added));
    // From here on "added" no longer stands for this property, so the saved form is searched by
    // name.
    QVERIFY(savedProperty(QStringLiteral("campo")).isNull());
}

QTEST_MAIN(tst_ControlPropertySheet)
#include "tst_controlpropertysheet.moc"
