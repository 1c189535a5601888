// What assistive technology hears of a text control's field: the spoken
// name and description worked out alone, and the same on the focused
// editor of each control, shown on a form beside its label.

#include "AccessibleField_p.h"
#include "FakeSite.h"
#include "KMText.h"
#include "QVText.h"
#include "QVTextArea.h"
#include "RegionalText.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using TextKit::TextControl;
namespace AccessibleField = TextKit::AccessibleField;

namespace {

using MakeControl = TextControl *(*)(QWidget *parent);

// The name is a C string because the row titles are formatted with %s. The make functions capture
// nothing, which is what lets them convert to a plain function pointer.
struct ControlType
{
    const char *name;
    MakeControl make;
};

// The order matters: inputThatIsNotAcceptableIsTold_data() picks the controls by index, and
// aTypedNumberIsReadAsShown_data() takes the first two as the ones with a data type. A new type
// belongs at the end.
const QList<ControlType> &controlTypes()
{
    static const QList<ControlType> types = {
        {"KMText",
         [](QWidget *parent) -> TextControl * {
             return new KMTextBox::KMText(parent);
         }},
        {"QVText",
         [](QWidget *parent) -> TextControl * {
             return new QVTextBox::QVText(parent);
         }},
        {"QVTextArea",
         [](QWidget *parent) -> TextControl * {
             return new QVTextMultiline::QVTextArea(parent);
         }},
    };
    return types;
}

void addRowPerControlType()
{
    QTest::addColumn<MakeControl>("make");
    for (const ControlType &type : controlTypes())
        QTest::newRow(type.name) << type.make;
}

// A label, the control it names and a line edit after it, in one window;
// the control is set up at design time until shown.
struct Form
{
    explicit Form(MakeControl make)
    {
        // The children are made in the order label, control, next, and Qt's default tab order
        // follows creation, so Tab goes from the control to next.
        auto *layout = new QVBoxLayout(&window);
        // The "&" marks the shortcut letter and must not be heard: the tests expect "Fecha de
        // alta".
        label = new QLabel(QStringLiteral("&Fecha de alta"), &window);
        control = make(&window);
        next = new QLineEdit(&window);
        control->setSite(&site);
        control->initProperties();
        // The buddy is the control, not the editor inside it that takes the focus, so the name has
        // to find its way from the one to the other.
        label->setBuddy(control);
        layout->addWidget(label);
        layout->addWidget(control);
        layout->addWidget(next);
    }

    // True once the window is active at run time and the control's editor has the focus.
    bool focusAtRunTime()
    {
        // Switched before the window is shown, so the control first appears already at run time.
        site.userMode = true;
        window.show();
        QApplication::setActiveWindow(&window);
        // Gives false after a timeout, so the caller's QVERIFY fails there instead of comparing
        // what an inactive window says.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        control->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == editor();
    }

    // The editor that takes the focus for the control.
    QWidget *editor() const
    {
        // Follows the focus proxies down to the widget that has none; a control without a proxy is
        // its own editor. It is worked out on every call, so a proxy that changes while the test
        // runs is picked up.
        QWidget *editor = control;
        while (editor->focusProxy())
            editor = editor->focusProxy();
        return editor;
    }

    // What assistive technology reads of that editor.
    QAccessibleInterface *heard() const { return QAccessible::queryAccessibleInterface(editor()); }

    // Declared before window so that it is destroyed after it: the control, a child of the window,
    // was given this site's address.
    FakeSite site;
    QWidget window;
    QLabel *label = nullptr;
    TextControl *control = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

// Lets QTest store the function pointer in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(MakeControl)

class tst_AccessibleField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row, so a locale set by one row does not carry over into the next.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void spokenName_data();
    void spokenName();
    void spokenDescription_data();
    void spokenDescription();

    void focusedEditorCarriesTheFieldsName_data();
    void focusedEditorCarriesTheFieldsName();
    void focusedEditorTellsWhatTheFieldIs_data();
    void focusedEditorTellsWhatTheFieldIs();
    void aFieldIsNamedWhenAssistiveTechnologyReachesIt_data() { addRowPerControlType(); }
    void aFieldIsNamedWhenAssistiveTechnologyReachesIt();
    void aChangeReachesAssistiveTechnology_data() { addRowPerControlType(); }
    void aChangeReachesAssistiveTechnology();
    void inputThatIsNotAcceptableIsTold_data();
    void inputThatIsNotAcceptableIsTold();
    void aTypedNumberIsReadAsShown_data();
    void aTypedNumberIsReadAsShown();
};

void tst_AccessibleField::spokenName_data()
{
    // The three possible sources come in their order of precedence, and spoken is the one expected
    // to win.
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("msgName");
    QTest::addColumn<QString>("spoken");

    // All three sources are filled, so only precedence can pick the own name.
    QTest::newRow("own name first") << "Código"
                                    << "&Etiqueta"
                                    << "Mensaje"
                                    << "Código";
    QTest::newRow("label without its mark") << ""
                                            << "Fecha de &alta"
                                            << "Mensaje"
                                            << "Fecha de alta";
    // A doubled "&" stands for one real ampersand while a single one disappears, so dropping every
    // "&" would fail here.
    QTest::newRow("doubled mark is an ampersand") << ""
                                                  << "&Pérdidas && ganancias"
                                                  << ""
                                                  << "Pérdidas & ganancias";
    // A mark with no letter after it is dropped too, without reading past the end of the text.
    QTest::newRow("mark at the end") << ""
                                     << "Total&"
                                     << ""
                                     << "Total";
    // Without its mark this label is only spaces. It has to count as blank, or the field would be
    // announced as silence although a message name is there.
    QTest::newRow("blank label gives the message name") << ""
                                                        << " & "
                                                        << "Importe"
                                                        << "Importe";
    QTest::newRow("message name alone") << ""
                                        << ""
                                        << "Importe"
                                        << "Importe";
    // With no source at all the name is empty rather than some filler text.
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << "";
}

void tst_AccessibleField::spokenName()
{
    QFETCH(QString, ownName);
    QFETCH(QString, label);
    QFETCH(QString, msgName);
    QFETCH(QString, spoken);
    QCOMPARE(AccessibleField::name(ownName, label, msgName), spoken);
}

void tst_AccessibleField::spokenDescription_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("spoken");

    // With no part to tell, the result is empty, with no stray comma.
    QTest::newRow("nothing to say") << "" << false << true << "";
    QTest::newRow("own alone") << "Día del alta" << false << true << "Día del alta";
    QTest::newRow("required") << "" << true << true << "obligatorio";
    QTest::newRow("not acceptable") << "" << false << false << "entrada no válida";
    // Fixes the order of the parts, own text, required, not acceptable, and the ", " that joins
    // them.
    QTest::newRow("all") << "Día del alta" << true << false
                         << "Día del alta, obligatorio, entrada no válida";
}

void tst_AccessibleField::spokenDescription()
{
    QFETCH(QString, own);
    QFETCH(bool, required);
    QFETCH(bool, acceptable);
    QFETCH(QString, spoken);
    QCOMPARE(AccessibleField::description(own, required, acceptable), spoken);
}

void tst_AccessibleField::focusedEditorCarriesTheFieldsName_data()
{
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QString>("ownName");
    // Says what the label points to: "control", "editor" for the inner editor, or "none" when it
    // names the line edit next to it.
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<QString>("spoken");

    for (const ControlType &type : controlTypes()) {
        QTest::addRow("%s: its label", type.name) << type.make << ""
                                                  << "control"
                                                  << "Fecha de alta";
        QTest::addRow("%s: the label of its editor", type.name) << type.make << ""
                                                                << "editor"
                                                                << "Fecha de alta";
        QTest::addRow("%s: its own name over the label", type.name)
            << type.make << "Alta del cliente"
            << "control"
            << "Alta del cliente";
        // "Alta" differs from the label's "Fecha de alta", so the result shows which source was
        // used.
        QTest::addRow("%s: its message name without a label", type.name) << type.make << ""
                                                                         << "none"
                                                                         << "Alta";
    }
}

void tst_AccessibleField::focusedEditorCarriesTheFieldsName()
{
    QFETCH(MakeControl, make);
    QFETCH(QString, ownName);
    QFETCH(QString, buddy);
    QFETCH(QString, spoken);
    Form form(make);
    // Set in every row, so the rows with a label also prove that the label goes before the message
    // name.
    form.control->setZMsgName(QStringLiteral("Alta"));
    form.control->setAccessibleName(ownName);
    // Giving the label to the other line edit takes it away from the control, and this happens
    // before the control first gets the focus.
    if (buddy == u"none")
        form.label->setBuddy(form.next);
    QVERIFY(form.focusAtRunTime());
    // The inner editor is looked up only once the control has the focus, as a text area may create
    // it late. The focus then goes away and comes back, so the control is entered afresh with the
    // new buddy in place.
    if (buddy == u"editor") {
        form.label->setBuddy(form.editor());
        form.next->setFocus();
        form.control->setFocus();
    }

    QAccessibleInterface *editor = form.heard();
    // Stops the test here if there is no interface, before the next lines use it.
    QVERIFY(editor);
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QCOMPARE(editor->text(QAccessible::Name), spoken);
}

void tst_AccessibleField::focusedEditorTellsWhatTheFieldIs_data()
{
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QString>("ownDescription");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("spoken");

    for (const ControlType &type : controlTypes()) {
        QTest::addRow("%s: required", type.name) << type.make << ""
                                                 << "" << true << "obligatorio";
        // Both texts are set, and only the description is expected: the tool tip must not be heard
        // beside it.
        QTest::addRow("%s: its description, required", type.name)
            << type.make << "Día del alta"
            << "Se pone sola" << true << "Día del alta, obligatorio";
        // With no description of its own, the field is described by its tool tip.
        QTest::addRow("%s: its tool tip, required", type.name)
            << type.make << ""
            << "Se pone sola" << true << "Se pone sola, obligatorio";
        QTest::addRow("%s: its description alone", type.name) << type.make << "Día del alta"
                                                              << "" << false << "Día del alta";
    }
}

void tst_AccessibleField::focusedEditorTellsWhatTheFieldIs()
{
    QFETCH(MakeControl, make);
    QFETCH(QString, ownDescription);
    QFETCH(QString, toolTip);
    QFETCH(bool, required);
    QFETCH(QString, spoken);
    Form form(make);
    // Everything is set at design time, before the form is shown, so the description must already
    // be complete when the field first gets the focus.
    QVERIFY(form.control->setZRequired(required));
    form.control->setAccessibleDescription(ownDescription);
    form.control->setToolTip(toolTip);
    QVERIFY(form.focusAtRunTime());

    QCOMPARE(form.heard()->text(QAccessible::Description), spoken);
}

void tst_AccessibleField::aFieldIsNamedWhenAssistiveTechnologyReachesIt()
{
    QFETCH(MakeControl, make);
    Form form(make);
    form.site.userMode = true;
    form.window.show();
    // Waits for the window to be shown, not active, as this test never gives the control the focus
    // itself.
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));

    // A screen reader that starts after the form is shown walks down to
    // fields that never had the focus.
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(form.control);
    // The control around the editor has the role of a plain container.
    QCOMPARE(field->role(), QAccessible::Client);
    // Heard once, on the editor, not again on the control around it.
    QCOMPARE(field->text(QAccessible::Name), QString());
    // Goes down through first children only, so the editor must be reachable that way. A widget
    // with no children gives null and ends the loop, and the check after it then fails.
    while (field && field->role() != QAccessible::EditableText)
        field = field->child(0);
    QVERIFY(field);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Fecha de alta"));
}

void tst_AccessibleField::aChangeReachesAssistiveTechnology()
{
    QFETCH(MakeControl, make);
    Form form(make);
    QVERIFY(form.control->setZRequired(true));
    QVERIFY(form.focusAtRunTime());
    // A starting point: the later checks on the description mean something only if "obligatorio"
    // was heard first.
    QCOMPARE(form.heard()->text(QAccessible::Description), QStringLiteral("obligatorio"));

    // A host renames the field while the user is elsewhere: it is heard by
    // its new name when the user comes back to it.
    form.next->setFocus(Qt::TabFocusReason);
    // The focus is on the other line edit at this point, so the new name may wait until the
    // control is entered again.
    form.control->setAccessibleName(QStringLiteral("Alta del cliente"));
    form.control->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.heard()->text(QAccessible::Name), QStringLiteral("Alta del cliente"));
    // A member changed while the field is heard is told at once.
    if (auto *area = qobject_cast<QVTextMultiline::QVTextArea *>(form.control)) {
        // The focus stays in the field, so the description has to empty without the control being
        // entered again.
        QVERIFY(area->setZRequired(false));
        QCOMPARE(form.heard()->text(QAccessible::Description), QString());
    } else if (auto *box = qobject_cast<KMTextBox::KMText *>(form.control)) {
        // The field is still required, so the new tool tip is expected in front of "obligatorio"
        // and does not replace it.
        box->setToolTipText(QStringLiteral("Se pone sola"));
        QCOMPARE(form.heard()->text(QAccessible::Description),
                 QStringLiteral("Se pone sola, obligatorio"));
    }
}

void tst_AccessibleField::inputThatIsNotAcceptableIsTold_data()
{
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QString>("locale");
    // A data type as a plain int, because each control has its own enum; 0 means the row tests the
    // length limit instead.
    QTest::addColumn<int>("kind");
    // A row fills either typed, entered key by key, or set, given through setText(); the other one
    // stays empty.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("set");

    const MakeControl km = controlTypes().at(0).make;
    const MakeControl qv = controlTypes().at(1).make;
    const MakeControl area = controlTypes().at(2).make;
    for (const char *locale : {"es_ES", "en_US"}) {
        // Both texts mean 31 February, a day that no year has, written in the order of the locale:
        // day first for es_ES, month first for en_US.
        const QString dayFirst = QString::fromLatin1(locale) == u"es_ES"
                                     ? QStringLiteral("31/02/1990")
                                     : QStringLiteral("02/31/1990");
        QTest::addRow("KMText: impossible date, %s", locale)
            << km << locale << int(KMTextBox::KMText::qvDate) << dayFirst << "";
        QTest::addRow("QVText: impossible date, %s", locale)
            << qv << locale << int(QVTextBox::QVText::qvDate) << dayFirst << "";
        // Twenty digits are more than the 15 to 17 significant ones a double can keep.
        QTest::addRow("KMText: more digits than a number holds, %s", locale)
            << km << locale << int(KMTextBox::KMText::qvDouble) << ""
            << "12345678901234567890";
        QTest::addRow("QVText: more digits than a number holds, %s", locale)
            << qv << locale << int(QVTextBox::QVText::qvDouble) << ""
            << "12345678901234567890";
    }
    // The text has 11 characters and the test sets a limit of 3. It is put there through
    // setText(), not by typing.
    QTest::addRow("QVTextArea: longer than its limit") << area << "es_ES" << 0 << ""
                                                       << "más de tres";
}

void tst_AccessibleField::inputThatIsNotAcceptableIsTold()
{
    QFETCH(MakeControl, make);
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, set);
    // Set before the form is built, so the control is made and shown under the row's locale.
    QLocale::setDefault(QLocale(locale));
    Form form(make);
    // setProperty() gives false for a property the class does not declare, so a control without
    // ZDataType would fail here and not later with a puzzling description.
    if (kind)
        QVERIFY(form.control->setProperty("ZDataType", kind));
    else
        QVERIFY(form.control->setMaxLength(3));
    QVERIFY(form.focusAtRunTime());
    // The empty field has nothing to tell, so the text heard at the end can only come from the
    // input that follows.
    QCOMPARE(form.heard()->text(QAccessible::Description), QString());

    if (!set.isEmpty())
        form.control->setText(set);
    UserInput::type(form.editor(), typed);
    // Tab ends the entry. heard() finds the editor through the control and not through the focus,
    // so it still reads this field after the focus has moved on.
    QTest::keyClick(form.editor(), Qt::Key_Tab);
    // Checked first, so that a failure tells apart input the control took as acceptable from input
    // it refused without saying so.
    QVERIFY(!form.control->hasAcceptableInput());
    QCOMPARE(form.heard()->text(QAccessible::Description), QStringLiteral("entrada no válida"));
}

void tst_AccessibleField::aTypedNumberIsReadAsShown_data()
{
    QTest::addColumn<MakeControl>("make");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");

    // Only the two controls with a data type; the text area at index 2 is left out.
    for (const ControlType &type : controlTypes().mid(0, 2)) {
        QTest::addRow("%s, es_ES", type.name) << type.make << "es_ES"
                                              << "1.234,50";
        QTest::addRow("%s, en_US", type.name) << type.make << "en_US"
                                              << "1,234.50";
    }
}

void tst_AccessibleField::aTypedNumberIsReadAsShown()
{
    QFETCH(MakeControl, make);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    Form form(make);
    // One enum serves both controls, so the QVText rows depend on qvDouble being the same number
    // in each.
    QVERIFY(form.control->setProperty("ZDataType", int(KMTextBox::KMText::qvDouble)));
    // With two places, 1234.5 gets its final zero, as in "1.234,50".
    QVERIFY(form.control->setProperty("ZDecimalPlaces", 2));
    QVERIFY(form.focusAtRunTime());

    // The number is written here with one decimal and no grouping mark, while the expected text
    // has both the mark and a second decimal, so typed text left unformatted would fail.
    UserInput::type(form.editor(), regional(QStringLiteral("1234.5")));
    QTest::keyClick(form.editor(), Qt::Key_Tab);
    // Checks what the control itself shows first; the lines below compare what is heard with that
    // same text.
    QCOMPARE(form.control->Text(), shown);
    QAccessibleTextInterface *text = form.heard()->textInterface();
    QVERIFY(text);
    // Reads the whole text by its character count, so a count left over from the typed text would
    // cut it short or run past it.
    QCOMPARE(text->text(0, text->characterCount()), shown);
    // Assistive technology may read the field by its text or by its value, so both have to give
    // the formatted number.
    QCOMPARE(form.heard()->text(QAccessible::Value), shown);
}

// Makes a main() with a QApplication, which the widgets need; the moc file is included because the
// test class is declared in a source file.
QTEST_MAIN(tst_AccessibleField)
#include "tst_accessiblefield.moc"
