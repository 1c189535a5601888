// Long, as one table per member of KMText's interface: the properties, events
// and methods a host uses, each through a shown form. What every text control
// shares is tested once, in textkit's tst_textcontrol.

#include "ControlError.h"
#include "ControlMetadata.h"
#include "ControlSite.h"
#include "FakeSite.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "RegionalText.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using ControlKit::ControlError;
using KMTextBox::KMText;

namespace {

// An ambient back colour no default equals, so a test sees whether a control took it.
struct DistinctSite : FakeSite
{
    DistinctSite() { backColor = 0x00C0FFEE; }
};

// A form with two controls on one site, shown and active, at run time.
struct Form
{
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        for (KMText *&control : controls) {
            control = new KMText(&window);
            control->setSite(&site);
            control->initProperties();
            layout->addWidget(control);
        }
        site.userMode = true;
        site.reported.clear();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        first()->setFocus(Qt::TabFocusReason);
        return first()->textBox()->hasFocus();
    }

    KMText *first() const { return controls[0]; }
    KMText *second() const { return controls[1]; }

    DistinctSite site;
    QWidget window;
    KMText *controls[2] = {};
};

QVariantMap stateOf(KMText &control)
{
    QVariantMap state;
    for (const QString &name : ControlKit::ControlMetadata::properties(KMText::staticMetaObject)) {
        if (name != QStringLiteral("hwnd") && name != QStringLiteral("FormattedText") &&
            name != QStringLiteral("MouseIcon"))
            state.insert(name, control.property(name.toLatin1().constData()));
    }
    return state;
}

} // namespace

class tst_KMText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void aNewControlHoldsFreeTextWithoutDecimals();
    void refusedValuesChangeReportAndNotifyNothing_data();
    void refusedValuesChangeReportAndNotifyNothing();
    void requiredAndMessageNameAreDesignTimeOnly();
    void aControlWithoutSiteActsAsAtRunTime();
    void aControlBeingSetUpTakesDesignTimeMembers();
    void passwordCharFollowsTheKindWhenSet();
    void decimalPlacesFollowTheKindWhenSet_data();
    void decimalPlacesFollowTheKindWhenSet();
    void textSetByCodeIsNotFiltered();
    void formattedTextShowsZeroForNoNumber();
    void formattedTextKeepsATextThatIsNoNumber();
    void readingReportsOnlyMouseIcon();
    void bagFailuresReachTheCaller();
    void aRefusedBagChangesNothing();
    void metadataFollowsTheInterface();
    void hostReachesPropertiesAndMethodsByName();
    void changesAreNotifiedOnce_data();
    void changesAreNotifiedOnce();
    void readingPropertiesNotifiesWhatChanged();
    void valueFollowsTheTextAndTheKind();
    void dateThatIsNoDateHasNoValue_data();
    void dateThatIsNoDateHasNoValue();

    void typingAndLeavingFormats_data();
    void typingAndLeavingFormats();
    void editingAFormattedNumberChangesItByTheDigit_data();
    void editingAFormattedNumberChangesItByTheDigit();
    void pastedNumbersKeepTheirMagnitude_data();
    void pastedNumbersKeepTheirMagnitude();
    void enterMovesTheFocusAndKeyDownSeesZero();
    void refusedCharacterReachesTheHostAsZero();
    void everyPasteIntoADateFollowsTheDateRule_data();
    void everyPasteIntoADateFollowsTheDateRule();
    void editingShortcutsWorkInADate_data();
    void editingShortcutsWorkInADate();
    void switchingWindowsNeitherSelectsNorFormats();
    void charactersBeyond16BitsGoThroughTheFilter_data();
    void charactersBeyond16BitsGoThroughTheFilter();
    void inputMethodCommitGoesThroughTheFilter();
    void maxLengthNeverCutsTheControlsOwnText_data();
    void maxLengthNeverCutsTheControlsOwnText();
    void assistiveTechnologySeesAnEditableText();
    void mapperShowsAndWritesBackTheValue();
};

void tst_KMText::aNewControlHoldsFreeTextWithoutDecimals()
{
    QWidget parent;
    const KMText byClass(&parent);
    QCOMPARE(byClass.ZDataType(), KMText::qvString);
    QCOMPARE(const_cast<KMText &>(byClass).FormattedText(), QString());

    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.initProperties();
    QCOMPARE(control.ZDataType(), KMText::qvString);
    QCOMPARE(control.ZDecimalPlaces(), 0);
    QCOMPARE(control.FormattedText(), QString());
}

void tst_KMText::refusedValuesChangeReportAndNotifyNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<int>("error");

    QTest::newRow("ZDataType 0") << "ZDataType" << QVariant(0) << false << 380;
    QTest::newRow("ZDataType 14") << "ZDataType" << QVariant(14) << false << 380;
    QTest::newRow("ZDecimalPlaces beyond a byte")
        << "ZDecimalPlaces" << QVariant(256) << false << 6;
    QTest::newRow("ZDecimalPlaces -1") << "ZDecimalPlaces" << QVariant(-1) << false << 6;
    QTest::newRow("PasswordChar of two")
        << "PasswordChar" << QVariant(QStringLiteral("**")) << false << 380;
    QTest::newRow("ZRequired at run time") << "ZRequired" << QVariant(true) << true << 382;
}

// The members every text control shares: tst_textcontrol.
void tst_KMText::refusedValuesChangeReportAndNotifyNothing()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, runTime);
    QFETCH(int, error);

    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.initProperties();
    site.userMode = runTime;
    site.reported.clear();
    const QVariantMap before = stateOf(control);
    const QMetaProperty meta = KMText::staticMetaObject.property(
        KMText::staticMetaObject.indexOfProperty(property.toLatin1()));
    QSignalSpy notified(&control, meta.notifySignal());

    QCOMPARE(errorOf(control, [&] { meta.write(&control, value); }), error);
    QCOMPARE(stateOf(control), before);
    QCOMPARE(site.reported, QStringList());
    QCOMPARE(notified.size(), 0);
}

void tst_KMText::requiredAndMessageNameAreDesignTimeOnly()
{
    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.setZRequired(true);
    control.setZMsgName(QStringLiteral("Importe"));

    site.userMode = true;
    QCOMPARE(errorOf(control, [&] { control.setZRequired(false); }), 382);
    QCOMPARE(errorOf(control, [&] { control.setZMsgName(QString()); }), 382);
    QCOMPARE(control.ZRequired(), true);
    QCOMPARE(control.ZMsgName(), QStringLiteral("Importe"));
}

void tst_KMText::aControlWithoutSiteActsAsAtRunTime()
{
    QWidget parent;
    parent.setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    KMText control(&parent);
    control.initProperties();
    parent.show();

    QCOMPARE(errorOf(control, [&] { control.setZRequired(true); }), 382);
    QCOMPARE(control.ZRequired(), false);
    QCOMPARE(control.Font(), parent.font());
}

void tst_KMText::aControlBeingSetUpTakesDesignTimeMembers()
{
    // What uic-generated code does: create by class, set, then show.
    QWidget parent;
    KMText control(&parent);
    QVERIFY(control.setZRequired(true));
    QVERIFY(control.setZMsgName(QStringLiteral("Importe")));
    QVERIFY(control.setZDataType(KMText::qvCurrency));
    QVERIFY(control.lastError().isNull());
    parent.show();

    QCOMPARE(control.ZRequired(), true);
    QCOMPARE(control.ZMsgName(), QStringLiteral("Importe"));
    QCOMPARE(control.ZDataType(), KMText::qvCurrency);
    QCOMPARE(errorOf(control, [&] { control.setZMsgName(QString()); }), 382);
}

void tst_KMText::passwordCharFollowsTheKindWhenSet()
{
    KMText control;
    control.setZDataType(KMText::qvInteger);
    control.setPasswordChar(QStringLiteral("*"));
    QCOMPARE(control.PasswordChar(), QString());
    QCOMPARE(control.textBox()->echoMode(), QLineEdit::Normal);

    control.setZDataType(KMText::qvString);
    control.setPasswordChar(QStringLiteral("*"));
    control.setZDataType(KMText::qvInteger);
    QCOMPARE(control.PasswordChar(), QStringLiteral("*"));
    QCOMPARE(control.textBox()->echoMode(), QLineEdit::Password);
}

void tst_KMText::decimalPlacesFollowTheKindWhenSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("laterKind");
    QTest::addColumn<int>("decimals");

    QTest::newRow("string forces 0") << int(KMText::qvString) << 0 << 0;
    QTest::newRow("currency caps at 4") << int(KMText::qvCurrency) << 0 << 4;
    QTest::newRow("currency no sign caps at 4") << int(KMText::qvCurrencyNoSign) << 0 << 4;
    QTest::newRow("double keeps 6") << int(KMText::qvDouble) << 0 << 6;
    QTest::newRow("later kind does not apply the rule")
        << int(KMText::qvDouble) << int(KMText::qvCurrency) << 6;
}

void tst_KMText::decimalPlacesFollowTheKindWhenSet()
{
    QFETCH(int, kind);
    QFETCH(int, laterKind);
    QFETCH(int, decimals);

    KMText control;
    control.setZDataType(KMText::qvDataTypes(kind));
    control.setZDecimalPlaces(6);
    if (laterKind != 0)
        control.setZDataType(KMText::qvDataTypes(laterKind));
    QCOMPARE(control.ZDecimalPlaces(), decimals);
}

void tst_KMText::textSetByCodeIsNotFiltered()
{
    KMText control;
    control.setText(QStringLiteral("ab"));
    control.setZDataType(KMText::qvInteger);
    QCOMPARE(control.Text(), QStringLiteral("ab"));
    control.setText(QStringLiteral("x|\"y"));
    QCOMPARE(control.Text(), QStringLiteral("x|\"y"));
}

void tst_KMText::formattedTextShowsZeroForNoNumber()
{
    KMText control;
    control.setZDataType(KMText::qvCurrency);
    control.setZDecimalPlaces(2);
    control.setText(QString());
    QCOMPARE(control.FormattedText(), QStringLiteral("0.00"));
    QCOMPARE(control.Text(), QStringLiteral("0"));

    control.setZDataType(KMText::qvMonth);
    control.setText(QStringLiteral("07"));
    QCOMPARE(control.FormattedText(), QStringLiteral("7"));
    QCOMPARE(control.Text(), QStringLiteral("07"));
}

void tst_KMText::formattedTextKeepsATextThatIsNoNumber()
{
    KMText control;
    control.setZDataType(KMText::qvCurrency);
    control.setZDecimalPlaces(2);
    control.setText(QStringLiteral("1-2"));
    QCOMPARE(control.FormattedText(), QStringLiteral("1-2"));
    QCOMPARE(control.Text(), QStringLiteral("1-2"));
}

void tst_KMText::readingReportsOnlyMouseIcon()
{
    DistinctSite site;
    KMText control;
    control.setSite(&site);
    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("x"), QString());
    bag.write(QStringLiteral("ZDataType"), 3, 1);
    control.readProperties(bag);
    QCOMPARE(site.reported, QStringList{QStringLiteral("MouseIcon")});
}

void tst_KMText::bagFailuresReachTheCaller()
{
    KMText control;
    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("MaxLength"), QStringLiteral("mucho"), 0);
    QCOMPARE(errorOf(control, [&] { control.readProperties(bag); }), 13);

    ControlKit::PropertyBag tooLarge;
    tooLarge.write(QStringLiteral("ZDecimalPlaces"), 300, 0);
    QCOMPARE(errorOf(control, [&] { control.readProperties(tooLarge); }), 6);
}

void tst_KMText::aRefusedBagChangesNothing()
{
    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.setText(QStringLiteral("antes"));
    control.setMaxLength(5);
    const QVariantMap before = stateOf(control);
    site.reported.clear();
    QSignalSpy errors(&control, &ControlKit::Control::errorOccurred);

    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("después"), QString());
    bag.write(QStringLiteral("Alignment"), 7, 0); // 380, after Text in the bag
    QVERIFY(!control.readProperties(bag));

    QCOMPARE(control.lastError().number(), ControlError::InvalidPropertyValue);
    QCOMPARE(control.lastError().member(), QStringLiteral("Alignment"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(stateOf(control), before);
    QCOMPARE(site.reported, QStringList());
}

void tst_KMText::metadataFollowsTheInterface()
{
    using namespace ControlKit::ControlMetadata;
    const QMetaObject &meta = KMText::staticMetaObject;
    const QStringList expectedProperties{
        "BackColor",    "ForeColor",    "Font",    "Appearance",     "BorderStyle",
        "Alignment",    "hwnd",         "Locked",  "MaxLength",      "MouseIcon",
        "MousePointer", "PasswordChar", "Text",    "FormattedText",  "ZDataType",
        "ZRequired",    "ZMsgName",     "Enabled", "ZDecimalPlaces", "ToolTipText"};
    QCOMPARE(properties(meta), expectedProperties);
    QCOMPARE(methods(meta),
             (QStringList{"Refresh", "fEsUnAsciiCodeDeInputDate", "fAutocompleteDate"}));
    QCOMPARE(events(meta), (QStringList{"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp",
                                        "MouseDown", "MouseMove", "MouseUp"}));

    QCOMPARE(typeLibrary(meta), QStringLiteral("KMTextBox"));
    QCOMPARE(typeLibraryVersion(meta), QStringLiteral("11.0"));
    QCOMPARE(typeLibraryHelp(meta), QStringLiteral("Zunel TextBox Control 1.0"));
    QCOMPARE(fileVersion(meta), QStringLiteral("1.00"));
    QCOMPARE(progId(meta), QStringLiteral("KMTextBox.KMText"));

    // Font has the standard identifier; the others count down in interface order.
    QCOMPARE(dispatchId(meta, QStringLiteral("Font")), -512);
    QStringList others = expectedProperties;
    others.removeOne(QStringLiteral("Font"));
    for (qsizetype i = 1; i < others.size(); ++i)
        QCOMPARE(*dispatchId(meta, others[i]), *dispatchId(meta, others[i - 1]) - 1);
    QCOMPARE(*dispatchId(meta, QStringLiteral("fEsUnAsciiCodeDeInputDate")),
             *dispatchId(meta, QStringLiteral("Refresh")) + 1);
    QCOMPARE(*dispatchId(meta, QStringLiteral("fAutocompleteDate")),
             *dispatchId(meta, QStringLiteral("Refresh")) + 2);
    const QStringList eventNames = events(meta);
    for (qsizetype i = 0; i < eventNames.size(); ++i)
        QCOMPARE(dispatchId(meta, eventNames[i]), qint32(i + 1));

    QCOMPARE(
        helpString(meta, QStringLiteral("ToolTipText")),
        QStringLiteral(
            "Devuelve o establece el texto mostrado cuando el mouse se sitúa sobre un control."));
    QCOMPARE(helpString(meta, QStringLiteral("fAutocompleteDate")), QString());
    const QMetaProperty formatted = meta.property(meta.indexOfProperty("FormattedText"));
    QVERIFY(!formatted.isDesignable());
    QVERIFY(!formatted.isWritable());
    QCOMPARE(meta.userProperty().name(), "value");
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (QByteArray(property.name()) != "hwnd" &&
            QByteArray(property.name()) != "FormattedText" &&
            i >= ControlKit::Control::staticMetaObject.propertyCount())
            QVERIFY2(property.hasNotifySignal(), property.name());
    }
}

void tst_KMText::hostReachesPropertiesAndMethodsByName()
{
    KMText control;
    QString completed;
    QVERIFY(QMetaObject::invokeMethod(&control, "fAutocompleteDate",
                                      Q_RETURN_ARG(QString, completed),
                                      Q_ARG(QString, QStringLiteral("abc")), Q_ARG(bool, true),
                                      Q_ARG(bool, true), Q_ARG(bool, true), Q_ARG(bool, false)));
    QCOMPARE(completed, QString());
    bool accepted = false;
    QVERIFY(QMetaObject::invokeMethod(&control, "fEsUnAsciiCodeDeInputDate",
                                      Q_RETURN_ARG(bool, accepted), Q_ARG(qint16, 47)));
    QVERIFY(accepted);
    QVERIFY(control.setProperty("ZDataType", KMText::qvDate));
    QCOMPARE(control.property("ZDataType").toInt(), 11);
}

void tst_KMText::typingAndLeavingFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // The point key types the regional separator in either locale.
        QTest::addRow("%s: currency", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << "1234.5"
            << regional(QStringLiteral("1,234.50"));
        QTest::addRow("%s: comma key", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDouble) << 1 << "-3,25"
            << regional(QStringLiteral("-3.3"));
        QTest::addRow("%s: second separator refused", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDouble) << 3 << "1.2.3"
            << regional(QStringLiteral("1.230"));
        QTest::addRow("%s: trailing minus", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << "12-"
            << regional(QStringLiteral("-12.00"));
        QTest::addRow("%s: minus inside is kept", locale)
            << QString::fromLatin1(locale) << int(KMText::qvLong) << 0 << "1-2"
            << "1-2";
        QTest::addRow("%s: integer", locale)
            << QString::fromLatin1(locale) << int(KMText::qvInteger) << 0 << "-12a34"
            << regional(QStringLiteral("-1,234"));
        QTest::addRow("%s: date", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDate) << 0 << "5/3/05"
            << "05/03/2005";
        QTest::addRow("%s: year", locale)
            << QString::fromLatin1(locale) << int(KMText::qvYear) << 0 << "45"
            << "1945";
    }
}

void tst_KMText::typingAndLeavingFormats()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    form.first()->setZDataType(KMText::qvDataTypes(kind));
    form.first()->setZDecimalPlaces(decimals);
    QVERIFY(form.activate());
    QTest::keyClicks(form.first()->textBox(), typed);
    QTest::keyClick(form.first()->textBox(), Qt::Key_Tab);

    QVERIFY(form.second()->textBox()->hasFocus());
    QCOMPARE(form.first()->Text(), shown);
    QCOMPARE(form.first()->FormattedText(), shown);
}

void tst_KMText::editingAFormattedNumberChangesItByTheDigit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edit"); // keys after coming back, or a whole new text
    QTest::addColumn<QString>("shown");

    struct Row
    {
        const char *name;
        KMText::qvDataTypes kind;
        int decimals;
        const char *typed;
        const char *edit;
        const char *shown; // en_US form; es_ES swaps the symbols
    };
    const Row rows[] = {
        {"long, last digit deleted", KMText::qvLong, 0, "8909", "End Backspace", "890"},
        {"long, two groups, last digit deleted", KMText::qvLong, 0, "1234567", "End Backspace",
         "123,456"},
        {"long, digit added", KMText::qvLongNoSign, 0, "4500", "End 0", "45,000"},
        {"integer, digit deleted", KMText::qvInteger, 0, "12345", "End Backspace", "1,234"},
        {"currency without decimals, digit added", KMText::qvCurrency, 0, "4500", "End 0",
         "45,000"},
        {"currency, digit added in front", KMText::qvCurrency, 2, "1234.5", "Home 9", "91,234.50"},
        {"currency, whole digit deleted", KMText::qvCurrencyNoSign, 2, "1234.5",
         "Home Right Right Right Backspace", "134.50"},
        {"double, grouping mark deleted", KMText::qvDouble, 2, "1234.5", "Home Right Delete",
         "1,234.50"},
        {"negative, digit deleted", KMText::qvDouble, 1, "-8909", "End Left Left Backspace",
         "-890.0"},
        // A text written whole, in the other region's way, keeps its size.
        {"typed over, the other region's point", KMText::qvDouble, 2, "8909", "type:8,90", "8.90"},
        {"pasted over, the other region's point", KMText::qvCurrency, 2, "8909", "paste:8,90",
         "8.90"},
        {"set by the host, the other region's point", KMText::qvCurrency, 2, "8909", "set:8,90",
         "8.90"},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            QString edit = QString::fromLatin1(row.edit);
            if (edit.contains(u':'))
                edit = edit.section(u':', 0, 0) + u':' + regional(edit.section(u':', 1));
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << int(row.kind) << row.decimals
                << regional(QString::fromLatin1(row.typed)) << edit
                << regional(QString::fromLatin1(row.shown));
        }
    }
}

// A number the box grouped, edited key by key, changes by the digits the
// user added or deleted; one written whole reads as written.
void tst_KMText::editingAFormattedNumberChangesItByTheDigit()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, edit);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    KMText *field = form.first();
    field->setZDataType(KMText::qvDataTypes(kind));
    field->setZDecimalPlaces(decimals);
    QVERIFY(form.activate());
    QWidget *box = field->textBox();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    form.first()->setFocus(Qt::BacktabFocusReason); // comes back, all selected

    if (edit.startsWith(u"set:")) {
        field->setText(edit.mid(4));
    } else if (edit.startsWith(u"paste:")) {
        QGuiApplication::clipboard()->setText(edit.mid(6));
        if (QGuiApplication::clipboard()->text() != edit.mid(6))
            QSKIP("this platform has no clipboard");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (edit.startsWith(u"type:")) {
        QTest::keyClicks(box, edit.mid(5));
    } else {
        const QMap<QString, Qt::Key> keys = {{QStringLiteral("End"), Qt::Key_End},
                                             {QStringLiteral("Home"), Qt::Key_Home},
                                             {QStringLiteral("Left"), Qt::Key_Left},
                                             {QStringLiteral("Right"), Qt::Key_Right},
                                             {QStringLiteral("Backspace"), Qt::Key_Backspace},
                                             {QStringLiteral("Delete"), Qt::Key_Delete}};
        for (const QString &step : edit.split(u' ')) {
            if (keys.contains(step))
                QTest::keyClick(box, keys.value(step));
            else
                QTest::keyClicks(box, step);
        }
    }
    const QVariant value = field->value(); // before leaving, as after
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(field->Text(), shown);
    QCOMPARE(field->value(), value);
}

void tst_KMText::pastedNumbersKeepTheirMagnitude_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("en_US: lone comma") << "en_US"
                                       << "1,5"
                                       << "1.50";
    QTest::newRow("en_US: es_ES amount kept") << "en_US"
                                              << "1.234,56"
                                              << "1.234,56";
    QTest::newRow("en_US: grouped") << "en_US"
                                    << "1,000,000"
                                    << "1,000,000.00";
    QTest::newRow("es_ES: lone point") << "es_ES"
                                       << "1.5"
                                       << "1,50";
    QTest::newRow("es_ES: en_US amount kept") << "es_ES"
                                              << "1,234.56"
                                              << "1,234.56";
    QTest::newRow("es_ES: grouped") << "es_ES"
                                    << "1.000.000"
                                    << "1.000.000,00";
    QTest::newRow("es_ES: grouped with decimal") << "es_ES"
                                                 << "12.345,6"
                                                 << "12.345,60";
}

void tst_KMText::pastedNumbersKeepTheirMagnitude()
{
    QFETCH(QString, locale);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    form.first()->setZDataType(KMText::qvCurrency);
    form.first()->setZDecimalPlaces(2);
    QVERIFY(form.activate());
    QGuiApplication::clipboard()->setText(pasted);
    if (QGuiApplication::clipboard()->text() != pasted)
        QSKIP("this platform has no clipboard");
    QTest::keyClick(form.first()->textBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.first()->Text(), pasted);
    QTest::keyClick(form.first()->textBox(), Qt::Key_Tab);
    QCOMPARE(form.first()->Text(), shown);
}

void tst_KMText::enterMovesTheFocusAndKeyDownSeesZero()
{
    Form form;
    form.first()->setZDataType(KMText::qvInteger);
    QVERIFY(form.activate());
    QList<int> keyDowns;
    connect(form.first(), &KMText::KeyDown, this,
            [&](qint16 &code, qint16 &) { keyDowns.append(code); });

    QTest::keyClicks(form.first()->textBox(), QStringLiteral("1234"));
    QTest::keyClick(form.first()->textBox(), Qt::Key_Return);

    QTRY_VERIFY(form.second()->textBox()->hasFocus());
    QCOMPARE(form.first()->Text(), QStringLiteral("1,234"));
    QCOMPARE(keyDowns.last(), 0);
    QCOMPARE(keyDowns.first(), int('1'));
}

void tst_KMText::refusedCharacterReachesTheHostAsZero()
{
    Form form;
    form.first()->setZDataType(KMText::qvInteger);
    QVERIFY(form.activate());
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    QTest::keyClicks(form.first()->textBox(), QStringLiteral("7x"));
    QCOMPARE(seen, (QList<int>{'7', 0}));
    QCOMPARE(form.first()->Text(), QStringLiteral("7"));
}

void tst_KMText::everyPasteIntoADateFollowsTheDateRule_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "middle button"}) {
        const QString name = QString::fromLatin1(way);
        QTest::addRow("%s: letters refused", way) << name << "abc"
                                                  << "";
        QTest::addRow("%s: another separator refused", way) << name << "5-3-2005"
                                                            << "";
        QTest::addRow("%s: date taken, blanks dropped", way) << name << " 05/03/2005\n"
                                                             << "05/03/2005";
    }
}

void tst_KMText::everyPasteIntoADateFollowsTheDateRule()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    const bool middle = way == u"middle button";
    const QClipboard::Mode mode = middle ? QClipboard::Selection : QClipboard::Clipboard;
    if (middle && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    QGuiApplication::clipboard()->setText(clipboard, mode);
    if (QGuiApplication::clipboard()->text(mode) != clipboard)
        QSKIP("this platform has no clipboard");
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });

    if (way == u"Ctrl+V") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(seen, QList<int>{22});
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        QVERIFY(UserInput::pasteFromMenu(box));
    } else {
        QTest::mouseClick(box, Qt::MiddleButton);
    }
    QCOMPARE(form.first()->Text(), expected);
}

void tst_KMText::editingShortcutsWorkInADate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << "05/03/2005"
                                        << "";
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << "05/03/2005"
                                   << "05/03";
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << "/2005"
                                 << "05/03";
    QTest::newRow("Ctrl+Z undoes the last typing") << int(Qt::Key_Z) << ""
                                                   << "";
}

void tst_KMText::editingShortcutsWorkInADate()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    if (QGuiApplication::clipboard()->text() != u"x")
        QSKIP("this platform has no clipboard");
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    QTest::keyClicks(box, QStringLiteral("05/03/2005"));
    box->setSelection(0, 5);
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });

    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(seen, QList<int>{1 + key - Qt::Key_A});
    QCOMPARE(form.first()->Text(), text);
    if (key == Qt::Key_A)
        QCOMPARE(box->selectedText(), text);
    if (!clipboard.isEmpty())
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void tst_KMText::switchingWindowsNeitherSelectsNorFormats()
{
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    QTest::keyClicks(box, QStringLiteral("12/0"));

    QWidget otherWindow;
    otherWindow.show();
    QApplication::setActiveWindow(&otherWindow);
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    QCOMPARE(form.first()->Text(), QStringLiteral("12/0"));
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(!box->hasSelectedText());

    // The user goes on where they left off; leaving the field formats it.
    QTest::keyClicks(box, QStringLiteral("3/05"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(form.first()->Text(), QStringLiteral("12/03/2005"));
}

void tst_KMText::charactersBeyond16BitsGoThroughTheFilter_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("integer refuses it") << int(KMText::qvInteger);
    QTest::newRow("alphanumeric refuses it") << int(KMText::qvAlfaNumeric);
}

// Free text takes them: tst_textcontrol.
void tst_KMText::charactersBeyond16BitsGoThroughTheFilter()
{
    QFETCH(int, kind);

    Form form;
    form.first()->setZDataType(KMText::qvDataTypes(kind));
    QVERIFY(form.activate());
    QTest::keyClick(form.first()->textBox(), Qt::Key_1);
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    UserInput::type(form.first()->textBox(), QStringLiteral("😀"));

    QCOMPARE(seen, QList<int>{0});
    QCOMPARE(form.first()->Text(), QStringLiteral("1"));
}

void tst_KMText::inputMethodCommitGoesThroughTheFilter()
{
    Form form;
    form.first()->setZDataType(KMText::qvAlfaNumeric);
    QVERIFY(form.activate());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00F1a"));
    QApplication::sendEvent(form.first()->textBox(), &commit);
    QCOMPARE(form.first()->Text(), QStringLiteral("a"));
}

void tst_KMText::maxLengthNeverCutsTheControlsOwnText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        QTest::addRow("%s: currency", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << 6 << "123456"
            << regional(QStringLiteral("123,456.00"));
        QTest::addRow("%s: typing stops at the limit", locale)
            << QString::fromLatin1(locale) << int(KMText::qvLong) << 0 << 4 << "12345"
            << regional(QStringLiteral("1,234"));
        QTest::addRow("%s: date", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDate) << 0 << 6 << "5/3/05"
            << "05/03/2005";
        QTest::addRow("%s: year", locale)
            << QString::fromLatin1(locale) << int(KMText::qvYear) << 0 << 2 << "45"
            << "1945";
    }
}

void tst_KMText::maxLengthNeverCutsTheControlsOwnText()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    KMText *control = form.first();
    control->setZDataType(KMText::qvDataTypes(kind));
    control->setZDecimalPlaces(decimals);
    control->setMaxLength(maxLength);
    QVERIFY(form.activate());
    QTest::keyClicks(control->textBox(), typed);
    QTest::keyClick(control->textBox(), Qt::Key_Tab);
    QCOMPARE(control->Text(), shown);
    QCOMPARE(control->FormattedText(), shown);

    // Neither a lower limit nor a form saved and loaded again cuts it.
    control->setMaxLength(1);
    QCOMPARE(control->Text(), shown);
    ControlKit::PropertyBag bag;
    control->writeProperties(bag);
    KMText loaded;
    loaded.setSite(&form.site);
    loaded.readProperties(bag);
    QCOMPARE(loaded.Text(), shown);
    QCOMPARE(loaded.MaxLength(), 1);
}

void tst_KMText::assistiveTechnologySeesAnEditableText()
{
    Form form;
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(form.first());
    QVERIFY(control);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.first()->textBox());
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QVERIFY(box->textInterface());
    QCOMPARE(control->childCount(), 1);
    QCOMPARE(control->child(0), box);
}

void tst_KMText::changesAreNotifiedOnce_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("ZDataType year") << "ZDataType" << QVariant(13);
    QTest::newRow("ToolTipText") << "ToolTipText" << QVariant(QStringLiteral("Ayuda"));
    QTest::newRow("PasswordChar") << "PasswordChar" << QVariant(QStringLiteral("*"));
}

// The members every text control shares: tst_textcontrol.
void tst_KMText::changesAreNotifiedOnce()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    DistinctSite site;
    KMText control;
    control.setSite(&site);
    const QByteArray name = property.toLatin1();
    const QMetaProperty meta =
        KMText::staticMetaObject.property(KMText::staticMetaObject.indexOfProperty(name));
    QSignalSpy spy(&control, meta.notifySignal());
    QVERIFY(spy.isValid());

    QVERIFY(control.setProperty(name.constData(), value));
    QVERIFY(control.setProperty(name.constData(), value)); // the same again: no change
    QCOMPARE(spy.size(), 1);
    for (QVariant seen : {control.property(name.constData()), spy.at(0).at(0)}) {
        QVERIFY(seen.convert(value.metaType()));
        QCOMPARE(seen, value);
    }
    QCOMPARE(site.reported, (QStringList{property, property}));
}

void tst_KMText::readingPropertiesNotifiesWhatChanged()
{
    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.initProperties();
    site.reported.clear();
    QSignalSpy text(&control, &KMText::textChanged);
    QSignalSpy kind(&control, &KMText::ZDataTypeChanged);
    QSignalSpy value(&control, &KMText::valueChanged);
    QSignalSpy enabled(&control, &KMText::EnabledChanged);
    QSignalSpy foreColor(&control, &KMText::ForeColorChanged);

    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("1234"), QString());
    bag.write(QStringLiteral("ZDataType"), 3, 1);
    bag.write(QStringLiteral("Enabled"), false, true);
    control.readProperties(bag);

    QCOMPARE(text.size(), 1);
    QCOMPARE(kind.size(), 1);
    QCOMPARE(kind.at(0).at(0).value<KMText::qvDataTypes>(), KMText::qvInteger);
    QCOMPARE(value.last().at(0), QVariant(1234.0));
    QCOMPARE(enabled.size(), 1);
    QCOMPARE(foreColor.size(), 0);
    QCOMPARE(site.reported, QStringList{QStringLiteral("MouseIcon")});
}

void tst_KMText::valueFollowsTheTextAndTheKind()
{
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    KMText control;
    QSignalSpy spy(&control, &KMText::valueChanged);

    control.setText(QStringLiteral("12"));
    control.setZDataType(KMText::qvInteger);
    control.setText(QStringLiteral("12,0")); // the same number
    control.setValue(QVariant());
    control.setZDataType(KMText::qvDate);
    control.setValue(QDate(1980, 5, 17));

    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy.at(0).at(0), QVariant(QStringLiteral("12")));
    QCOMPARE(spy.at(1).at(0), QVariant(12.0));
    QCOMPARE(spy.at(2).at(0), QVariant());
    QCOMPARE(spy.at(3).at(0), QVariant(QDate(1980, 5, 17)));
    QCOMPARE(control.Text(), QStringLiteral("17/05/1980"));
    QCOMPARE(control.property("value"), QVariant(QDate(1980, 5, 17)));
}

void tst_KMText::dateThatIsNoDateHasNoValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("listened"); // the box watches its text only then

    const QVariant none;
    const QVariant newYear1980(QDate(1980, 1, 1));
    for (const bool listened : {false, true}) {
        const char *how = listened ? "listened" : "unwatched";
        QTest::addRow("no such day, %s", how) << "29/2/2023" << none << listened;
        QTest::addRow("half a date, %s", how) << "5" << none << listened;
        QTest::addRow("1/1/1980 typed, %s", how) << "1/1/1980" << newYear1980 << listened;
        QTest::addRow("shown form typed, %s", how) << "01/01/1980" << newYear1980 << listened;
    }
}

void tst_KMText::dateThatIsNoDateHasNoValue()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(bool, listened);
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    Form form;
    KMText *date = form.first();
    date->setZDataType(KMText::qvDate);
    std::optional<QSignalSpy> changes;
    if (listened)
        changes.emplace(date, &KMText::valueChanged);
    QVERIFY(form.activate());

    QTest::keyClicks(date->textBox(), typed);
    QCOMPARE(date->value(), value); // before the field is left, too
    QTest::keyClick(date->textBox(), Qt::Key_Tab);
    QCOMPARE(date->Text(), QStringLiteral("01/01/1980"));
    QCOMPARE(date->value(), value);
    // Entered and left again unchanged, it still tells.
    date->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(date->textBox(), Qt::Key_Tab);
    QCOMPARE(date->Text(), QStringLiteral("01/01/1980"));
    QCOMPARE(date->value(), value);
    if (changes) {
        // No signal at all when the value stayed null throughout.
        QCOMPARE(changes->isEmpty() ? QVariant() : changes->last().at(0), value);
        for (const QList<QVariant> &change : std::as_const(*changes))
            QVERIFY2(value.isValid() || change.at(0) != QVariant(QDate(1980, 1, 1)),
                     "the empty date was reported as a value");
    }

    // What the user types next, or a host sets, counts again.
    date->setFocus(Qt::BacktabFocusReason);
    QTest::keyClicks(date->textBox(), QStringLiteral("01/01/1980"));
    QTest::keyClick(date->textBox(), Qt::Key_Tab);
    QCOMPARE(date->value(), QVariant(QDate(1980, 1, 1)));
    date->setText(QStringLiteral("31/4/2005"));
    QCOMPARE(date->value(), QVariant());
}

void tst_KMText::mapperShowsAndWritesBackTheValue()
{
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    Form form;
    KMText *credit = form.first();
    credit->setZDataType(KMText::qvCurrency);
    credit->setZDecimalPlaces(2);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1234.5);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(credit, 0);
    mapper.toFirst();
    QCOMPARE(credit->Text(), QStringLiteral("1.234,50"));

    QVERIFY(form.activate());
    form.second()->setFocus(Qt::TabFocusReason);
    credit->setFocus(Qt::TabFocusReason); // selects the whole text
    QTest::keyClicks(credit->textBox(), QStringLiteral("99,25"));
    // Leaving the field commits it, as it does a QLineEdit.
    form.second()->setFocus(Qt::TabFocusReason);

    const QVariant stored = model.data(model.index(0, 0), Qt::EditRole);
    QCOMPARE(stored.metaType(), QMetaType::fromType<double>());
    QCOMPARE(stored.toDouble(), 99.25);
    QCOMPARE(credit->Text(), QStringLiteral("99,25"));
}

QTEST_MAIN(tst_KMText)
#include "tst_kmtext.moc"
