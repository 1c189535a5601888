/*
 * Tests PropertyNotifier, which finds changed properties by reading them again and emits their
 * notify signals. Gauge plays the owner: its connectNotify tells the notifier of each new
 * connection, and its notifyChanges starts a check, passing a function that says which signals
 * have listeners. The notifier reads values through the function given at construction, which may
 * refuse. The tests change Gauge's public fields directly and count signals with QSignalSpy.
 */
#include "PropertyNotifier.h"

#include <QMetaMethod>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using ControlKit::PropertyNotifier;

// An object whose properties change behind the notifier's back, as a
// control's do; it tells the notifier of connections, as Control does.
class Gauge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Level READ Level WRITE setLevel NOTIFY LevelChanged)
    Q_PROPERTY(QString Text READ Text NOTIFY textChanged)
    Q_PROPERTY(bool Secret READ Secret NOTIFY SecretChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QPixmap Icon READ Icon NOTIFY IconChanged)

public:
    int Level() const
    {
        // Counts the calls, so a test can tell whether the notifier looked at the property at all.
        // The counter is mutable because a property getter is const.
        ++reads;
        return level;
    }
    void setLevel(int value)
    {
        level = value;
        notifyChanges();
    }
    QString Text() const { return text; }
    bool Secret() const { return secret; }
    QVariant value() const { return variant; }
    QPixmap Icon() const { return icon; }

    int level = 0;
    mutable int reads = 0;
    QString text;
    bool secret = false;
    bool locked = false;
    QVariant variant;
    QPixmap icon;
    // A locked Secret is a read the owner refuses.
    PropertyNotifier notifier{*this, [this](const QMetaProperty &property) {
                                  return locked && property.name() == QByteArray("Secret")
                                             ? std::nullopt
                                             : std::optional<QVariant>(property.read(this));
                              }};

    void notifyChanges()
    {
        // isSignalConnected is protected in QObject, so the notifier cannot call it on its owner;
        // this lambda lends it the access.
        notifier.notifyChanges(
            [this](const QMetaMethod &signal) { return isSignalConnected(signal); });
    }

Q_SIGNALS:
    void LevelChanged(int Level);
    void textChanged(const QString &text);
    void SecretChanged(bool Secret);
    void valueChanged(const QVariant &value);
    void IconChanged(const QPixmap &Icon);
    void LevelReached(int Level); // no notify signal

protected:
    // Qt calls this for connections to signals that belong to no property too, such as
    // LevelReached, so connected has to cope with those.
    void connectNotify(const QMetaMethod &signal) override { notifier.connected(signal); }
};

class tst_PropertyNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notifiesOnlyRealChanges();
    void readsNothingNobodyListensTo();
    void qtStyleNameNotifiesItsProperty();
    void unreadablePropertyWaitsUntilReadable();
    void variantPropertyCarriesItsValue();
    void samePixmapIsNoChange();
    void receiverMayDeleteTheObject();
};

void tst_PropertyNotifier::notifiesOnlyRealChanges()
{
    Gauge gauge;
    QSignalSpy spy(&gauge, &Gauge::LevelChanged);

    gauge.setLevel(3);
    gauge.setLevel(3);
    gauge.notifyChanges();
    gauge.level = 5; // changed without a setter: the next check sees it
    gauge.notifyChanges();

    // The steps are 0 to 3 and 3 to 5. Setting 3 again and the bare check in between must add
    // nothing.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
    QCOMPARE(spy.at(1).at(0).toInt(), 5);
}

void tst_PropertyNotifier::readsNothingNobodyListensTo()
{
    Gauge gauge;
    gauge.setLevel(1);
    QCOMPARE(gauge.reads, 0);

    {
        QSignalSpy spy(&gauge, &Gauge::LevelChanged);
        // LevelReached is the notify signal of no property, so listening to it must not disturb
        // the one signal for Level.
        QSignalSpy other(&gauge, &Gauge::LevelReached);
        gauge.setLevel(2);
        QCOMPARE(spy.size(), 1);
    }
    // The spies have gone with their scope, so nobody listens any more; the count restarts to
    // leave out the reads made for them.
    gauge.reads = 0;
    gauge.setLevel(4);
    QCOMPARE(gauge.reads, 0);
}

void tst_PropertyNotifier::qtStyleNameNotifiesItsProperty()
{
    Gauge gauge;
    // The property is Text but its signal is textChanged, so the two are paired by the NOTIFY
    // declaration and not by building a name from the property's.
    QSignalSpy spy(&gauge, &Gauge::textChanged);

    gauge.text = QStringLiteral("uno");
    gauge.notifyChanges();
    gauge.notifyChanges();

    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("uno"));
}

void tst_PropertyNotifier::unreadablePropertyWaitsUntilReadable()
{
    Gauge gauge;
    // Locked before the spy connects, so even the starting value cannot be read.
    gauge.locked = true;
    QSignalSpy spy(&gauge, &Gauge::SecretChanged);

    gauge.secret = true;
    gauge.notifyChanges();
    QCOMPARE(spy.size(), 0);

    gauge.locked = false;
    gauge.notifyChanges();
    // The change made while locked is not lost: the first check that can read the value reports
    // it.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
}

void tst_PropertyNotifier::variantPropertyCarriesItsValue()
{
    Gauge gauge;
    QSignalSpy spy(&gauge, &Gauge::valueChanged);

    gauge.variant = 99.25;
    gauge.notifyChanges();
    // Going from a number to an empty variant is a change too, and the signal has to carry the
    // empty value.
    gauge.variant = QVariant();
    gauge.notifyChanges();

    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0), QVariant(99.25));
    QCOMPARE(spy.at(1).at(0), QVariant());
}

void tst_PropertyNotifier::samePixmapIsNoChange()
{
    Gauge gauge;
    QPixmap icon(4, 4);
    icon.fill(Qt::red);
    // Set before the spy connects, so this pixmap is the starting value and the first check finds
    // no change.
    gauge.icon = icon;
    QSignalSpy spy(&gauge, &Gauge::IconChanged);

    gauge.notifyChanges();
    QCOMPARE(spy.size(), 0);
    // Same size but another pixmap, so comparing sizes would not be enough.
    gauge.icon = QPixmap(4, 4);
    gauge.notifyChanges();
    QCOMPARE(spy.size(), 1);
}

void tst_PropertyNotifier::receiverMayDeleteTheObject()
{
    auto *gauge = new Gauge;
    // Deletes the sender in the middle of its own signal. Text has changed as well, so the
    // notifier still has work left when its owner, and itself as a member, are gone. The test
    // counts on Level being reported before Text.
    connect(gauge, &Gauge::LevelChanged, gauge, [gauge] { delete gauge; });
    QSignalSpy spy(gauge, &Gauge::textChanged);

    gauge->level = 1;
    gauge->text = QStringLiteral("dos");
    gauge->notifyChanges(); // must not touch the deleted object

    QCOMPARE(spy.size(), 0);
}

QTEST_MAIN(tst_PropertyNotifier)
#include "tst_propertynotifier.moc"
