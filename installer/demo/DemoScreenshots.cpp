// Runs the launcher's windows on the real platform (WINEPREFIX) the way
// instalar does, and saves pictures of them for a person to look at: the
// waiting window, the main window, and the main window showing its starting
// text after a click on WinOru. Used by scripts/run when there is no
// display.
//   instalar-screenshots <folder>

#include "ControlRegistry.h"
#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "LinuxPlatform.h"
#include "QtTranslation.h"
#include "SideBar.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

class Shooter
{
public:
    explicit Shooter(const QString &folder) : m_folder(folder) { QDir().mkpath(folder); }

    void save(QWidget &window, const char *name)
    {
        const QString path =
            QDir(m_folder).absoluteFilePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (window.grab().save(path))
            std::printf("%s\n", qPrintable(path));
        else
            std::fprintf(stderr, "instalar-screenshots: could not write %s\n", qPrintable(path));
    }

private:
    QString m_folder;
};

// The real pause, with a picture of the main window halfway through it.
class PictureTakingPause : public Installer::Pause
{
public:
    PictureTakingPause(Installer::Pause &pause, Shooter &shooter)
        : m_pause(pause), m_shooter(shooter)
    {}

    void pause(double seconds) override
    {
        m_pause.pause(seconds / 2);
        if (window)
            m_shooter.save(*window, "3-iniciando-WinOru");
        m_pause.pause(seconds / 2);
    }

    QPointer<QWidget> window;

private:
    Installer::Pause &m_pause;
    Shooter &m_shooter;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ControlKit::installQtSpanishTranslation(application);
    if (argc != 2) {
        std::fprintf(stderr, "usage: instalar-screenshots <folder>\n");
        return 2;
    }
    Shooter shooter(QString::fromLocal8Bit(argv[1]));

    Installer::LinuxPlatform linuxPlatform(Installer::WinePrefix::forCurrentUser());
    const Installer::Platform real = linuxPlatform.platform();
    PictureTakingPause pause(real.pause, shooter);
    Installer::Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                                 real.browsers,         real.messages,   pause};
    const ControlKit::ControlRegistry registry;

    int exitCode = 1;
    auto *waiting = new Installer::frmInicioDelPrograma(platform, [&] {
        auto *main = new Installer::frmMainInstalador(platform, registry);
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        pause.window = main;
        QTimer::singleShot(500, main, [&, main] {
            shooter.save(*main, "2-principal");
            main->ab->tool(QStringLiteral("WinOru"))->click();
            exitCode = 0;
            QTimer::singleShot(1000, &application, &QCoreApplication::quit);
        });
    });
    shooter.save(*waiting, "1-espera");
    waiting->show();
    waiting->activateWindow();
    QTimer::singleShot(30000, &application, &QCoreApplication::quit); // never hang a script
    QApplication::exec();
    if (exitCode != 0)
        std::fprintf(stderr, "instalar-screenshots: the main window did not open\n");
    return exitCode;
}
