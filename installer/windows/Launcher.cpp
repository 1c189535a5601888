/*
 * Builds the waiting window and hands it a callback that creates the main window, which deletes
 * itself on closing. Only references are captured, as that callback runs after this returns.
 */
#include "Launcher.h"

#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "InstallerLog.h"

namespace Installer {

frmInicioDelPrograma *openLauncher(Platform &platform, const ControlKit::ControlRegistry &registry)
{
    auto *waiting = new frmInicioDelPrograma(platform, [&platform, &registry] {
        auto *main = new frmMainInstalador(platform, registry);
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        qCDebug(lcInstaller, "Opened the main window");
    });
    waiting->show();
    waiting->activateWindow();
    return waiting;
}

} // namespace Installer
