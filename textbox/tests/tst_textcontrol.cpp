// What every text control shares, tested once with a row per control.

#include "FakeSite.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "QVText.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using ControlKit::TextControl;

namespace {

using Factory = std::function<TextControl *(QWidget *)>;

// A control on a shown window, on a site at design time.
struct ShownControl
{
    // The site is set before initProperties() runs, and the control joins the layout only after
    // that, so the window first shows with the control fully set up.
    explicit ShownControl(const Factory &make)
    {
        auto *layout = new QVBoxLayout(&window);
        control = make(&window);
        control->setSite(&site);
        control->initProperties();
        layout->addWidget(control);
        window.show();
    }

    // Declared before the window and so destroyed after it: the control, deleted along with the
    // window, never outlives its site.
    FakeSite site;
    QWidget window;
    // Owned by the window as its child, so nothing here deletes it.
    TextControl *control = nullptr;
};

// A value as the control shows it: a font by its family, size and weight.
QVariant shownForm(const QVariant &value)
{
    // A font is reduced to text so that two fonts that look alike compare equal even when they
    // differ in other attributes. The Font entry of styleValues() becomes "Liberation Mono 13pt
    // bold"; other types pass unchanged.
    if (value.typeId() != QMetaType::QFont)
        return value;
    const QFont font = value.value<QFont>();
    return QStringLiteral("%1 %2pt%3")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral(" bold") : QString());
}

// Every stored property by name.
QVariantMap stateOf(const TextControl &control)
{
    QVariantMap state;
    const QMetaObject *meta = control.metaObject();
    // Starting at TextControl's own offset skips what its base classes declare, yet takes in the
    // properties of the concrete control, since the count comes from the object's own meta-object.
    for (int i = TextControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isStored() && property.isWritable() && property.name() != QByteArray("MouseIcon"))
            state.insert(QString::fromLatin1(property.name()), shownForm(property.read(&control)));
    }
    return state;
}

struct StyleValue
{
    const char *property;
    QVariant value;
};

const QList<StyleValue> &styleValues()
{
    // A single static list, so each entry's name keeps one address for the whole run; the row
    // builder relies on this to tell entries apart.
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

} // namespace

// Lets a Factory travel as a column of test data. The macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Factory)

class tst_TextControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleChangesLeaveTheOtherPropertiesAlone_data();
    void styleChangesLeaveTheOtherPropertiesAlone();
};

void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    const QList<std::pair<const char *, Factory>> controls = {
        {"KMText", [](QWidget *parent) { return new KMTextBox::KMText(parent); }},
        {"QVText", [](QWidget *parent) { return new QVTextBox::QVText(parent); }},
        {"QVTextArea", [](QWidget *parent) { return new QVTextMultiline::QVTextArea(parent); }},
    };
    for (const auto &[name, make] : controls) {
        // Built only to ask which properties this kind of control has; each row carries the
        // factory and builds its own controls.
        const std::unique_ptr<TextControl> sample(make(nullptr));
        for (const StyleValue &first : styleValues()) {
            for (const StyleValue &second : styleValues()) {
                // Compares addresses, not characters, which works because both names come from the
                // same list. A control with all seven properties gets 7 × 6 = 42 rows, each pair
                // in both orders; one that lacks a single property gets 6 × 5 = 30.
                if (first.property == second.property ||
                    sample->metaObject()->indexOfProperty(first.property) < 0 ||
                    sample->metaObject()->indexOfProperty(second.property) < 0)
                    continue;
                QTest::addRow("%s: %s, then %s", name, first.property, second.property)
                    << make << QByteArray(first.property) << QByteArray(second.property);
            }
        }
    }
}

// Setting style properties one after the other, in any order, changes
// those two and nothing else, on the screen and through a save and reload.
void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone()
{
    QFETCH(Factory, make);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const auto valueOf = [](const QByteArray &property) {
        for (const StyleValue &style : styleValues()) {
            if (property == style.property)
                return style.value;
        }
        return QVariant();
    };

    ShownControl shown(make);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    TextControl &control = *shown.control;
    // Taken before any change; only the two entries under test are then replaced, so a side effect
    // on a third property, or a second change that undoes the first, fails the comparison.
    QVariantMap expected = stateOf(control);
    for (const QByteArray &property : {first, second}) {
        // setProperty() returns false for a name the control does not declare or a value it cannot
        // convert, so a row cannot pass by doing nothing.
        QVERIFY(control.setProperty(property, valueOf(property)));
        expected.insert(QString::fromLatin1(property), shownForm(valueOf(property)));
    }
    QCOMPARE(stateOf(control), expected);

    ControlKit::PropertyBag bag;
    control.writeProperties(bag);
    // A fresh control starts from its initial properties, so whatever matches afterwards beyond
    // those must have come through the bag.
    ShownControl reloaded(make);
    QVERIFY(reloaded.control->readProperties(bag));
    QCOMPARE(stateOf(*reloaded.control), stateOf(control));
}

QTEST_MAIN(tst_TextControl)
#include "tst_textcontrol.moc"
