#include "FakePlatform.h"
#include "LinuxPlatform.h"
#include "ProgramLocator.h"
#include "TestPrefix.h"

#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

using Installer::LinuxPlatform;
using Installer::Platform;
using Installer::ProgramLocator;

class tst_LinuxPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seesOnePrefixThroughEveryPort();
    void startsOnlyWhatTheDiscHolds_data();
    void startsOnlyWhatTheDiscHolds();
    void saysWhyAProgramOnAMountedImageCannotRun();
    void runsNothingOffTheDisc_data();
    void runsNothingOffTheDisc();
};

void tst_LinuxPlatform::seesOnePrefixThroughEveryPort()
{
    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("disc/setup.exe"));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    LinuxPlatform adapter(prefix.prefix());
    const Platform platform = adapter.platform();

    // 255 is the room offered, and the extra byte closes the text. The result leaves out the
    // closing zero: ten characters for a path of the form C:\WINDOWS.
    QByteArray buffer = QByteArray(255, ' ') + '\0';
    QCOMPARE(platform.windowsDirectory.GetWindowsDirectoryA(buffer, 255), 10u);
    QVERIFY(platform.fileSystem.FolderExists(QString::fromLatin1(buffer.left(10))));
    // The file on the disk is in lower case; names must be found as Windows finds them, whatever
    // their case.
    QVERIFY(platform.fileSystem.FileExists(QStringLiteral("D:\\SETUP.EXE")));
    const auto drives = platform.fileSystem.Drives();
    QCOMPARE(drives.size(), size_t(2));
    QCOMPARE(drives.at(1)->DriveType(), qint32(Installer::Drive::CdRom));
    // The ports live in the platform: every call hands out the same ones.
    QCOMPARE(&adapter.platform().processes, &platform.processes);
}

// `setUp` picks how the WinOru folder gets its SETUP.EXE, or something that could pass for one.
void tst_LinuxPlatform::startsOnlyWhatTheDiscHolds_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("starts");

    QTest::newRow("a setup program of the disc") << "own" << true;
    QTest::newRow("link to a program off the disc") << "outside" << false;
    QTest::newRow("link to the launcher itself") << "self" << false;
    QTest::newRow("link climbing off the disc") << "climbing" << false;
    QTest::newRow("name steering to another program of the disc") << "backslashes" << false;
}

// The search and the start on the real adapter: a file the disc does not
// hold, or that no Windows program could open by its name, is no setup
// program, so the user hears that there is none and nothing starts.
void tst_LinuxPlatform::startsOnlyWhatTheDiscHolds()
{
    QFETCH(QString, setUp);
    QFETCH(bool, starts);

    TestPrefix prefix;
    const QString marker = prefix.path(QStringLiteral("arrancado.txt"));
    // A native stand-in for a setup program: it leaves a mark when it runs.
    const QByteArray program = "#!/bin/sh\necho \"$0\" > '" + QFile::encodeName(marker) + "'\n";
    const auto makeProgram = [&](const QString &relative) {
        prefix.makeFile(relative, program);
        QVERIFY(QFile::setPermissions(prefix.path(relative),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    makeProgram(QStringLiteral("fuera/SETUP.EXE"));
    makeProgram(QStringLiteral("disco/Programas/Lucora/LUC_WIN/SETUP.EXE"));
    // Keeps the folder there in each case, so the answer is about the program and not about a
    // missing folder.
    prefix.makeFile(QStringLiteral("disco/Programas/Oru/WinOru/LEAME.TXT"));
    const QString folder = prefix.path(QStringLiteral("disco/Programas/Oru/WinOru"));
    const auto link = [&](const QString &target) {
        QVERIFY(QFile::link(target, folder + QStringLiteral("/SETUP.EXE")));
    };
    // The climbing link is read from the folder that holds it: four steps up lead from WinOru over
    // Oru, Programas and disco to the test's own folder, where `fuera` lies. The backslash case is
    // one file with backslashes in its name; pasted behind D:\Programas\Oru\WinOru it would read
    // as D:\Programas\Lucora\LUC_WIN\SETUP.EXE, a program that does exist.
    if (setUp == u"own")
        makeProgram(QStringLiteral("disco/Programas/Oru/WinOru/SETUP.EXE"));
    else if (setUp == u"outside")
        link(prefix.path(QStringLiteral("fuera/SETUP.EXE")));
    else if (setUp == u"self")
        link(QStringLiteral("/proc/self/exe"));
    else if (setUp == u"climbing")
        link(QStringLiteral("../../../../fuera/SETUP.EXE"));
    else if (setUp == u"backslashes")
        prefix.makeFile(
            QStringLiteral("disco/Programas/Oru/WinOru/..\\..\\Lucora\\LUC_WIN\\SETUP.EXE"));
    prefix.link(u'd', QStringLiteral("disco"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");

    LinuxPlatform adapter(prefix.prefix());
    const Platform real = adapter.platform();
    Installer::Fakes::FakeMessageBox messages;
    Installer::Fakes::FakePause pause;
    // The ports that would show a window or wait are replaced; search and start stay real.
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        pause};
    Installer::ProgramStarter starter(platform);
    ProgramLocator locator(platform, starter);
    using Action = ProgramLocator::Decision::Action;

    const ProgramLocator::Decision decision = locator.fUbicaElInstalador(QStringLiteral("WinOru"));
    QCOMPARE(decision.action, starts ? Action::Start : Action::Say);
    if (starts) {
        QCOMPARE(decision.start.plan->programPath,
                 QStringLiteral("D:\\Programas\\Oru\\WinOru\\SETUP.EXE"));
        QStringList answers;
        // The program runs as a process of its own, so both its mark and the answer are waited
        // for. One empty string is the whole answer to a start that went well.
        starter.start(decision.start, Installer::Processes::WindowStyle::MinimizedWithFocus,
                      [&](const QString &problem) { answers.append(problem); });
        QTRY_VERIFY(QFileInfo::exists(marker));
        QTRY_COMPARE(answers, QStringList{QString()});
        QCOMPARE(messages.shown.size(), 0);
    } else {
        QCOMPARE(decision.text,
                 QStringLiteral("No se encontró ningún programa de Instalación en la carpeta "
                                "D:\\Programas\\Oru\\WinOru"));
        QVERIFY(!QFileInfo::exists(marker));
    }
}

// Missing is the answer for a file the disc does not hold, even if Linux can open one at that
// path. NotAProgram is for a file that is there but cannot be run.
void tst_LinuxPlatform::runsNothingOffTheDisc_data()
{
    using Readiness = Installer::Processes::Readiness;
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<Readiness>("readiness");

    QTest::newRow("the disc's own installer") << "own" << Readiness::Ready;
    QTest::newRow("link to the launcher itself") << "self" << Readiness::Missing;
    QTest::newRow("link to a program off the disc") << "outside" << Readiness::Missing;
    // Here the program is a plain file and the link is the folder above it, so looking at the last
    // name alone would not notice.
    QTest::newRow("folder linked off the disc") << "folder" << Readiness::Missing;
    QTest::newRow("no execute permission") << "notExecutable" << Readiness::NotAProgram;
}

// Whatever path asks for it (the components installer is looked for by
// name, not listed), a program the disc does not hold never starts: a
// link there to /proc/self/exe would start the launcher again and again.
void tst_LinuxPlatform::runsNothingOffTheDisc()
{
    QFETCH(QString, setUp);
    QFETCH(Installer::Processes::Readiness, readiness);

    TestPrefix prefix;
    const QString marker = prefix.path(QStringLiteral("arrancado.txt"));
    const QByteArray program = "#!/bin/sh\necho \"$0\" > '" + QFile::encodeName(marker) + "'\n";
    const auto makeProgram = [&](const QString &relative, bool executable) {
        prefix.makeFile(relative, program);
        QVERIFY(QFile::setPermissions(prefix.path(relative),
                                      executable ? QFile::ReadOwner | QFile::ExeOwner
                                                 : QFile::ReadOwner));
    };
    // Executable, so its place is the sole ground for refusing it.
    makeProgram(QStringLiteral("fuera/Instalar Componentes Zunel.exe"), true);
    prefix.makeFolder(QStringLiteral("disco"));
    const QString installer = prefix.path(QStringLiteral("disco/Instalar Componentes Zunel.exe"));
    if (setUp == u"own")
        makeProgram(QStringLiteral("disco/Instalar Componentes Zunel.exe"), true);
    else if (setUp == u"notExecutable")
        makeProgram(QStringLiteral("disco/Instalar Componentes Zunel.exe"), false);
    else if (setUp == u"self")
        QVERIFY(QFile::link(QStringLiteral("/proc/self/exe"), installer));
    else if (setUp == u"outside")
        QVERIFY(QFile::link(prefix.path(QStringLiteral("fuera/Instalar Componentes Zunel.exe")),
                            installer));
    else if (setUp == u"folder")
        QVERIFY(QFile::link(prefix.path(QStringLiteral("fuera")),
                            prefix.path(QStringLiteral("disco/Componentes"))));
    prefix.link(u'd', QStringLiteral("disco"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    LinuxPlatform adapter(prefix.prefix());
    // The reference outlives the temporary Platform because the port belongs to the adapter, which
    // must therefore stay alive.
    Installer::Processes &processes = adapter.platform().processes;
    const QString path = setUp == u"folder"
                             ? QStringLiteral("D:\\Componentes\\Instalar Componentes Zunel.exe")
                             : QStringLiteral("D:\\Instalar Componentes Zunel.exe");

    const auto plan = processes.plan(path);
    QCOMPARE(plan->readiness, readiness);
    if (readiness == Installer::Processes::Readiness::Ready) {
        processes.start(*plan, Installer::Processes::WindowStyle::NormalWithFocus, {});
        QTRY_VERIFY(QFileInfo::exists(marker));
    } else {
        // A caller that ignores the readiness still starts nothing: start() throws for such a
        // plan.
        QVERIFY_THROWS_EXCEPTION(
            Installer::PlatformError,
            processes.start(*plan, Installer::Processes::WindowStyle::NormalWithFocus, {}));
        QVERIFY(!QFileInfo::exists(marker));
    }
}

// A disc image mounted by fuseiso whose Lúcora setup is a native program
// without execute permission: the user hears that before the pause, not
// that Wine failed.
void tst_LinuxPlatform::saysWhyAProgramOnAMountedImageCannotRun()
{
    // Set by fuseiso-disc.sh, which mounts the image in a private mount
    // namespace and runs this test there.
    const QString mounted = qEnvironmentVariable("ZUNEL_FUSEISO_DISC");
    // Without the mounted image the test is skipped, with the reason from the environment if there
    // is one.
    if (mounted.isEmpty()) {
        const QString reason = qEnvironmentVariable("ZUNEL_FUSEISO_MISSING");
        QSKIP(qPrintable(reason.isEmpty() ? QStringLiteral("runs only under fuseiso-disc.sh")
                                          : reason));
    }
    TestPrefix prefix;
    // No drive is linked here. `mounted` just tells that the script is at work, and the D: of the
    // expected message has to come from what the adapter finds.
    LinuxPlatform adapter(Installer::WinePrefix(prefix.root()));
    const Platform real = adapter.platform();
    Installer::Fakes::FakeMessageBox messages;
    Installer::Fakes::FakePause pause;
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        pause};
    Installer::ProgramStarter starter(platform);
    ProgramLocator locator(platform, starter);

    // An expected warning that does not come fails the test, so this also checks that the refusal
    // is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^El programa de")));
    const ProgramLocator::Decision decision = locator.fUbicaElInstalador(QStringLiteral("LUCW"));
    QCOMPARE(decision.action, ProgramLocator::Decision::Action::Say);
    // Beginning and reason are checked apart, which leaves the words between them open.
    QVERIFY2(
        decision.text.startsWith(QStringLiteral("El programa de instalación de Lúcora Zunel, "
                                                "D:\\Programas\\Lucora\\LUC_WIN\\SETUP.EXE, ")),
        qPrintable(decision.text));
    QVERIFY2(
        decision.text.contains(QStringLiteral("no es un programa que este equipo pueda ejecutar")),
        qPrintable(decision.text));
}

// The application object brings the event loop that the QTRY waits keep running.
QTEST_MAIN(tst_LinuxPlatform)
#include "tst_linuxplatform.moc"
