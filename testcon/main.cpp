// zunel-testcon: tries the installed controls as a host program would, for
// the developers of host programs.

#include "ControlRegistry.h"
#include "QtTranslation.h"
#include "TestContainerWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ControlKit::installQtSpanishTranslation(application);
    QApplication::setApplicationName(QStringLiteral("zunel-testcon"));
    QApplication::setApplicationDisplayName(
        QStringLiteral("Contenedor de prueba de controles Zunel"));
    const ControlKit::ControlRegistry registry;
    TestContainer::TestContainerWindow window(registry);
    window.show();
    return QApplication::exec();
}
