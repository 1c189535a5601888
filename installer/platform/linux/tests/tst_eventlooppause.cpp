/*
 * Checks that EventLoopPause waits at least the time asked for while Qt events are still handled.
 * A timer queued before the pause shows the latter.
 */
#include "EventLoopPause.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using Installer::EventLoopPause;

class tst_EventLoopPause : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitsWhileEventsGoOn_data();
    void waitsWhileEventsGoOn();
};

void tst_EventLoopPause::waitsWhileEventsGoOn_data()
{
    QTest::addColumn<double>("seconds");

    QTest::newRow("a millisecond and a half") << 0.0015;
    QTest::newRow("a tenth of a second") << 0.1;
    QTest::newRow("half a second") << 0.5;
}

void tst_EventLoopPause::waitsWhileEventsGoOn()
{
    QFETCH(double, seconds);

    bool handled = false;
    // It can fire only if pause() runs the event loop.
    QTimer::singleShot(0, this, [&] { handled = true; });
    QElapsedTimer clock;
    clock.start();

    EventLoopPause().pause(seconds);

    // Nanoseconds matter here: 0.0015 s is about 1,500,000 ns, so a pause cut to one whole
    // millisecond would fail.
    QVERIFY2(clock.nsecsElapsed() >= qint64(seconds * 1e9),
             qPrintable(QString::number(clock.nsecsElapsed())));
    QVERIFY(handled);
}

QTEST_MAIN(tst_EventLoopPause)
#include "tst_eventlooppause.moc"
