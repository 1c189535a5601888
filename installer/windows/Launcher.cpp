/*
 * Wires the launcher's two windows together: the waiting window is built with a callback that
 * later creates the main window, and either window's launcherFinished reaches the caller's handler
 * through the event loop.
 */
#include "Launcher.h"

#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "InstallerLog.h"

#include <QCoreApplication>

namespace Installer {

frmInicioDelPrograma *openLauncher(Platform &platform, const ControlKit::ControlRegistry &registry,
                                   const std::function<void(int exitStatus)> &finished)
{
    // `finished` is captured by value because this callback runs after openLauncher has returned;
    // `platform` and `registry` are held by reference.
    auto *waiting = new frmInicioDelPrograma(platform, [&platform, &registry, finished] {
        auto *main = new frmMainInstalador(platform, registry);
        main->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(main, &frmMainInstalador::launcherFinished, qApp, finished,
                         Qt::QueuedConnection);
        main->show();
        qCDebug(lcInstaller, "Opened the main window");
    });
    // Queued: the window that ends the launcher has closed by then.
    QObject::connect(waiting, &frmInicioDelPrograma::launcherFinished, qApp, finished,
                     Qt::QueuedConnection);
    waiting->show();
    waiting->activateWindow();
    return waiting;
}

} // namespace Installer
