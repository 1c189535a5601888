// Time from program start to the first paint of the main window, and peak
// memory at that moment, for the launcher on the prefix in WINEPREFIX or
// for a bare Qt program that shows one empty window. Prints
// "<milliseconds> <peak resident KiB>". bench/startup.sh runs both and
// prints the ratios.
//   bench_startup launcher|bare

#include "ControlRegistry.h"
#include "Launcher.h"
#include "LinuxPlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Reports the first paint of a window of the given object name, then quits.
class FirstPaint : public QObject
{
public:
    FirstPaint(const char *windowName, const QElapsedTimer &clock) : m_windowName(windowName), m_clock(clock) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_reported && event->type() == QEvent::Paint && watched->objectName() == QLatin1StringView(m_windowName)) {
            m_reported = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("%.1f %ld\n", double(m_clock.nsecsElapsed()) / 1e6, usage.ru_maxrss);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    const char *m_windowName;
    const QElapsedTimer &m_clock;
    bool m_reported = false;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    const bool launcher = argc == 2 && std::strcmp(argv[1], "launcher") == 0;
    if (argc != 2 || (!launcher && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: bench_startup launcher|bare\n");
        return 2;
    }
    QApplication application(argc, argv);
    FirstPaint firstPaint(launcher ? "frmMainInstalador" : "bare", clock);
    application.installEventFilter(&firstPaint);

    std::optional<Installer::LinuxPlatform> linuxPlatform;
    std::optional<Installer::Platform> platform;
    std::optional<ControlKit::ControlRegistry> registry;
    std::unique_ptr<QWidget> bare;
    if (launcher) {
        linuxPlatform.emplace(Installer::WinePrefix::forCurrentUser());
        platform.emplace(linuxPlatform->platform());
        registry.emplace();
        Installer::openLauncher(*platform, *registry);
    } else {
        bare = std::make_unique<QWidget>();
        bare->setObjectName(QStringLiteral("bare"));
        bare->show();
    }
    return QApplication::exec();
}
