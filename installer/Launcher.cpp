#include "Launcher.h"

#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "InstallerLog.h"

#include <QEvent>
#include <QTimer>

namespace Installer {

namespace {

// Runs a step once the window has first painted itself, so that the step's
// work never delays what the user first sees.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget &window, std::function<void()> step)
        : QObject(&window), m_step(std::move(step))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, m_step);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

} // namespace

frmInicioDelPrograma *openLauncher(Platform &platform, const ControlKit::ControlRegistry &registry)
{
    auto *waiting = new frmInicioDelPrograma(platform, [&platform, &registry] {
        auto *main = new frmMainInstalador(platform, registry);
        main->setAttribute(Qt::WA_DeleteOnClose);
        // What this machine can run is known by the time the user clicks.
        new AfterFirstPaint(*main, [&platform] { platform.processes.prepare(); });
        main->show();
        qCDebug(lcInstaller, "Opened the main window");
    });
    waiting->show();
    waiting->activateWindow();
    return waiting;
}

} // namespace Installer
