#include "EventLoopPause.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Installer {

void EventLoopPause::pause(double seconds)
{
    if (!(seconds > 0))
        return;
    const double milliseconds = std::ceil(seconds * 1000);
    const QDeadlineTimer deadline = milliseconds < double(std::numeric_limits<qint64>::max() / 2)
                                        ? QDeadlineTimer(qint64(milliseconds), Qt::PreciseTimer)
                                        : QDeadlineTimer(QDeadlineTimer::Forever, Qt::PreciseTimer);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A timer may fire a little early and takes at most an int of
    // milliseconds; waiting again until the deadline covers both.
    while (!deadline.hasExpired()) {
        const qint64 remaining =
            deadline.isForever() ? std::numeric_limits<int>::max() : deadline.remainingTime();
        timer.start(int(std::clamp<qint64>(remaining, 1, std::numeric_limits<int>::max())));
        // Once the application quits, exec() returns at once and waiting on
        // would spin: the pause ends with it.
        if (loop.exec() != 0)
            return;
    }
}

} // namespace Installer
