// A setup program on the maker's disc started by a side-bar click through
// the real Linux adapter and a real Wine: a throwaway prefix made by
// wineboot, a disc folder with spaces and mixed letter case, and a tiny
// Windows program that reports where it ran and what it was given. The
// user's own ~/.wine is never touched.

#include "ControlRegistry.h"
#include "FakePlatform.h"
#include "frmMainInstalador.h"
#include "LinuxPlatform.h"
#include "SideBar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Installer;

namespace {

QString windowsPath(const QString &unixPath)
{
    return QStringLiteral("Z:") + QString(unixPath).replace(u'/', u'\\');
}

} // namespace

class tst_WineLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickStartsTheSetupProgramInWine();
    void cleanupTestCase();

private:
    QProcessEnvironment wineEnvironment() const;

    QTemporaryDir m_folder;
    QString m_prefix;
    QString m_wineserver;
};

QProcessEnvironment tst_WineLaunch::wineEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    return environment;
}

void tst_WineLaunch::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_prefix = QDir(m_folder.path()).canonicalPath() + QStringLiteral("/prefix");
    const QString wineboot = QStandardPaths::findExecutable(QStringLiteral("wineboot"));
    m_wineserver = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
    QVERIFY2(!wineboot.isEmpty() && !m_wineserver.isEmpty() &&
                 !QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty(),
             "Wine is not installed; scripts/bootstrap installs it");

    // Inherited by every Wine process the launcher starts: no Mono or Gecko
    // prompts, no debug chatter, and no window on the developer's screen.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    qputenv("WINEDEBUG", "-all");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    QElapsedTimer clock;
    clock.start();
    QProcess boot;
    boot.setProcessEnvironment(wineEnvironment());
    boot.setProcessChannelMode(QProcess::MergedChannels);
    boot.start(wineboot, {QStringLiteral("-i")});
    QVERIFY(boot.waitForFinished(300'000));
    QVERIFY2(boot.exitStatus() == QProcess::NormalExit && boot.exitCode() == 0,
             boot.readAll().constData());
    QVERIFY(QFileInfo::exists(m_prefix + QStringLiteral("/dosdevices/c:")));
    qInfo("wineboot -i made the prefix in %.1f s", double(clock.elapsed()) / 1000);
}

void tst_WineLaunch::clickStartsTheSetupProgramInWine()
{
    // The disc's names differ in case from the catalogue's, as on a real CD.
    const QString disc =
        QDir(m_folder.path()).canonicalPath() + QStringLiteral("/Disco de PRUEBA Zunel");
    const QString setupFolder = disc + QStringLiteral("/PROGRAMAS/oru/WinORU");
    QVERIFY(QDir().mkpath(setupFolder));
    QVERIFY(QFile::copy(QStringLiteral(ZUNEL_WINE_PROBE),
                        setupFolder + QStringLiteral("/Setup Zunel.EXE")));
    QVERIFY(QFile::link(disc, m_prefix + QStringLiteral("/dosdevices/d:")));
    const QString report = QDir(m_folder.path()).canonicalPath() + QStringLiteral("/informe.txt");
    qputenv("ZUNEL_WINE_REPORT", windowsPath(report).toLocal8Bit());

    // D: stands on a mounted CD, as far as the launcher can tell.
    LinuxPlatform linuxPlatform(WinePrefix(m_prefix, [disc] {
        return QList<WinePrefix::Volume>{{QStringLiteral("/"), "ext4"}, {disc, "iso9660"}};
    }));
    const Platform real = linuxPlatform.platform();
    Fakes::FakeMessageBox messages;
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        real.pause};
    const ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    frmMainInstalador window(platform, registry);
    window.show();

    QElapsedTimer clock;
    clock.start();
    window.ab->tool(QStringLiteral("WinOru"))->click();
    QCOMPARE(messages.shown, (QList<std::pair<QString, QString>>{}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 120'000);
    qInfo("the setup program reported %.1f s after the click (5 s of it the pause)",
          double(clock.elapsed()) / 1000);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Run in its own folder, by its own name, with no arguments.
    QCOMPARE(lines, (QStringList{QStringLiteral("D:\\PROGRAMAS\\oru\\WinORU"),
                                 QStringLiteral("D:\\PROGRAMAS\\oru\\WinORU\\Setup Zunel.EXE")}));
    QVERIFY(window.ab->isEnabled());
}

void tst_WineLaunch::cleanupTestCase()
{
    if (m_wineserver.isEmpty() || !QFileInfo::exists(m_prefix))
        return;
    // Only this prefix's server, and with it every program still running there.
    QProcess kill;
    kill.setProcessEnvironment(wineEnvironment());
    kill.start(m_wineserver, {QStringLiteral("-k")});
    QVERIFY(kill.waitForFinished(60'000));
    QProcess wait;
    wait.setProcessEnvironment(wineEnvironment());
    wait.start(m_wineserver, {QStringLiteral("-w")});
    QVERIFY(wait.waitForFinished(60'000));
}

QTEST_MAIN(tst_WineLaunch)
#include "tst_winelaunch.moc"
