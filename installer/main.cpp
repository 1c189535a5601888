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
    Installer::openLauncher(platform, registry);
    return QApplication::exec();
}
