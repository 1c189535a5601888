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
    // Ends the launcher when the waiting window had nothing to open: the
    // user was told why (1), or the components installer took over (0).
    QObject::connect(Installer::openLauncher(platform, registry),
                     &Installer::frmInicioDelPrograma::launcherFinished, &application,
                     &QCoreApplication::exit, Qt::QueuedConnection);
    return QApplication::exec();
}
