// instalar: the installer launcher of the maker's program CD.

#include "ControlRegistry.h"
#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "LinuxPlatform.h"
#include "WinePrefix.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("instalar"));

    Installer::LinuxPlatform linux(Installer::WinePrefix::fromEnvironment());
    Installer::Platform platform = linux.platform();
    const ControlKit::ControlRegistry registry;

    auto *waiting = new Installer::frmInicioDelPrograma(platform, [&] {
        auto *main = new Installer::frmMainInstalador(platform, registry);
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
    });
    waiting->show();
    waiting->activateWindow();
    return QApplication::exec();
}
