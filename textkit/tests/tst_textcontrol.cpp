// One table per property behaviour every text control shares through
// TextControl, each with a row per control type: the values it takes and
// refuses, how its editor shows them and how they go through a property
// bag. Tested here once, not in each control's own tests.

#include "TextControlTesting.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace TextControlTesting;

namespace {

struct StyleValue
{
    // Kept as a plain pointer into the table, which
    // styleChangesLeaveTheOtherPropertiesAlone_data() relies on to recognise an entry.
    const char *property;
    QVariant value;
};

// Each value differs from the property's default, so a change that got lost or was reset by
// another one shows in the comparison. Not every control has PasswordChar; the table leaves out
// pairs a type lacks.
const QList<StyleValue> &styleValues()
{
    static const QList<StyleValue> values = {
        {"Appearance", QVariant::fromValue(ControlKit::qvFlat)},
        {"BorderStyle", QVariant::fromValue(ControlKit::qvNone)},
        {"Font", QFont(QStringLiteral("Liberation Mono"), 13, QFont::Bold)},
        {"Alignment", QVariant::fromValue(ControlKit::vbRightJustify)},
        {"BackColor", quint32(0x0080FF80)},
        {"ForeColor", quint32(0x00800000)},
        {"PasswordChar", QStringLiteral("*")},
    };
    return values;
}

// How an editor shows a property's value.
using ShownBy = bool (*)(QWidget *editor);

} // namespace

Q_DECLARE_METATYPE(ShownBy)

class tst_TextControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where only the control type varies, the _data slot is written right here and just calls
    // addRowPerControlType(). The others fill their tables further down.
    void newInstanceTakesTheContainersFontAndAnEmptyText_data() { addRowPerControlType(); }
    void newInstanceTakesTheContainersFontAndAnEmptyText();
    void aControlCreatedByClassStartsEmpty_data() { addRowPerControlType(); }
    void aControlCreatedByClassStartsEmpty();
    void refusedValuesChangeReportAndNotifyNothing_data();
    void refusedValuesChangeReportAndNotifyNothing();
    void acceptedValuesAreNotifiedOnceAndReported_data();
    void acceptedValuesAreNotifiedOnceAndReported();
    void styleChangesLeaveTheOtherPropertiesAlone_data();
    void styleChangesLeaveTheOtherPropertiesAlone();
    void ambientBackColorIsCaseSensitive_data() { addRowPerControlType(); }
    void ambientBackColorIsCaseSensitive();
    void hwndIsTheTextBoxWindow_data() { addRowPerControlType(); }
    void hwndIsTheTextBoxWindow();
    void hostCallsThroughQWidgetReachTheControl_data() { addRowPerControlType(); }
    void hostCallsThroughQWidgetReachTheControl();
    void resizeMakesTheTextBoxFill_data() { addRowPerControlType(); }
    void resizeMakesTheTextBoxFill();
    void propertiesShowOnTheEditor_data();
    void propertiesShowOnTheEditor();

    void propertyBagRoundTrip_data();
    void propertyBagRoundTrip();
    void defaultsWriteNothingAndAnEmptyBagGivesTheDefaults_data() { addRowPerControlType(); }
    void defaultsWriteNothingAndAnEmptyBagGivesTheDefaults();
};

// Without a Form, so that the reports of initProperties() itself can be seen: Font first, then
// Text, and nothing else. The control is declared after the site and therefore goes before it.
void tst_TextControl::newInstanceTakesTheContainersFontAndAnEmptyText()
{
    QFETCH(ControlType, type);
    FakeSite site;
    std::unique_ptr<TextControl> control(type.make(nullptr));
    control->setSite(&site);
    control->initProperties();

    QCOMPARE(control->Text(), QString());
    QCOMPARE(control->Font(), site.font);
    QCOMPARE(control->ZRequired(), false);
    QCOMPARE(control->ZMsgName(), QString());
    QCOMPARE(site.reported, (QStringList{QStringLiteral("Font"), QStringLiteral("Text")}));
}

// Here there is neither a site nor a call to initProperties(), only a parent. The control must
// still work, and both its Text and its editor must be empty.
void tst_TextControl::aControlCreatedByClassStartsEmpty()
{
    QFETCH(ControlType, type);
    QWidget parent;
    TextControl *control = type.make(&parent);

    QCOMPARE(control->Text(), QString());
    QCOMPARE(shownTextOf(type.editor(*control)), QString());
}

// Pairs each bad value with the error number the host has to get. A number that does not fit in 16
// bits, such as 70000 or -40000, gives 6; one that fits but is not allowed gives 380; a property
// closed at run time gives 382.
void tst_TextControl::refusedValuesChangeReportAndNotifyNothing_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<int>("error");

    const struct
    {
        const char *name;
        const char *property;
        QVariant value;
        // True only for ZMsgName, whose value is fine in itself and is refused just because the
        // form is running.
        bool runTime;
        int error;
    } refusals[] = {
        {"Alignment 3", "Alignment", 3, false, 380},
        {"Alignment -1", "Alignment", -1, false, 380},
        {"MousePointer 16", "MousePointer", 16, false, 380},
        {"MousePointer 98", "MousePointer", 98, false, 380},
        {"Appearance 2", "Appearance", 2, false, 380},
        {"Appearance beyond 16 bits", "Appearance", 70000, false, 6},
        {"BorderStyle 2", "BorderStyle", 2, false, 380},
        {"BorderStyle beyond 16 bits", "BorderStyle", -40000, false, 6},
        {"BackColor unknown system colour", "BackColor", quint32(0x80000019), false, 380},
        {"MaxLength -1", "MaxLength", -1, false, 380},
        {"ZMsgName at run time", "ZMsgName", QStringLiteral("Importe"), true, 382},
    };
    // Eleven refusals for each of the three control types make 33 rows.
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &refusal : refusals) {
            QTest::addRow("%s: %s", name, refusal.name)
                << type << QString::fromLatin1(refusal.property) << refusal.value << refusal.runTime
                << refusal.error;
        }
    }
}

void tst_TextControl::refusedValuesChangeReportAndNotifyNothing()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, runTime);
    QFETCH(int, error);

    Form form(type);
    TextControl &control = *form.control;
    // Taken before the attempt, so the comparison covers all stored properties and catches a
    // refused value that disturbed some other one.
    const QVariantMap before = stateOf(control);
    const QMetaProperty meta = propertyOf(control, property);
    // The signal is taken from the property's own declaration, so the row needs to name only the
    // property.
    QSignalSpy notified(&control, meta.notifySignal());
    form.site.userMode = runTime;

    QCOMPARE(errorOf(control, [&] { meta.write(&control, value); }), error);
    // Back to design time before reading, so that both states are taken under the same conditions
    // and differ only by what the write did.
    form.site.userMode = false;
    QCOMPARE(stateOf(control), before);
    // Form has cleared the reports of the start, so an empty list means that the refused write
    // reported nothing.
    QCOMPARE(form.site.reported, QStringList());
    QCOMPARE(notified.size(), 0);
}

// Each value differs from what a new control holds; one that did not would raise no change signal
// and fail the count of one.
void tst_TextControl::acceptedValuesAreNotifiedOnceAndReported_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    QPixmap icon(8, 8);
    icon.fill(Qt::red);
    const std::pair<const char *, QVariant> changes[] = {
        {"BackColor", quint32(0x8000000F)},
        {"ForeColor", quint32(0x000000FF)},
        {"Font", QFont(QStringLiteral("DejaVu Serif"), 15)},
        {"Appearance", 0},
        {"BorderStyle", 0},
        {"Alignment", 2},
        {"Locked", true},
        {"MaxLength", 12},
        {"MouseIcon", icon},
        {"MousePointer", 99},
        {"Text", QStringLiteral("abc")},
        {"Enabled", false},
        {"ZMsgName", QStringLiteral("Importe")},
        {"ZRequired", true},
    };
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &[property, value] : changes)
            QTest::addRow("%s: %s", name, property)
                << type << QString::fromLatin1(property) << value;
    }
}

// Set twice, a value reads back, is notified once and reported each time.
void tst_TextControl::acceptedValuesAreNotifiedOnceAndReported()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    // No initProperties() here, so the list of reports has to hold exactly the two that come from
    // the two calls below.
    FakeSite site;
    std::unique_ptr<TextControl> control(type.make(nullptr));
    control->setSite(&site);
    const QByteArray name = property.toLatin1();
    QSignalSpy notified(control.get(), propertyOf(*control, property).notifySignal());
    QVERIFY(notified.isValid());

    QVERIFY(control->setProperty(name.constData(), value));
    // The repeat is the point of the test: the second call changes nothing and must not notify,
    // but it is still reported to the site. Hence one signal and two reports.
    QVERIFY(control->setProperty(name.constData(), value));
    QCOMPARE(notified.size(), 1);
    // Checks both places where the value comes out, the property itself and the argument of its
    // change signal. `seen` is a copy, so it can be converted in place.
    for (QVariant seen : {control->property(name.constData()), notified.at(0).at(0)}) {
        if (value.metaType() == QMetaType::fromType<QPixmap>()) {
            // Pixmaps are compared by their cache key, which stays the same when a pixmap is
            // copied. A match shows that the control kept this very image.
            QCOMPARE(seen.value<QPixmap>().cacheKey(), value.value<QPixmap>().cacheKey());
        } else {
            // An enum property reads back as its enum while the row holds a plain number, as 2 for
            // Alignment. Without the conversion the two would differ by type.
            QVERIFY(seen.convert(value.metaType()));
            QCOMPARE(seen, value);
        }
    }
    QCOMPARE(site.reported, (QStringList{property, property}));
}

// Forms ordered pairs, so "Font, then BackColor" and its reverse are separate rows. A type with
// all seven properties gets 7 x 6 = 42 of them, one without PasswordChar 6 x 5 = 30.
void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    for (const auto &[name, type] : controlTypes()) {
        // Made only to ask which properties the type has, and deleted at the end of each round.
        const std::unique_ptr<TextControl> sample(type.make(nullptr));
        for (const StyleValue &first : styleValues()) {
            for (const StyleValue &second : styleValues()) {
                // Compares addresses and not texts. This is enough because both loops run over the
                // same static list, where an entry meets itself with the same pointer.
                if (first.property == second.property ||
                    sample->metaObject()->indexOfProperty(first.property) < 0 ||
                    sample->metaObject()->indexOfProperty(second.property) < 0)
                    continue;
                QTest::addRow("%s: %s, then %s", name, first.property, second.property)
                    << type << QByteArray(first.property) << QByteArray(second.property);
            }
        }
    }
}

// Setting style properties one after the other, in any order, changes
// those two and nothing else, on the screen and through a save and reload.
void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone()
{
    QFETCH(ControlType, type);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    // The row carries only the names, and the value is looked up here. For an unknown name the
    // result is an invalid QVariant.
    const auto valueOf = [](const QByteArray &property) {
        for (const StyleValue &style : styleValues()) {
            if (property == style.property)
                return style.value;
        }
        return QVariant();
    };

    Form shown(type);
    shown.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    TextControl &control = *shown.control;
    // The expectation is the state before with just the two entries replaced, so any other
    // property that moves along makes the comparison fail.
    QVariantMap expected = stateOf(control);
    for (const QByteArray &property : {first, second}) {
        QVERIFY(control.setProperty(property, valueOf(property)));
        expected.insert(QString::fromLatin1(property), shownForm(valueOf(property)));
    }
    QCOMPARE(stateOf(control), expected);

    ControlKit::PropertyBag bag;
    control.writeProperties(bag);
    // A second control of the same type, never shown, loads what the first one saved. Equal states
    // then mean that neither the order of setting nor being on the screen left anything unsaved.
    Form reloaded(type);
    QVERIFY(reloaded.control->readProperties(bag));
    QCOMPARE(stateOf(*reloaded.control), stateOf(control));
}

// The site's colour is changed first and announced under two spellings. "backcolor" must leave the
// palette alone, and only "BackColor" may bring in the red.
void tst_TextControl::ambientBackColorIsCaseSensitive()
{
    QFETCH(ControlType, type);
    Form form(type);
    TextControl &control = *form.control;
    const QColor before = control.palette().color(control.backgroundRole());

    form.site.backColor = 0x000000FF;
    control.ambientChanged(QStringLiteral("backcolor"));
    QCOMPARE(control.palette().color(control.backgroundRole()), before);
    control.ambientChanged(QStringLiteral("BackColor"));
    QCOMPARE(control.palette().color(control.backgroundRole()), QColor(Qt::red));
    // The container's colour affects only what is painted. The property still holds the system
    // colour, so the ambient one does not find its way into saved data.
    QCOMPARE(control.BackColor(), ControlKit::kSystemWindowBackground);
}

void tst_TextControl::hwndIsTheTextBoxWindow()
{
    QFETCH(ControlType, type);
    std::unique_ptr<TextControl> control(type.make(nullptr));
    // The handle is cut to 32 bits, so both sides are cut in the same way before they are
    // compared. The second check rules out the handle of the control's own outer widget.
    QCOMPARE(control->hwnd(), qint32(text1Of(*control)->winId()));
    QVERIFY(control->hwnd() != qint32(control->winId()));
}

void tst_TextControl::hostCallsThroughQWidgetReachTheControl()
{
    QFETCH(ControlType, type);
    Form form(type);
    TextControl *control = form.control;
    control->setFont(QFont(QStringLiteral("DejaVu Sans"), 10)); // the control's own first
    form.site.reported.clear();
    QSignalSpy fontChanged(control, &TextControl::FontChanged);
    QSignalSpy enabledChanged(control, &TextControl::EnabledChanged);
    // setFont() and setEnabled() are not virtual, so calls through this pointer run QWidget's
    // versions. The control has to notice the change by itself and still update its editor, its
    // site and its signals.
    QWidget *widget = control;

    const QFont larger(QStringLiteral("DejaVu Serif"), 15);
    widget->setFont(larger);
    widget->setEnabled(false);

    QCOMPARE(control->Font(), larger);
    QCOMPARE(form.editor()->font(), larger);
    QCOMPARE(control->Enabled(), false);
    QCOMPARE(form.site.reported, (QStringList{QStringLiteral("Font"), QStringLiteral("Enabled")}));
    QCOMPARE(fontChanged.size(), 1);
    QCOMPARE(enabledChanged.size(), 1);

    // Following a disabled parent is no change of the control's own state.
    widget->setEnabled(true);
    // Disabling the window also disables the control in Qt's eyes, but Enabled() tells the
    // control's own setting and must stay true.
    form.window->setEnabled(false);
    QCOMPARE(control->Enabled(), true);
    // Font, Enabled off and Enabled on make three reports, of which two are changes of Enabled.
    // The parent's change adds nothing to either count.
    QCOMPARE(form.site.reported.size(), 3);
    QCOMPARE(enabledChanged.size(), 2);
}

void tst_TextControl::resizeMakesTheTextBoxFill()
{
    QFETCH(ControlType, type);
    std::unique_ptr<TextControl> control(type.make(nullptr));
    // Shown first, because Qt holds back the resize event of a hidden widget until it appears, and
    // the text box would not yet have followed.
    control->show();
    control->resize(300, 40);
    QCOMPARE(text1Of(*control)->geometry(), QRect(0, 0, 300, 40));
}

void tst_TextControl::propertiesShowOnTheEditor_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ShownBy>("shownBy");

    QPixmap icon(8, 8);
    icon.fill(Qt::blue);
    const struct
    {
        const char *name;
        const char *property;
        QVariant value;
        // A plain function pointer, so it takes the lambdas without captures below as well as
        // isReadOnly().
        ShownBy shownBy;
    } looks[] = {
        {"BackColor red", "BackColor", quint32(0x000000FF),
         [](QWidget *editor) {
             // 0x000000FF has to come out red and, in the next row, 0x00FF0000 blue: the red part
             // of a colour number is its lowest byte.
             return editor->palette().color(QPalette::Base) == Qt::red;
         }},
        {"ForeColor blue", "ForeColor", quint32(0x00FF0000),
         [](QWidget *editor) {
             return editor->palette().color(QPalette::Text) == Qt::blue;
         }},
        {"Font", "Font", QFont(QStringLiteral("DejaVu Serif"), 17),
         [](QWidget *editor) {
             return editor->font() == QFont(QStringLiteral("DejaVu Serif"), 17);
         }},
        {"Appearance flat", "Appearance", QVariant::fromValue(ControlKit::qvFlat),
         [](QWidget *editor) {
             // Flat and "no border" both remove the editor's own frame. What tells them apart is
             // the style sheet, which is set for the flat look and empty without a border.
             return !hasOwnFrame(editor) && !editor->styleSheet().isEmpty();
         }},
        {"BorderStyle none", "BorderStyle", QVariant::fromValue(ControlKit::qvNone),
         [](QWidget *editor) {
             return !hasOwnFrame(editor) && editor->styleSheet().isEmpty();
         }},
        {"Alignment centre", "Alignment", QVariant::fromValue(ControlKit::vbCenter),
         [](QWidget *editor) {
             return alignmentOf(editor) == Qt::AlignHCenter;
         }},
        {"Alignment right", "Alignment", QVariant::fromValue(ControlKit::vbRightJustify),
         [](QWidget *editor) {
             return alignmentOf(editor) == Qt::AlignRight;
         }},
        {"Locked", "Locked", true, isReadOnly},
        {"MousePointer crosshair", "MousePointer", QVariant::fromValue(ControlKit::vbCrosshair),
         [](QWidget *editor) {
             // The cursor is read from the surface under the mouse, which for a text area is the
             // viewport and not the editor itself.
             return surfaceOf(editor)->cursor().shape() == Qt::CrossCursor;
         }},
        {"MouseIcon", "MouseIcon", icon,
         [](QWidget *editor) {
             return surfaceOf(editor)->cursor().shape() == Qt::BitmapCursor;
         }},
    };
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &look : looks) {
            QTest::addRow("%s: %s", name, look.name)
                << type << QString::fromLatin1(look.property) << look.value << look.shownBy;
        }
    }
}

// Set before a text area's editor exists, too.
void tst_TextControl::propertiesShowOnTheEditor()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(ShownBy, shownBy);

    Form form(type);
    // An icon is shown only while the pointer is set to the custom one, so without this step the
    // row would find an ordinary cursor.
    if (property == u"MouseIcon")
        QVERIFY(form.control->setMousePointer(ControlKit::vbCustom));
    QVERIFY(form.control->setProperty(property.toLatin1().constData(), value));
    // Only now is the editor asked for, and a text area may create it at this point; the value set
    // earlier must have been carried over.
    QVERIFY(shownBy(form.editor()));
}

namespace {

// A control type's own members, set to other than their defaults, and the
// order of every key its property bag then holds.
struct OwnMembers
{
    // Sets what only this type has. It casts the control without a check, so it must be paired
    // with the right type.
    void (*set)(TextControl &control);
    QStringList keys;
};

// Serves the two types that share these typed members. `Edition` has to be the real type of
// `control`, as it is used for an unchecked cast and to name the enum value.
template <class Edition>
void setTypedMembers(TextControl &control)
{
    auto &typed = static_cast<Edition &>(control);
    typed.setPasswordChar(QStringLiteral("#"));
    typed.setText(QStringLiteral("1.234,50"));
    typed.setZDataType(Edition::qvCurrency);
    typed.setZDecimalPlaces(2);
}

} // namespace

Q_DECLARE_METATYPE(OwnMembers)

void tst_TextControl::propertyBagRoundTrip_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<OwnMembers>("own");

    // The order is part of the expectation, since it is compared with the bag's keys as a list. A
    // property that moves in the saved data fails the test just as a missing one does.
    const QStringList typedKeys{
        "BackColor", "ForeColor", "Font",      "Appearance",   "BorderStyle",   "Alignment",
        "Locked",    "MaxLength", "MouseIcon", "MousePointer", "PasswordChar",  "Text",
        "ZDataType", "ZRequired", "ZMsgName",  "Enabled",      "ZDecimalPlaces"};
    // One entry per control type, in the order of controlTypes(), as the loop at the end joins the
    // two lists by index. The text area has a quite different key order and so does not build on
    // typedKeys.
    const QList<OwnMembers> own = {
        {[](TextControl &control) {
             setTypedMembers<KMTextBox::KMText>(control);
             static_cast<KMTextBox::KMText &>(control).setToolTipText(
                 QStringLiteral("Importe total"));
         },
         typedKeys + QStringList{"ToolTipText"}},
        {setTypedMembers<QVTextBox::QVText>, typedKeys},
        {[](TextControl &control) {
             auto &area = static_cast<QVTextMultiline::QVTextArea &>(control);
             // Quotes, a line break of two characters and accented letters are what JSON has to
             // escape or encode, so a slip there shows up in the reloaded text.
             area.setText(QStringLiteral("línea \"1\"\r\nlínea 2"));
             area.setZShowScrollBar(true);
         },
         {"BackColor", "ForeColor", "Font", "Appearance", "BorderStyle", "ZMsgName", "ZRequired",
          "ZShowScrollBar", "Alignment", "Locked", "MaxLength", "MouseIcon", "MousePointer", "Text",
          "Enabled"}},
    };
    for (qsizetype i = 0; i < controlTypes().size(); ++i)
        QTest::newRow(controlTypes()[i].first) << controlTypes()[i].second << own[i];
}

// Every stored property goes through a JSON file and back, in the control's own key order.
void tst_TextControl::propertyBagRoundTrip()
{
    QFETCH(ControlType, type);
    QFETCH(OwnMembers, own);

    Form form(type);
    TextControl &original = *form.control;
    original.setBackColor(0x00336699);
    original.setForeColor(0x80000012);
    original.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    original.setAppearance(ControlKit::qvFlat);
    original.setBorderStyle(ControlKit::qvNone);
    original.setAlignment(ControlKit::vbRightJustify);
    original.setLocked(true);
    original.setMaxLength(20);
    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    original.setMouseIcon(icon);
    original.setMousePointer(ControlKit::vbCustom);
    original.setZRequired(true);
    original.setZMsgName(QStringLiteral("Importe"));
    original.setEnabled(false);
    own.set(original);

    ControlKit::PropertyBag bag;
    original.writeProperties(bag);
    QCOMPARE(bag.keys(), own.keys);
    // Each key is its property's name, as a host's property browser shows it.
    for (const QString &key : bag.keys())
        QVERIFY2(propertyOf(original, key).isStored(), qPrintable(key));
    QString error;
    const auto reloaded = ControlKit::PropertyBag::fromJson(bag.toJson(), &error);
    QVERIFY2(reloaded, qPrintable(error));
    Form copy(type);
    QVERIFY(copy.control->readProperties(*reloaded));
    QCOMPARE(stateOf(*copy.control), stateOf(original));
    QCOMPARE(copy.control->MouseIcon().toImage(), icon.toImage());
    ControlKit::PropertyBag written;
    copy.control->writeProperties(written);
    QCOMPARE(written, bag);
}

void tst_TextControl::defaultsWriteNothingAndAnEmptyBagGivesTheDefaults()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.site.backColor = 0x00C0FFEE; // no default is the container's colour
    ControlKit::PropertyBag bag;
    form.control->writeProperties(bag);
    // On failure the message lists the keys that were written, which names the property whose
    // default is not recognised.
    QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(u',')));

    std::unique_ptr<TextControl> loaded(type.make(nullptr));
    loaded->setSite(&form.site);
    // `loaded` gets no initProperties(), so reading an empty bag has to lead to the same state by
    // itself, the container's font included.
    QVERIFY(loaded->readProperties(bag));
    QCOMPARE(stateOf(*loaded), stateOf(*form.control));
    QCOMPARE(loaded->BackColor(), quint32(0x80000005));
    QCOMPARE(loaded->ForeColor(), quint32(0x80000008));
    QCOMPARE(loaded->Font(), form.site.font);
    QCOMPARE(loaded->Appearance(), ControlKit::qv3D);
    QCOMPARE(loaded->BorderStyle(), ControlKit::qvFixedSingle);
    QCOMPARE(loaded->Alignment(), ControlKit::vbLeftJustify);
    QCOMPARE(loaded->MaxLength(), 0);
    QCOMPARE(loaded->Text(), QString());
    QCOMPARE(loaded->Enabled(), true);
}

QTEST_MAIN(tst_TextControl)
#include "tst_textcontrol.moc"
