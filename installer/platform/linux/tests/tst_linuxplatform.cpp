#include "FakePlatform.h"
#include "LinuxPlatform.h"
#include "ProgramLocator.h"
#include "TestPrefix.h"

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
};

void tst_LinuxPlatform::seesOnePrefixThroughEveryPort()
{
    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("disc/setup.exe"));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    LinuxPlatform adapter(prefix.prefix());
    const Platform platform = adapter.platform();

    QByteArray buffer = QByteArray(255, ' ') + '\0';
    QCOMPARE(platform.windowsDirectory.GetWindowsDirectoryA(buffer, 255), 10u);
    QVERIFY(platform.fileSystem.FolderExists(QString::fromLatin1(buffer.left(10))));
    QVERIFY(platform.fileSystem.FileExists(QStringLiteral("D:\\SETUP.EXE")));
    const auto drives = platform.fileSystem.Drives();
    QCOMPARE(drives.size(), size_t(2));
    QCOMPARE(drives.at(1)->DriveType(), qint32(Installer::Drive::CdRom));
    // The ports live in the platform: every call hands out the same ones.
    QCOMPARE(&adapter.platform().processes, &platform.processes);
}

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
    prefix.makeFile(QStringLiteral("disco/Programas/Oru/WinOru/LEAME.TXT"));
    const QString folder = prefix.path(QStringLiteral("disco/Programas/Oru/WinOru"));
    const auto link = [&](const QString &target) {
        QVERIFY(QFile::link(target, folder + QStringLiteral("/SETUP.EXE")));
    };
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
    Platform platform{real.windowsDirectory, real.fileSystem, real.processes,
                      real.browsers,         messages,        pause};
    ProgramLocator locator(platform, [](const QString &) { QFAIL("the CD was found"); });
    locator.setNombreDeLaHerramienta(QStringLiteral("WinOru"));

    QCOMPARE(locator.fUbicaElInstalador(), starts);
    if (starts) {
        QCOMPARE(locator.fProgramaDeInstalacion(),
                 QStringLiteral("D:\\Programas\\Oru\\WinOru\\SETUP.EXE"));
        QVERIFY(locator.fPuedeIniciarLaInstalacion());
        locator.IniciaLaInstalacion();
        QTRY_VERIFY(QFileInfo::exists(marker));
        QCOMPARE(messages.shown.size(), 0);
    } else {
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().first,
                 QStringLiteral("No se encontró ningún programa de Instalación en la carpeta "
                                "D:\\Programas\\Oru\\WinOru"));
        QVERIFY(!QFileInfo::exists(marker));
    }
}

QTEST_MAIN(tst_LinuxPlatform)
#include "tst_linuxplatform.moc"
