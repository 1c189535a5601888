// instalar: the installer launcher of the maker's program CD.

#include "ControlRegistry.h"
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
    // Ends the launcher when it has nothing to show: the user was told why
    // (1), or the components installer took over (0).
    Installer::openLauncher(platform, registry, &QCoreApplication::exit);
    return QApplication::exec();
}
