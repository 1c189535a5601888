/*
 * Checks that the ports handed out by LinuxPlatform work on one and the same prefix. A disc is
 * linked as D: and declared a CD-ROM, then seen through the Windows folder, file and drive ports.
 */
#include "LinuxPlatform.h"
#include "TestPrefix.h"

#include <QTest>

using Installer::LinuxPlatform;
using Installer::Platform;

class tst_LinuxPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seesOnePrefixThroughEveryPort();
};

void tst_LinuxPlatform::seesOnePrefixThroughEveryPort()
{
    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("disc/setup.exe"));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    LinuxPlatform adapter(prefix.prefix());
    const Platform platform = adapter.platform();

    // Room for 255 characters and a closing NUL.
    QByteArray buffer = QByteArray(255, ' ') + '\0';
    // The result is the path's length, so the first ten characters are the path itself.
    QCOMPARE(platform.windowsDirectory.GetWindowsDirectoryA(buffer, 255), 10u);
    QVERIFY(platform.fileSystem.FolderExists(QString::fromLatin1(buffer.left(10))));
    QVERIFY(platform.fileSystem.FileExists(QStringLiteral("D:\\SETUP.EXE")));
    const auto drives = platform.fileSystem.Drives();
    QCOMPARE(drives.size(), size_t(2));
    // Index 1 is D:, the drive declared as "cdrom" above.
    QCOMPARE(drives.at(1)->DriveType(), qint32(Installer::Drive::CdRom));
    // The ports live in the platform: every call hands out the same ones.
    QCOMPARE(&adapter.platform().processes, &platform.processes);
}

QTEST_MAIN(tst_LinuxPlatform)
#include "tst_linuxplatform.moc"
