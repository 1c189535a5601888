// The launcher against a real Wine and a real DOSBox with real setup
// programs made at build time: a 64-bit Windows program built with MinGW,
// a 32-bit installer built with NSIS, and a DOS program assembled with nasm
// that asks MSCDEX for the CD-ROM drives, each writing a marker when it
// runs. They are started from a side-bar click through the real Linux
// adapter, and the components installer from the start-up of the real
// `instalar`. Where this machine cannot run a kind of program (no 32-bit
// Wine, no DOSBox, or a kernel without 32-bit support), the test checks
// that the user is told so before the pause and that nothing starts. The
// same test runs again with pieces hidden or shown by bind mounts in a
// private mount namespace, down to a WoW64 Wine. Throwaway prefixes only:
// ~/.wine is never touched.

#include "ControlRegistry.h"
#include "FakePlatform.h"
#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "LinuxPlatform.h"
#include "SideBar.h"
#include "WineProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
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

QString contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace

class tst_WineLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickStartsTheSetupProgram_data();
    void clickStartsTheSetupProgram();
    void probeFindsWhatThisWineRuns();
    void dosProgramOnAnUnletteredImage();
    void launcherEndsAfterStartingTheComponentsInstaller_data();
    void launcherEndsAfterStartingTheComponentsInstaller();
    void cleanupTestCase();

private:
    QProcessEnvironment wineEnvironment() const;
    bool wineRuns(const QString &program);
    QString makeDisc(const QString &name);
    void waitForWineToEnd();

    QTemporaryDir m_folder;
    QString m_base;
    QString m_prefix;
    QString m_wine;
    QString m_wineserver;
    bool m_runs32Bit = false;
    bool m_hasDosBox = false;
};

QProcessEnvironment tst_WineLaunch::wineEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    return environment;
}

// Whether this machine's Wine runs the program, asked of Wine itself and
// not of the launcher's own probe: the program writes its marker.
bool tst_WineLaunch::wineRuns(const QString &program)
{
    const QString marker = m_base + QStringLiteral("/oracle.txt");
    QFile::remove(marker);
    QProcessEnvironment environment = wineEnvironment();
    environment.insert(QStringLiteral("ZUNEL_WINE_REPORT"), windowsPath(marker));
    QProcess wine;
    wine.setProcessEnvironment(environment);
    wine.setProcessChannelMode(QProcess::MergedChannels);
    wine.start(m_wine, {program});
    wine.waitForFinished(120'000);
    QTest::qWait(500);
    const bool ran = QFileInfo::exists(marker);
    qInfo("Wine %s %s: %s", ran ? "runs" : "does not run",
          qPrintable(QFileInfo(program).fileName()),
          wine.readAll().trimmed().right(300).constData());
    return ran;
}

void tst_WineLaunch::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_base = QDir(m_folder.path()).canonicalPath();
    m_prefix = m_base + QStringLiteral("/prefix");
    const QString wineboot = QStandardPaths::findExecutable(QStringLiteral("wineboot"));
    m_wineserver = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
    m_wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    QVERIFY2(!wineboot.isEmpty() && !m_wineserver.isEmpty() && !m_wine.isEmpty(),
             "Wine is not installed; scripts/bootstrap installs it");

    // Inherited by every Wine process the launcher starts: no Mono or Gecko
    // prompts and no debug chatter.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    qputenv("WINEDEBUG", "-all");
    // DOSBox's private folders, should one outlive a test, go with this one.
    qputenv("TMPDIR", QFile::encodeName(m_base));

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

    m_runs32Bit = wineRuns(QStringLiteral(ZUNEL_NSIS_SETUP));
    m_hasDosBox = !QStandardPaths::findExecutable(QStringLiteral("dosbox")).isEmpty();
    qInfo("this machine: %s, %s", m_runs32Bit ? "32-bit Wine" : "no 32-bit Wine",
          m_hasDosBox ? "DOSBox" : "no DOSBox");

    // D: is a CD-ROM drive, as winecfg records it. Wine's server must be
    // gone before the registry is written to, or it would write it back.
    waitForWineToEnd();
    QFile registry(m_prefix + QStringLiteral("/system.reg"));
    QVERIFY(registry.open(QIODevice::Append));
    registry.write("\n[Software\\\\Wine\\\\Drives] 1700000000\n\"d:\"=\"cdrom\"\n");
}

// A disc folder with names in another case than the catalogue's, as on a
// real CD, lettered D:.
QString tst_WineLaunch::makeDisc(const QString &name)
{
    const QString disc = m_base + u'/' + name;
    QDir().mkpath(disc);
    QFile::remove(m_prefix + QStringLiteral("/dosdevices/d:"));
    QFile::link(disc, m_prefix + QStringLiteral("/dosdevices/d:"));
    return disc;
}

void tst_WineLaunch::waitForWineToEnd()
{
    QProcess wait;
    wait.setProcessEnvironment(wineEnvironment());
    wait.start(m_wineserver, {QStringLiteral("-w")});
    QVERIFY(wait.waitForFinished(60'000));
}

void tst_WineLaunch::clickStartsTheSetupProgram_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("missing");

    const QString windows = QStringLiteral("Disco de PRUEBA %1");
    QTest::newRow("64-bit Windows program")
        << "WinOru" << windows << "PROGRAMAS/oru/WinORU" << ZUNEL_WINE_PROBE << "Setup Zunel.EXE"
        << "D:\\PROGRAMAS\\oru\\WinORU" << true << QString();
    QTest::newRow("32-bit NSIS installer")
        << "WinOru" << windows << "PROGRAMAS/oru/WinORU" << ZUNEL_NSIS_SETUP << "SETUP.EXE"
        << "D:\\PROGRAMAS\\oru\\WinORU" << m_runs32Bit << "sudo apt install wine32:i386";
    // DOSBox alone runs it, with the disc as CD-ROM drive D:, through
    // names DOS can take for a mount point with spaces and accents and for
    // long names.
    const QString dosBox = QStringLiteral("sudo apt install dosbox");
    QTest::newRow("DOS program") << "ORU" << QStringLiteral("Disco de PRUEBA ñandú %1")
                                 << "Programas/ORU/oru_dos" << ZUNEL_DOS_SETUP << "INSTALAR.EXE"
                                 << "CD-ROM 1 D\r\nD:\\PROG~XDZ\\ORU\\ORU_DOS\r\n"
                                 << m_hasDosBox << dosBox;
    QTest::newRow("DOS program, long name")
        << "ORU" << QStringLiteral("Disco %1") << "PROGRAMAS/oru/ORU_DOS" << ZUNEL_DOS_SETUP
        << "Instalar Oru en DOS.exe"
        << "CD-ROM 1 D\r\nD:\\PROG~XDZ\\ORU\\ORU_DOS\r\n"
        << m_hasDosBox << dosBox;
}

void tst_WineLaunch::clickStartsTheSetupProgram()
{
    QFETCH(QString, tool);
    QFETCH(QString, disc);
    QFETCH(QString, folder);
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(bool, runs);
    QFETCH(QString, missing);

    const QString discFolder = makeDisc(disc.arg(QString::fromLatin1(QTest::currentDataTag())));
    const QString setupFolder = discFolder + u'/' + folder;
    QVERIFY(QDir().mkpath(setupFolder));
    QVERIFY(QFile::copy(program, setupFolder + u'/' + file));
    const bool dos = program == QStringLiteral(ZUNEL_DOS_SETUP);
    // A DOS program writes to C:, a Windows one where ZUNEL_WINE_REPORT says.
    const QString report = dos ? m_prefix + QStringLiteral("/drive_c/ZUNELCD.TXT")
                               : m_base + QStringLiteral("/informe.txt");
    QFile::remove(report);
    qputenv("ZUNEL_WINE_REPORT", windowsPath(report).toLocal8Bit());

    LinuxPlatform linuxPlatform{WinePrefix(m_prefix)};
    const Platform real = linuxPlatform.platform();
    Fakes::FakeMessageBox messages;
    Fakes::FakePause pause;
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        pause};
    const ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    frmMainInstalador window(platform, registry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QElapsedTimer clock;
    clock.start();
    if (!runs)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^El programa de")));
    window.ab->tool(tool)->click();
    if (runs) {
        QCOMPARE(messages.shown, (QList<std::pair<QString, QString>>{}));
        QCOMPARE(pause.pauses.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 120'000);
        qInfo("the setup program ran %.1f s after the click", double(clock.elapsed()) / 1000);
        if (dos) {
            // MSCDEX saw the disc as the only CD-ROM drive, D:, and the
            // program ran in its own folder there.
            QTRY_COMPARE(contents(report), expected);
        } else {
            // Run in its own folder, as Windows would start it.
            QVERIFY2(contents(report).startsWith(expected), qPrintable(contents(report)));
        }
        // The start's answer came, and it was not a refusal.
        QTest::qWait(3000);
        QCOMPARE(messages.shown, (QList<std::pair<QString, QString>>{}));
    } else {
        // Told before the pause what is missing and how to get it; nothing
        // started.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().first.contains(missing),
                 qPrintable(messages.shown.first().first));
        QCOMPARE(messages.shown.first().first.contains(QStringLiteral("es un programa de DOS")),
                 dos);
        QVERIFY(pause.pauses.isEmpty());
        QTest::qWait(3000);
        QVERIFY(!QFileInfo::exists(report));
    }
    QVERIFY(window.ab->isEnabled());
}

void tst_WineLaunch::probeFindsWhatThisWineRuns()
{
    // The kind of Wine this run was given (a WoW64 layout, or one without
    // 32-bit Wine), else what Wine itself showed when it ran the 32-bit
    // installer: a classic 32-bit Wine runs 16-bit programs too.
    QString kind = qEnvironmentVariable("ZUNEL_WINE_KIND");
    if (kind.isEmpty())
        kind = m_runs32Bit ? QStringLiteral("classic") : QStringLiteral("64-bit");
    if (kind == u"wow64" && !m_runs32Bit)
        QSKIP("Wine's WoW64 mode ran no 32-bit program: this kernel runs no 32-bit code");
    QVERIFY2(kind == u"classic" || kind == u"wow64" || kind == u"64-bit", qPrintable(kind));

    WineProbe probe(m_wine, wineEnvironment());
    probe.start();
    QCOMPARE(probe.runs(WineProbe::Architecture::Amd64), true);
    QCOMPARE(probe.runs(WineProbe::Architecture::I386), kind != u"64-bit");
    QCOMPARE(probe.runs16Bit(), kind == u"classic");
    qInfo("this Wine: %s", qPrintable(kind));
}

// A disc image mounted with fuseiso that no drive letter leads to: the
// launcher finds it as D:, the first free letter, and DOSBox mounts it
// there as a CD-ROM drive.
void tst_WineLaunch::dosProgramOnAnUnletteredImage()
{
    const QString image = qEnvironmentVariable("ZUNEL_DOS_IMAGE");
    if (image.isEmpty())
        QSKIP("run by tst_winelaunch_dos_image, which mounts a disc image for it");
    if (!m_hasDosBox)
        QSKIP("DOSBox is not installed; scripts/bootstrap installs it");
    QFile::remove(m_prefix + QStringLiteral("/dosdevices/d:"));
    const QString report = m_prefix + QStringLiteral("/drive_c/ZUNELCD.TXT");
    QFile::remove(report);

    LinuxPlatform linuxPlatform{WinePrefix(m_prefix)};
    const Platform real = linuxPlatform.platform();
    Fakes::FakeMessageBox messages;
    Fakes::FakePause pause;
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        pause};
    const ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    frmMainInstalador window(platform, registry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ab->tool(QStringLiteral("ORU"))->click();

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 120'000);
    QTRY_COMPARE(contents(report), QStringLiteral("CD-ROM 1 D\r\nD:\\PROG~XDZ\\ORU\\ORU_DOS\r\n"));
    QCOMPARE(messages.shown, (QList<std::pair<QString, QString>>{}));
}

void tst_WineLaunch::launcherEndsAfterStartingTheComponentsInstaller_data()
{
    QTest::addColumn<QString>("installer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("64-bit installer") << ZUNEL_WINE_PROBE << true;
    QTest::newRow("32-bit NSIS installer") << ZUNEL_NSIS_COMPONENTS << m_runs32Bit;
}

void tst_WineLaunch::launcherEndsAfterStartingTheComponentsInstaller()
{
    QFETCH(QString, installer);
    QFETCH(bool, runs);

    // The components are not in the prefix; their installer is at the root
    // of the maker's disc.
    const QString disc = makeDisc(QStringLiteral("Disco %1").arg(QTest::currentDataTag()));
    QVERIFY(QFile::copy(installer, disc + QStringLiteral("/Instalar Componentes Zunel.exe")));
    const QString report = m_base + QStringLiteral("/componentes.txt");
    QFile::remove(report);

    if (!runs) {
        // Told at start-up, and the launcher ends with an error.
        Fakes::FakeMessageBox messages;
        LinuxPlatform linuxPlatform{WinePrefix(m_prefix)};
        const Platform real = linuxPlatform.platform();
        Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                          real.browsers,         messages,        real.pause};
        auto *waiting = new frmInicioDelPrograma(platform, [] { QFAIL("components missing"); });
        QSignalSpy finished(waiting, &frmInicioDelPrograma::launcherFinished);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Faltan")));
        waiting->show();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120'000);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown.first().first.contains(QStringLiteral("wine32:i386")),
                 qPrintable(messages.shown.first().first));
        return;
    }

    // The real program, as a process: it starts the installer and ends.
    QProcessEnvironment environment = wineEnvironment();
    environment.insert(QStringLiteral("ZUNEL_WINE_REPORT"), windowsPath(report));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    launcher.start(QStringLiteral(ZUNEL_INSTALAR), {});
    QVERIFY(launcher.waitForStarted());
    const bool ended = launcher.waitForFinished(60'000);
    if (!ended)
        launcher.kill();
    QVERIFY2(ended, "instalar did not end after starting the components installer");
    qInfo("instalar ended %.1f s after it started", double(clock.elapsed()) / 1000);
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    // The installer outlives the launcher.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 60'000);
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
    waitForWineToEnd();
}

QTEST_MAIN(tst_WineLaunch)
#include "tst_winelaunch.moc"
