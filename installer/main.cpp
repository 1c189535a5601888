// instalar: the installer launcher of the maker's program CD.

#include "ControlRegistry.h"
#include "frmInicioDelPrograma.h"
#include "Launcher.h"
#include "LinuxPlatform.h"
#include "QtTranslation.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("instalar"));
    ControlKit::installQtSpanishTranslation(application);

    Installer::LinuxPlatform linuxPlatform(Installer::WinePrefix::forCurrentUser());
    Installer::Platform platform = linuxPlatform.platform();
    const ControlKit::ControlRegistry registry;
    bool failed = false;
    QObject::connect(Installer::openLauncher(platform, registry),
                     &Installer::frmInicioDelPrograma::componentCheckFailed,
                     [&failed] { failed = true; });
    const int status = QApplication::exec();
    // The user was told what is missing; a script is told it failed.
    return failed ? 1 : status;
}
