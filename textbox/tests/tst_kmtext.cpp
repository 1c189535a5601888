// One table per member of KMText's interface that a host sets or reads:
// its properties and their refusals, the property bag, the class
// information, the notifications and the typed value. What the user does
// with the control is in tst_kmtextinput; what every text control shares is
// tested once, in textkit's tst_textcontrol.

#include "KMTextTesting.h"

#include <QTest>

using namespace KMTextTesting;

// Exercises a KMText through its setters, its property bag and its meta-object, then checks what
// it stores, which error number it answers and whom it tells. Two listeners are watched apart: the
// site, whose reported list names members, and the Qt notify signals, caught by a QSignalSpy. A
// function ending in _data fills the rows for the test of the same name. Tests on design-time
// members turn on site.userMode or on whether the control has been shown, so the order of setSite,
// initProperties, the userMode switch and the clearing of reports matters.
class tst_KMText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each row, so the expected texts can rely on a decimal point and a
    // grouping comma. A test that needs Spanish symbols sets es_ES in its own body, which runs
    // later.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    // The default locale is global to the process. Putting it back here works even after a failed
    // comparison, which leaves the test body early.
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
};

// Checks the two ways a control comes to life: built by class under a parent, and given a site and
// then initProperties. Both must end as free text.
void tst_KMText::aNewControlHoldsFreeTextWithoutDecimals()
{
    QWidget parent;
    const KMText byClass(&parent);
    QCOMPARE(byClass.ZDataType(), KMText::qvString);
    // FormattedText cannot be called on a const object, hence the cast; byClass is const only to
    // show that reading the kind needs no write access.
    QCOMPARE(const_cast<KMText &>(byClass).FormattedText(), QString());

    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.initProperties();
    QCOMPARE(control.ZDataType(), KMText::qvString);
    QCOMPARE(control.ZDecimalPlaces(), 0);
    QCOMPARE(control.FormattedText(), QString());
}

// Error 380 answers a value outside the permitted set, 6 a number too large or too small for its
// type, and 382 a member that cannot be set at run time.
void tst_KMText::refusedValuesChangeReportAndNotifyNothing_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<int>("error");

    // 0 and 14 lie on either side of the accepted numbers used elsewhere here: 1 is the default
    // kind and 13 is taken in changesAreNotifiedOnce.
    QTest::newRow("ZDataType 0") << "ZDataType" << QVariant(0) << false << 380;
    QTest::newRow("ZDataType 14") << "ZDataType" << QVariant(14) << false << 380;
    // 255 is the largest number a byte holds, so 256 is the first that overflows. Like -1 below,
    // it answers 6 and not 380, because the conversion fails before any rule about decimals
    // matters.
    QTest::newRow("ZDecimalPlaces beyond a byte")
        << "ZDecimalPlaces" << QVariant(256) << false << 6;
    QTest::newRow("ZDecimalPlaces -1") << "ZDecimalPlaces" << QVariant(-1) << false << 6;
    QTest::newRow("PasswordChar of two")
        << "PasswordChar" << QVariant(QStringLiteral("**")) << false << 380;
    // This row alone runs with userMode on. At design time the same write is accepted, as
    // requiredAndMessageNameAreDesignTimeOnly shows.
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
    // The switch to run time comes after initProperties, so the control is set up at design time
    // in every row and only the write under test sees the row's mode.
    site.userMode = runTime;
    // Setting up may report members of its own. Without clearing them, the empty list expected at
    // the end would not speak for the refused write alone.
    site.reported.clear();
    const QVariantMap before = stateOf(control);
    // Writing through the meta-property, found by name, lets one body serve properties of
    // different types: the QVariant is converted to the property's own type. The same lookup
    // yields the signal to watch.
    const QMetaProperty meta = KMText::staticMetaObject.property(
        KMText::staticMetaObject.indexOfProperty(property.toLatin1()));
    QSignalSpy notified(&control, meta.notifySignal());

    QCOMPARE(errorOf(control, [&] { meta.write(&control, value); }), error);
    // The state is compared whole, so a refused write that disturbed some other property would
    // fail here too.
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
    // Both refused values differ from the stored ones. Writing true again, or the same name, would
    // leave the comparisons below unable to tell a refusal from a write.
    QCOMPARE(errorOf(control, [&] { control.setZRequired(false); }), 382);
    QCOMPARE(errorOf(control, [&] { control.setZMsgName(QString()); }), 382);
    QCOMPARE(control.ZRequired(), true);
    QCOMPARE(control.ZMsgName(), QStringLiteral("Importe"));
}

// With no site to ask, a control that has been shown counts as running: design-time members answer
// 382 and the font is the parent's.
void tst_KMText::aControlWithoutSiteActsAsAtRunTime()
{
    QWidget parent;
    // An unlikely face and size, so that a control keeping some default font of its own cannot
    // match by chance.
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
    // The control has no site here either, yet the setter accepts. What separates this case from
    // the one above is that nothing has been shown so far.
    QVERIFY(control.setZRequired(true));
    QVERIFY(control.setZMsgName(QStringLiteral("Importe")));
    QVERIFY(control.setZDataType(KMText::qvCurrency));
    QVERIFY(control.lastError().isNull());
    parent.show();

    QCOMPARE(control.ZRequired(), true);
    QCOMPARE(control.ZMsgName(), QStringLiteral("Importe"));
    QCOMPARE(control.ZDataType(), KMText::qvCurrency);
    // Showing the parent ends the setting up. From then on the same setter that took "Importe"
    // answers 382.
    QCOMPARE(errorOf(control, [&] { control.setZMsgName(QString()); }), 382);
}

// The kind matters only at the moment PasswordChar is set. An integer box drops the character, but
// a character taken as free text survives a later change to integer, and the echo mode follows the
// stored character in both cases.
void tst_KMText::passwordCharFollowsTheKindWhenSet()
{
    KMText control;
    control.setZDataType(KMText::qvInteger);
    control.setPasswordChar(QStringLiteral("*"));
    QCOMPARE(control.PasswordChar(), QString());
    // The inner line edit is checked as well, since a box could forget the character and still
    // hide what is typed.
    QCOMPARE(control.textBox()->echoMode(), QLineEdit::Normal);

    control.setZDataType(KMText::qvString);
    control.setPasswordChar(QStringLiteral("*"));
    control.setZDataType(KMText::qvInteger);
    QCOMPARE(control.PasswordChar(), QStringLiteral("*"));
    QCOMPARE(control.textBox()->echoMode(), QLineEdit::Password);
}

// Every row asks for 6 decimals. The string kind stores 0, the currency kinds store 4, and double
// stores 6. A laterKind of 0 means that the kind is not changed afterwards.
void tst_KMText::decimalPlacesFollowTheKindWhenSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("laterKind");
    QTest::addColumn<int>("decimals");

    QTest::newRow("string forces 0") << int(KMText::qvString) << 0 << 0;
    QTest::newRow("currency caps at 4") << int(KMText::qvCurrency) << 0 << 4;
    QTest::newRow("currency no sign caps at 4") << int(KMText::qvCurrencyNoSign) << 0 << 4;
    QTest::newRow("double keeps 6") << int(KMText::qvDouble) << 0 << 6;
    // The cap applies when ZDecimalPlaces is set, not when the kind changes: 6 is accepted under
    // double and stays 6 after the switch to currency, although currency would have cut it to 4.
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
    // The kind must be set before the decimals, because the rule uses the kind in force at this
    // call.
    control.setZDecimalPlaces(6);
    if (laterKind != 0)
        control.setZDataType(KMText::qvDataTypes(laterKind));
    QCOMPARE(control.ZDecimalPlaces(), decimals);
}

// The filter belongs to the keyboard and to pasting. Text from code is stored as given, so an
// integer box may hold letters, and neither a change of kind nor a later setText removes them.
void tst_KMText::textSetByCodeIsNotFiltered()
{
    KMText control;
    control.setText(QStringLiteral("ab"));
    control.setZDataType(KMText::qvInteger);
    QCOMPARE(control.Text(), QStringLiteral("ab"));
    control.setText(QStringLiteral("x|\"y"));
    QCOMPARE(control.Text(), QStringLiteral("x|\"y"));
}

// FormattedText returns the shown form, while Text keeps a plainer one: "0.00" against "0" for an
// empty currency, and "7" against "07" for a month.
void tst_KMText::formattedTextShowsZeroForNoNumber()
{
    KMText control;
    control.setZDataType(KMText::qvCurrency);
    control.setZDecimalPlaces(2);
    control.setText(QString());
    QCOMPARE(control.FormattedText(), QStringLiteral("0.00"));
    // Text is read after FormattedText here, and it holds "0" with no decimals: the formatted
    // string is returned, not stored.
    QCOMPARE(control.Text(), QStringLiteral("0"));

    control.setZDataType(KMText::qvMonth);
    control.setText(QStringLiteral("07"));
    QCOMPARE(control.FormattedText(), QStringLiteral("7"));
    QCOMPARE(control.Text(), QStringLiteral("07"));
}

// A minus between digits makes no number. Such a text comes back unchanged, unlike the empty one,
// which becomes "0.00", so what was written is not replaced by a zero.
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
    // Loading sets Text and ZDataType without naming them to the site, although an ordinary write
    // does report its member. MouseIcon is the single exception, and the comparison fixes that.
    control.readProperties(bag);
    QCOMPARE(site.reported, QStringList{QStringLiteral("MouseIcon")});
}

// Two kinds of bad content give two numbers: a word where a number belongs is a type mismatch, 13,
// and 300 overflows the byte of ZDecimalPlaces, 6, as it would through the setter.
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

// Reading a bag is all or nothing. A loader that applied members as it met them would already have
// replaced the text when it reached the bad Alignment.
void tst_KMText::aRefusedBagChangesNothing()
{
    DistinctSite site;
    KMText control;
    control.setSite(&site);
    control.setText(QStringLiteral("antes"));
    // MaxLength is not in the bag. Giving it a value of its own makes the state comparison notice
    // a reader that resets missing members before it fails.
    control.setMaxLength(5);
    const QVariantMap before = stateOf(control);
    site.reported.clear();
    QSignalSpy errors(&control, &ControlKit::Control::errorOccurred);

    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("después"), QString());
    bag.write(QStringLiteral("Alignment"), 7, 0); // 380, after Text in the bag
    QVERIFY(!control.readProperties(bag));

    // The error must outlast the call and name the member at fault, because readProperties itself
    // returns no more than false.
    QCOMPARE(control.lastError().number(), ZunelCore::ControlError::InvalidPropertyValue);
    QCOMPARE(control.lastError().member(), QStringLiteral("Alignment"));
    // One failed read gives one signal, even though the bag holds two members.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(stateOf(control), before);
    QCOMPARE(site.reported, QStringList());
}

void tst_KMText::metadataFollowsTheInterface()
{
    using namespace ControlKit::ControlMetadata;
    const QMetaObject &meta = KMText::staticMetaObject;
    // The order is part of what is checked: the dispatch identifiers below count along this list,
    // so inserting or moving a property shifts the numbers of those after it.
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
    // Starts at 1 because each identifier is compared with its predecessor, which must be exactly
    // one higher. Font was taken out first, as its -512 would break the chain.
    for (qsizetype i = 1; i < others.size(); ++i)
        QCOMPARE(*dispatchId(meta, others[i]), *dispatchId(meta, others[i - 1]) - 1);
    // The methods count upwards from Refresh, the opposite direction to the properties.
    QCOMPARE(*dispatchId(meta, QStringLiteral("fEsUnAsciiCodeDeInputDate")),
             *dispatchId(meta, QStringLiteral("Refresh")) + 1);
    QCOMPARE(*dispatchId(meta, QStringLiteral("fAutocompleteDate")),
             *dispatchId(meta, QStringLiteral("Refresh")) + 2);
    const QStringList eventNames = events(meta);
    // Events are numbered from 1 in the order of the list, so Click is 1 and MouseUp, the eighth,
    // is 8.
    for (qsizetype i = 0; i < eventNames.size(); ++i)
        QCOMPARE(dispatchId(meta, eventNames[i]), qint32(i + 1));

    QCOMPARE(
        helpString(meta, QStringLiteral("ToolTipText")),
        QStringLiteral(
            "Devuelve o establece el texto mostrado cuando el mouse se sitúa sobre un control."));
    QCOMPARE(helpString(meta, QStringLiteral("fAutocompleteDate")), QString());
    // The designer's property browser has a help for every member but the
    // two date methods.
    const QStringList withoutHelp{"fEsUnAsciiCodeDeInputDate", "fAutocompleteDate"};
    // Comparing the two conditions checks both directions: a member that lost its help fails, and
    // so does a date method that gained one.
    for (const QString &member : properties(meta) + methods(meta) + events(meta))
        QVERIFY2(helpString(meta, member).isEmpty() == withoutHelp.contains(member),
                 qPrintable(member));
    const QMetaProperty formatted = meta.property(meta.indexOfProperty("FormattedText"));
    // FormattedText is worked out from the text and the kind, so it takes no writes and stays out
    // of the designer's property list.
    QVERIFY(!formatted.isDesignable());
    QVERIFY(!formatted.isWritable());
    // The user property is the one that Qt's data mapper reads and writes when no name is given;
    // mapperShowsAndWritesBackTheValue in tst_kmtextinput depends on it.
    QCOMPARE(meta.userProperty().name(), "value");
    // Properties inherited from ControlKit::Control and its bases come first in the index and are
    // passed over; hwnd and FormattedText are let off as well. Any other property needs a notify
    // signal.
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
    // The lookup goes by signature, so the arguments must have the exact declared types, down to
    // the qint16 in the second call. The return value tells whether a matching method was found,
    // not what it answered.
    QVERIFY(QMetaObject::invokeMethod(&control, "fAutocompleteDate",
                                      Q_RETURN_ARG(QString, completed),
                                      Q_ARG(QString, QStringLiteral("abc")), Q_ARG(bool, true),
                                      Q_ARG(bool, true), Q_ARG(bool, true), Q_ARG(bool, false)));
    // "abc" cannot be completed to a date, and the answer is an empty string, not an error.
    QCOMPARE(completed, QString());
    bool accepted = false;
    // 47 is the ASCII code of the slash, the separator that the date tests type.
    QVERIFY(QMetaObject::invokeMethod(&control, "fEsUnAsciiCodeDeInputDate",
                                      Q_RETURN_ARG(bool, accepted), Q_ARG(qint16, 47)));
    QVERIFY(accepted);
    QVERIFY(control.setProperty("ZDataType", KMText::qvDate));
    QCOMPARE(control.property("ZDataType").toInt(), 11);
}

void tst_KMText::changesAreNotifiedOnce_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // A row must differ from what a new control holds, or the first write would change nothing and
    // no signal would come.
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
    // The property and the signal's argument must agree. Both are converted to the row's type
    // first, because ZDataType arrives as an enumeration while the row holds an int.
    for (QVariant seen : {control.property(name.constData()), spy.at(0).at(0)}) {
        QVERIFY(seen.convert(value.metaType()));
        QCOMPARE(seen, value);
    }
    // The site hears of both writes, the signal of one: a report follows each accepted write, a
    // notification only a real change.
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
    // The last signal is checked and not their number, since Text and ZDataType both feed the
    // value. What counts is that it ends as the number 1234 and not as the string.
    QCOMPARE(value.last().at(0), QVariant(1234.0));
    QCOMPARE(enabled.size(), 1);
    // ForeColor is not in the bag and keeps its colour, so loading must not announce it.
    QCOMPARE(foreColor.size(), 0);
    QCOMPARE(site.reported, QStringList{QStringLiteral("MouseIcon")});
}

// Six steps give four signals: "12" as text, 12.0 once the kind is integer, null, and the date.
// "12,0" is the same number in es_ES, and turning an empty integer box into a date leaves the
// value null, so those two are silent.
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
    // Runs every text twice, since a box that does not watch its text has to reach the same value
    // when asked as one that follows each key.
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

// Leaving a date box that holds no date shows 01/01/1980, the same text as the real first of
// January 1980. Only value() tells the two apart, and it must go on doing so when the field is
// entered and left again.
void tst_KMText::dateThatIsNoDateHasNoValue()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    QFETCH(bool, listened);
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    Form form;
    KMText *date = form.first();
    date->setZDataType(KMText::qvDate);
    // The spy is made only in the listened rows because connecting to valueChanged is itself the
    // condition under test. An unused spy in the other rows would spoil them.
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
        // In the rows without a value, no signal on the way may carry 1 January 1980, not even one
        // corrected by a later null.
        for (const QList<QVariant> &change : std::as_const(*changes))
            QVERIFY2(value.isValid() || change.at(0) != QVariant(QDate(1980, 1, 1)),
                     "the empty date was reported as a value");
    }

    // What the user types next, or a host sets, counts again.
    date->setFocus(Qt::BacktabFocusReason);
    // The very text that stood for no date now counts as a date, because this time the user typed
    // it.
    QTest::keyClicks(date->textBox(), QStringLiteral("01/01/1980"));
    QTest::keyClick(date->textBox(), Qt::Key_Tab);
    QCOMPARE(date->value(), QVariant(QDate(1980, 1, 1)));
    // April has 30 days, so this text is no date. Setting it from code must drop the value left by
    // the typing above.
    date->setText(QStringLiteral("31/4/2005"));
    QCOMPARE(date->value(), QVariant());
}

QTEST_MAIN(tst_KMText)
#include "tst_kmtext.moc"
