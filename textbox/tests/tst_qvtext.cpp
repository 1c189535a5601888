/*
 * Drives QVText through its setters, through simulated keys and through property bags, and sets
 * its metadata against that of KMText, whose members it must match except for a few. Setter tests
 * use a bare control on a FakeSite, whose userMode switches from design time to run time and whose
 * reported list collects the names of changed properties. Typing tests go through Form: its
 * constructor configures the first control, activate() focuses it, and leave() takes the focus
 * away, which is when the field formats or empties its text. The number tests rely on the es_ES
 * default that init() installs.
 */
#include "ControlError.h"
#include "ControlMetadata.h"
#include "ControlSite.h"
#include "FakeSite.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "QVText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMetaEnum>
#include <QTest>
#include <QVBoxLayout>

using ZunelCore::ControlError;
using QVTextBox::QVText;

namespace {

// Two first-edition controls in an active window; the first has the focus.
struct Form
{
    explicit Form(const std::function<void(QVText &)> &designTime)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QVText *&control : controls) {
            control = new QVText(&window);
            control->setSite(&site);
            control->initProperties();
            layout->addWidget(control);
        }
        // The callback has to run before userMode turns true: at run time setZDataType fails with
        // error 382, so the tests could not choose a kind.
        designTime(*controls[0]);
        site.userMode = true;
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Returns false when the window does not become active, as an inactive window gives no widget
    // the focus. The focus is requested on the control but checked on its inner line edit, which
    // is where the keys are sent.
    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        controls[0]->setFocus(Qt::TabFocusReason);
        return controls[0]->textBox()->hasFocus();
    }

    // Tab needs somewhere to go, hence the second control in the layout.
    void leave() { QTest::keyClick(controls[0]->textBox(), Qt::Key_Tab); }

    // Declared before the window so that it is destroyed after it: the controls are children of
    // the window and hold a pointer to this site.
    FakeSite site;
    QWidget window;
    QVText *controls[2] = {};
};

// Gives an empty array when the file cannot be opened, which the caller checks before it searches
// the bytes.
QByteArray libraryBytes(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_QVText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void dataTypeIsDesignTimeOnly();
    void editionsExposeOnlyTheirOwnMembers();
    void librariesCarryOnlyTheirOwnClass();
    void metadataOfTheFirstEdition();
    void pointStaysAsTypedAndFormatsRegionally();
    void maxLengthNeverCutsTheFormattedNumber();
    void dateIsKeptAsTypedOrEmptied_data();
    void dateIsKeptAsTypedOrEmptied();
    void readingFormattedTextEmptiesANonDateAtOnce();
    void propertyBagHasNoToolTipText();
    void everyPasteIntoADateFollowsTheDateRule();
};

void tst_QVText::dataTypeIsDesignTimeOnly()
{
    FakeSite site;
    QVText control;
    control.setSite(&site);
    // The cast forces a number that this edition's enum does not name. At design time it is
    // refused with 380, and the comparison of reported below shows that only the later, valid
    // change reached the site.
    QCOMPARE(errorOf(control, [&] { control.setZDataType(QVText::qvDataTypes(12)); }), 380);
    control.setZDataType(QVText::qvDate);
    QCOMPARE(site.reported, QStringList{QStringLiteral("ZDataType")});

    site.userMode = true;
    site.reported.clear();
    QCOMPARE(errorOf(control, [&] { control.setZDataType(QVText::qvCurrency); }), 382);
    // Even assigning the current value fails at run time. The next line shows the order of the
    // checks: 12 now gives 382 and not 380, so the mode is tested before the range.
    QCOMPARE(errorOf(control, [&] { control.setZDataType(QVText::qvDate); }), 382);
    QCOMPARE(errorOf(control, [&] { control.setZDataType(QVText::qvDataTypes(12)); }), 382);
    QCOMPARE(control.ZDataType(), QVText::qvDate);
    QCOMPARE(site.reported, QStringList());

    control.setZDecimalPlaces(3); // still settable at run time, by the kind's rule
    QCOMPARE(control.ZDecimalPlaces(), 0);
}

void tst_QVText::editionsExposeOnlyTheirOwnMembers()
{
    using namespace ControlKit::ControlMetadata;
    const QMetaObject &first = QVText::staticMetaObject;
    const QMetaObject &second = KMTextBox::KMText::staticMetaObject;

    // The expected list is derived from the second edition, so a property added to one edition
    // alone fails here, and so does a different order.
    QStringList expected = properties(second);
    expected.removeOne(QStringLiteral("ToolTipText"));
    QCOMPARE(properties(first), expected);
    QCOMPARE(methods(first), QStringList{QStringLiteral("Refresh")});
    QCOMPARE(events(first), events(second));
    // Looks in the meta-object itself, where -1 means no such signature, so a member that was
    // merely left out of the metadata lists would still be found.
    QCOMPARE(first.indexOfMethod("fAutocompleteDate(QString,bool,bool,bool)"), -1);
    QVERIFY(second.indexOfMethod("fAutocompleteDate(QString,bool,bool,bool)") >= 0);
    QCOMPARE(first.indexOfSignal("ToolTipTextChanged(QString)"), -1);
    QVERIFY(second.indexOfSignal("ToolTipTextChanged(QString)") >= 0);
    QCOMPARE(first.userProperty().name(), "value");

    const QMetaEnum firstKinds = QMetaEnum::fromType<QVText::qvDataTypes>();
    const QMetaEnum secondKinds = QMetaEnum::fromType<KMTextBox::KMText::qvDataTypes>();
    QCOMPARE(firstKinds.keyCount(), 11);
    QCOMPARE(firstKinds.keyToValue("qvMonth"), -1);
    QCOMPARE(firstKinds.keyToValue("qvYear"), -1);
    QCOMPARE(secondKinds.keyCount(), 13);
    // Shared names must keep the same numbers in both editions, because a stored kind is a bare
    // number. The second edition has the eleven names of the first plus qvMonth and qvYear,
    // thirteen in all.
    for (int i = 0; i < firstKinds.keyCount(); ++i)
        QCOMPARE(secondKinds.keyToValue(firstKinds.key(i)), firstKinds.value(i));

    QVText control;
    // QObject::setProperty returns false for an undeclared name and stores it as a dynamic
    // property, so the tool tip of the box must stay empty.
    QVERIFY(!control.setProperty("ToolTipText", QStringLiteral("x")));
    QCOMPARE(control.textBox()->toolTip(), QString());
}

void tst_QVText::librariesCarryOnlyTheirOwnClass()
{
    const QByteArray first = libraryBytes(QVTEXTBOX_LIBRARY);
    const QByteArray second = libraryBytes(KMTEXTBOX_LIBRARY);
    // Tells a library that could not be read apart from one that holds the wrong names.
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first.contains("QVText") && !first.contains("KMText"));
    QVERIFY(second.contains("KMText") && !second.contains("QVText"));
}

void tst_QVText::metadataOfTheFirstEdition()
{
    using namespace ControlKit::ControlMetadata;
    const QMetaObject &meta = QVText::staticMetaObject;
    QCOMPARE(typeLibrary(meta), QStringLiteral("QVTextBox"));
    QCOMPARE(typeLibraryVersion(meta), QStringLiteral("2.1"));
    QCOMPARE(typeLibraryHelp(meta), QStringLiteral("Zunel QVTextBox Control 1.0"));
    QCOMPARE(fileVersion(meta), QStringLiteral("1.00.0016"));
    QCOMPARE(progId(meta), QStringLiteral("QVTextBox.QVText"));
    QCOMPARE(helpString(meta, QStringLiteral("ToolTipText")), QString());
    // The second edition's help, member for member.
    for (const QString &member : properties(meta) + methods(meta) + events(meta)) {
        // Checked first because two empty help strings would pass the comparison that follows.
        QVERIFY2(!helpString(meta, member).isEmpty(), qPrintable(member));
        QCOMPARE(helpString(meta, member), helpString(KMTextBox::KMText::staticMetaObject, member));
    }
    QCOMPARE(helpString(meta, QStringLiteral("ZRequired")),
             QStringLiteral("Indica si el campo al que se refiere el dato no debe estar vacio"));

    // ZDecimalPlaces lowest, BackColor highest, Font the standard identifier.
    QStringList others = properties(meta);
    others.removeOne(QStringLiteral("Font"));
    // Ids fall by one along the declared order: if one property has id n, the next has n - 1. Font
    // is taken out beforehand because its fixed -512 would break the run.
    for (qsizetype i = 1; i < others.size(); ++i)
        QCOMPARE(*dispatchId(meta, others[i]), *dispatchId(meta, others[i - 1]) - 1);
    QCOMPARE(dispatchId(meta, QStringLiteral("Font")), -512);
    QVERIFY(dispatchId(meta, QStringLiteral("Refresh")).has_value());
}

void tst_QVText::pointStaysAsTypedAndFormatsRegionally()
{
    Form form([](QVText &control) {
        // The kind comes first, since setZDecimalPlaces applies the rule of the kind in force when
        // it is called; under a date, 3 becomes 0.
        control.setZDataType(QVText::qvCurrency);
        control.setZDecimalPlaces(2);
    });
    QVERIFY(form.activate());
    QList<int> seen;
    connect(form.controls[0], &QVText::KeyPress, this, [&](qint16 &code) { seen.append(code); });

    QTest::keyClicks(form.controls[0]->textBox(), QStringLiteral("12.5,"));
    // The comma typed after the point reaches the handler as code 0, and the text stays at 12.5.
    QCOMPARE(seen, (QList<int>{'1', '2', '.', '5', 0}));
    QCOMPARE(form.controls[0]->Text(), QStringLiteral("12.5"));
    form.leave();
    // Under es_ES a point before fewer than three digits is no grouping
    // symbol: 12.5 keeps its magnitude.
    QCOMPARE(form.controls[0]->Text(), QStringLiteral("12,50"));
}

void tst_QVText::maxLengthNeverCutsTheFormattedNumber()
{
    Form form([](QVText &control) {
        control.setZDataType(QVText::qvInteger);
        control.setMaxLength(4);
    });
    QVERIFY(form.activate());
    QTest::keyClicks(form.controls[0]->textBox(), QStringLiteral("12345"));
    // The limit of 4 drops the typed 5. After leaving, the text is 1.234, five characters long, so
    // the limit binds typing and not the formatted result.
    QCOMPARE(form.controls[0]->Text(), QStringLiteral("1234"));
    form.leave();
    QCOMPARE(form.controls[0]->Text(), QStringLiteral("1.234"));
}

void tst_QVText::dateIsKeptAsTypedOrEmptied_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("full date") << "25/12/2005"
                               << "25/12/2005";
    QTest::newRow("short date not completed") << "5/3/05"
                                              << "5/3/05";
    // April has 30 days, so the text has the shape of a date but names none. The row below fails
    // for another reason: it has no year.
    QTest::newRow("no such day") << "31/4/2005"
                                 << "";
    QTest::newRow("two pieces") << "5/3"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_QVText::dateIsKeptAsTypedOrEmptied()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Form form([](QVText &control) { control.setZDataType(QVText::qvDate); });
    QVERIFY(form.activate());
    QTest::keyClicks(form.controls[0]->textBox(), typed);
    // Typing alone changes nothing, even for an impossible date; the verdict falls when the focus
    // leaves.
    QCOMPARE(form.controls[0]->Text(), typed);
    form.leave();
    QCOMPARE(form.controls[0]->Text(), shown);
}

void tst_QVText::readingFormattedTextEmptiesANonDateAtOnce()
{
    FakeSite designer;
    QVText control;
    control.setSite(&designer);
    control.setZDataType(QVText::qvDate);
    control.setText(QStringLiteral("abc"));
    // The getter has a side effect: reading it clears Text as well, with no focus change involved.
    QCOMPARE(control.FormattedText(), QString());
    QCOMPARE(control.Text(), QString());
}

void tst_QVText::propertyBagHasNoToolTipText()
{
    FakeSite site;
    QVText control;
    control.setSite(&site);
    control.initProperties();
    control.setText(QStringLiteral("x"));
    control.setZMsgName(QStringLiteral("Nombre"));
    ControlKit::PropertyBag bag;
    control.writeProperties(bag);
    // Only the two values set above are written; properties still as initProperties left them add
    // no key.
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("Text"), QStringLiteral("ZMsgName")}));

    // Plants a key this edition does not know. Loading must pass over it and still take the Text
    // beside it.
    bag.write(QStringLiteral("ToolTipText"), QStringLiteral("ayuda"), QString());
    QVText copy;
    copy.setSite(&site);
    copy.readProperties(bag);
    QCOMPARE(copy.textBox()->toolTip(), QString());
    QCOMPARE(copy.Text(), QStringLiteral("x"));
}

void tst_QVText::everyPasteIntoADateFollowsTheDateRule()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // Reads the text back, since a platform without a clipboard would make the paste checks below
    // meaningless.
    if (QGuiApplication::clipboard()->text() != u"abc")
        QSKIP("this platform has no clipboard");
    Form form([](QVText &control) { control.setZDataType(QVText::qvDate); });
    QVERIFY(form.activate());
    QLineEdit *box = form.controls[0]->textBox();

    // The first edition's date keys let Ctrl+V through; the paste still follows the rule.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form.controls[0]->Text(), QString());
    // The counterpart of the refusals: the same Ctrl+V lets a real date in, so the empty text
    // above comes from the rule and not from a dead shortcut.
    QGuiApplication::clipboard()->setText(QStringLiteral("5/3/05"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.controls[0]->Text(), QStringLiteral("5/3/05"));
}

QTEST_MAIN(tst_QVText)
#include "tst_qvtext.moc"
