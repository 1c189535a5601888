// The base every control shares, through a small control of its own: how a
// refusal is kept and told, what reaches the site, and run time versus
// design time. Each real control's own members are tested with that control.

#include "Control.h"
#include "ControlError.h"
#include "ControlException.h"
#include "FakeSite.h"
#include "PropertyBag.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using ZunelCore::ControlError;

namespace {

// A control with a level from 0 to 9 and a design-time-only caption, built
// on Control's helpers alone. Each accepted set is reported, as a real
// control's is; the notifier decides what changed.
class Dial : public ControlKit::Control
{
    Q_OBJECT
    Q_PROPERTY(int Level READ Level WRITE setLevel NOTIFY LevelChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY CaptionChanged)

public:
    using Control::Control;

    int Level() const { return m_level; }
    bool setLevel(int value)
    {
        if (!passes(value < 0 || value > 9
                        ? ControlError(ControlError::InvalidPropertyValue, QStringLiteral("Level"))
                        : ControlError()))
            return false;
        m_level = value;
        reportChange(QStringLiteral("Level"));
        return true;
    }

    QString Caption() const
    {
        if (userMode()) {
            refuse(ControlError(ControlError::CannotReadAtRunTime, QStringLiteral("Caption")));
            return {};
        }
        return m_caption;
    }
    bool setCaption(const QString &value)
    {
        if (userMode())
            return refuse(
                ControlError(ControlError::CannotSetAtRunTime, QStringLiteral("Caption")));
        m_caption = value;
        reportChange(QStringLiteral("Caption"));
        return true;
    }

    void initProperties() override
    {
        m_level = 0;
        m_caption.clear();
    }
    bool readProperties(const ControlKit::PropertyBag &bag) override
    {
        const PropertyUpdate update(*this);
        m_level = bag.readInt32(QStringLiteral("Level"), 0);
        return true;
    }
    void writeProperties(ControlKit::PropertyBag &bag) const override
    {
        bag.write(QStringLiteral("Level"), m_level, 0);
    }

Q_SIGNALS:
    void LevelChanged(int value);
    void CaptionChanged(const QString &value);

private:
    int m_level = 0;
    QString m_caption;
};

// A dial on a site in a window, as a new instance at design time.
struct Form
{
    Form()
    {
        dial->setSite(&site);
        dial->initProperties();
    }

    FakeSite site;
    QWidget window;
    Dial *dial = new Dial(&window);
};

// Answers only for Control's own class name, as Qt's search of a control's
// class chain would reach it, with a role no control has.
QAccessibleInterface *paneForControlClass(const QString &className, QObject *object)
{
    if (className != QLatin1String("ControlKit::Control"))
        return nullptr;
    return new QAccessibleWidget(qobject_cast<QWidget *>(object), QAccessible::Pane);
}

} // namespace

class tst_Control : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusalChangesReportsAndNotifiesNothing_data();
    void refusalChangesReportsAndNotifiesNothing();
    void lastErrorStaysUntilTheNextRefusalOrCleared();
    void theNotifiersOwnReadsRefuseQuietly();
    void throwIfRefusedIsOptIn();
    void changesReachTheSiteInOrder();
    void userModeFollowsTheSite_data();
    void userModeFollowsTheSite();
    void refusalFromASpinBoxKeepsTheOldValue();
    void refusalFromATimerKeepsTheOldValue();
    void aControlIsAClientToAssistiveTechnology();
};

void tst_Control::refusalChangesReportsAndNotifiesNothing_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<ControlError>("error");

    const ControlError level(ControlError::InvalidPropertyValue, QStringLiteral("Level"));
    QTest::newRow("Level 10") << QByteArray("Level") << QVariant(10) << false << level;
    QTest::newRow("Level -1") << QByteArray("Level") << QVariant(-1) << false << level;
    QTest::newRow("Caption at run time")
        << QByteArray("Caption") << QVariant(QStringLiteral("Nuevo")) << true
        << ControlError(ControlError::CannotSetAtRunTime, QStringLiteral("Caption"));
}

void tst_Control::refusalChangesReportsAndNotifiesNothing()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, runTime);
    QFETCH(ControlError, error);

    Form form;
    form.dial->setLevel(4);
    form.dial->setCaption(QStringLiteral("Viejo"));
    form.site.userMode = runTime;
    form.site.reported.clear();
    QSignalSpy levelChanged(form.dial, &Dial::LevelChanged);
    QSignalSpy captionChanged(form.dial, &Dial::CaptionChanged);
    QSignalSpy errors(form.dial, &ControlKit::Control::errorOccurred);

    const bool accepted = property == "Level" ? form.dial->setLevel(value.toInt())
                                              : form.dial->setCaption(value.toString());
    QVERIFY(!accepted);

    QCOMPARE(form.dial->Level(), 4);
    form.site.userMode = false;
    QCOMPARE(form.dial->Caption(), QStringLiteral("Viejo"));
    QCOMPARE(form.site.reported, QStringList());
    QCOMPARE(levelChanged.size(), 0);
    QCOMPARE(captionChanged.size(), 0);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ControlError>(), error);
    QCOMPARE(form.dial->lastError(), error);
}

void tst_Control::lastErrorStaysUntilTheNextRefusalOrCleared()
{
    Form form;
    QVERIFY(form.dial->lastError().isNull());
    QVERIFY(!form.dial->setLevel(10));
    QCOMPARE(form.dial->lastError(),
             ControlError(ControlError::InvalidPropertyValue, QStringLiteral("Level")));
    QVERIFY(form.dial->lastError().description().startsWith(
        QStringLiteral("El valor de la propiedad no es válido")));

    QVERIFY(form.dial->setLevel(4)); // an accepted value leaves the record
    QCOMPARE(form.dial->lastError().number(), ControlError::InvalidPropertyValue);

    form.site.userMode = true;
    QVERIFY(!form.dial->setCaption(QStringLiteral("Nuevo")));
    QCOMPARE(form.dial->lastError().number(), ControlError::CannotSetAtRunTime);

    form.dial->clearError();
    QVERIFY(!form.dial->lastError());
}

// Watching a property that cannot be read at run time is no host's read:
// changing another property must not record or tell a refusal.
void tst_Control::theNotifiersOwnReadsRefuseQuietly()
{
    Form form;
    form.site.userMode = true;
    QSignalSpy captionChanged(form.dial, &Dial::CaptionChanged);
    QSignalSpy errors(form.dial, &ControlKit::Control::errorOccurred);

    QVERIFY(form.dial->setLevel(3));

    QCOMPARE(errors.size(), 0);
    QVERIFY(form.dial->lastError().isNull());
    QCOMPARE(captionChanged.size(), 0);
    // A host's own read is refused as ever.
    QCOMPARE(errorOf(*form.dial, [&] { form.dial->Caption(); }), 393);
}

void tst_Control::throwIfRefusedIsOptIn()
{
    Form form;
    QVERIFY(!form.dial->setLevel(10)); // no exception without asking for one
    ControlKit::throwIfRefused(form.dial->setLevel(3), *form.dial);
    try {
        ControlKit::throwIfRefused(form.dial->setLevel(-3), *form.dial);
        QFAIL("no exception for a refused value");
    } catch (const ControlKit::ControlException &e) {
        QCOMPARE(e.error(),
                 ControlError(ControlError::InvalidPropertyValue, QStringLiteral("Level")));
        QVERIFY(QByteArray(e.what()).startsWith("380 "));
    }
    QCOMPARE(form.dial->Level(), 3);
}

// Every accepted set reaches the site; a notify signal only tells a new value.
void tst_Control::changesReachTheSiteInOrder()
{
    Form form;
    QSignalSpy levelChanged(form.dial, &Dial::LevelChanged);

    QVERIFY(form.dial->setLevel(1));
    QVERIFY(form.dial->setCaption(QStringLiteral("Uno")));
    QVERIFY(form.dial->setLevel(1));
    QVERIFY(form.dial->setLevel(2));

    QCOMPARE(form.site.reported, (QStringList{QStringLiteral("Level"), QStringLiteral("Caption"),
                                              QStringLiteral("Level"), QStringLiteral("Level")}));
    QCOMPARE(levelChanged.size(), 2);
    QCOMPARE(levelChanged.at(0).at(0).toInt(), 1);
    QCOMPARE(levelChanged.at(1).at(0).toInt(), 2);
}

void tst_Control::userModeFollowsTheSite_data()
{
    QTest::addColumn<bool>("onSite");
    QTest::addColumn<bool>("siteUserMode");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("userMode");

    QTest::newRow("site at design time") << true << false << false << false;
    QTest::newRow("site at design time, shown") << true << false << true << false;
    QTest::newRow("site at run time") << true << true << false << true;
    QTest::newRow("no site, being set up") << false << false << false << false;
    QTest::newRow("no site, shown") << false << false << true << true;
}

void tst_Control::userModeFollowsTheSite()
{
    QFETCH(bool, onSite);
    QFETCH(bool, siteUserMode);
    QFETCH(bool, shown);
    QFETCH(bool, userMode);

    FakeSite site;
    site.userMode = siteUserMode;
    QWidget window;
    Dial dial(&window);
    if (onSite)
        dial.setSite(&site);
    if (shown)
        window.show();

    QCOMPARE(dial.userMode(), userMode);
    QCOMPARE(dial.setCaption(QStringLiteral("Uno")), !userMode);
    if (onSite) {
        // The ambient is asked each time, not remembered.
        site.userMode = !siteUserMode;
        QCOMPARE(dial.userMode(), !userMode);
    }
}

void tst_Control::refusalFromASpinBoxKeepsTheOldValue()
{
    Form form;
    auto *spin = new QSpinBox(&form.window);
    spin->setRange(0, 20);
    QObject::connect(spin, &QSpinBox::valueChanged, form.dial,
                     [&](int value) { form.dial->setLevel(value); });
    QSignalSpy errors(form.dial, &ControlKit::Control::errorOccurred);

    spin->setValue(2);
    spin->setValue(12); // Qt carries no exception through here: refused quietly

    QCOMPARE(form.dial->Level(), 2);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ControlError>().number(), ControlError::InvalidPropertyValue);
    QCOMPARE(form.site.reported, QStringList{QStringLiteral("Level")});
}

void tst_Control::refusalFromATimerKeepsTheOldValue()
{
    Form form;
    form.dial->setLevel(7);
    QSignalSpy errors(form.dial, &ControlKit::Control::errorOccurred);

    QTimer::singleShot(0, form.dial, [&] { form.dial->setProperty("Level", QVariant(15)); });

    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(form.dial->Level(), 7);
    QCOMPARE(form.dial->lastError().number(), ControlError::InvalidPropertyValue);
}

// The controls' factory answers for any control at once, before a search of
// its class chain would reach Control's name.
void tst_Control::aControlIsAClientToAssistiveTechnology()
{
    QAccessible::installFactory(paneForControlClass);
    Form form;
    auto *edit = new QLineEdit(&form.window);
    form.window.show();

    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(form.dial);
    QAccessible::removeFactory(paneForControlClass);
    QVERIFY(control);
    QCOMPARE(control->object(), form.dial);
    QCOMPARE(control->role(), QAccessible::Client);
    // Qt's own widgets are left to Qt.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->role(), QAccessible::EditableText);
    QCOMPARE(QAccessible::queryAccessibleInterface(&form.window)->role(), QAccessible::Client);
}

QTEST_MAIN(tst_Control)

#include "tst_control.moc"
