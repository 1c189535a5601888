/*
 * Tests how WinePrefix finds a prefix, works out its drives and translates paths between Windows
 * and Unix. The tests of the environment and the mount table pass their input as values and need
 * no prefix on disk. The others lay out folders, dosdevices links and registry entries in a
 * TestPrefix, and most also hand in the mounted volumes, or none, in place of the machine's own.
 * The drive list is the common ground: a drive's letter and target, whether from a link or given
 * to an unlettered disc, are what both directions of path mapping work from.
 */
#include "FileSystem.h"
#include "TestPrefix.h"
#include "WinePrefix.h"

#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using Installer::Drive;
using Installer::WinePrefix;

namespace {

// Lets a row name a path inside the test prefix, whose place is not known until it runs, or a real
// one such as "/etc", which is kept as it is.
QString absolute(const TestPrefix &prefix, const QString &path)
{
    return path.startsWith(u'/') ? path : prefix.path(path);
}

// One line for each drive, as in "D: 4 /path/to/disc", in the order given. Comparing these lines
// checks letter, type, target and order at once, and a failure can be read.
QStringList described(const std::vector<WinePrefix::DriveEntry> &drives)
{
    QStringList lines;
    for (const WinePrefix::DriveEntry &drive : drives)
        lines << QStringLiteral("%1: %2 %3").arg(drive.letter).arg(drive.type).arg(drive.target);
    return lines;
}

} // namespace

class tst_WinePrefix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void locatesThePrefix_data();
    void locatesThePrefix();
    void findsTheHomeFolder_data();
    void findsTheHomeFolder();
    void readsTheMountTable_data();
    void readsTheMountTable();
    void findsADiscMountedByFuseiso();
    void typesDrives_data();
    void typesDrives();
    void givesUnletteredDiscsTheFreeLetters();
    void readsOnlyARegularRegistry_data();
    void readsOnlyARegularRegistry();
    void passesOverJunkInDosdevices();
    void mapsWindowsPathsToUnix_data();
    void mapsWindowsPathsToUnix();
    void leavesPathsOffTheDrivesUnmapped_data();
    void leavesPathsOffTheDrivesUnmapped();
    void mapsUnixFoldersToWindows_data();
    void mapsUnixFoldersToWindows();
};

void tst_WinePrefix::locatesThePrefix_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("winePrefix");
    QTest::addColumn<QString>("root");

    QTest::newRow("WINEPREFIX set") << true << "/srv/wine/zunel"
                                    << "/srv/wine/zunel";
    QTest::newRow("WINEPREFIX with a trailing slash") << true << "/srv/wine/zunel/"
                                                      << "/srv/wine/zunel";
    // The column "set" tells this row from the next: here the variable is absent, there it is
    // present but empty. Both must fall back to .wine in the home folder.
    QTest::newRow("WINEPREFIX unset") << false << QString() << "/home/ana/.wine";
    QTest::newRow("WINEPREFIX empty") << true << ""
                                      << "/home/ana/.wine";
    // Taken against the working folder, as Wine does, not against the
    // folder of whatever Wine is started in later.
    QTest::newRow("relative WINEPREFIX") << true << "prefijos/zunel"
                                         << "/home/ana/trabajo/prefijos/zunel";
    // The path is cleaned as well as made absolute: from the working folder trabajo, "./../zunel/"
    // goes up one step, down into zunel, and loses its last slash.
    QTest::newRow("relative WINEPREFIX with dots") << true << "./../zunel/"
                                                   << "/home/ana/zunel";
}

void tst_WinePrefix::locatesThePrefix()
{
    QFETCH(bool, set);
    QFETCH(QString, winePrefix);
    QFETCH(QString, root);

    // Starts out empty and not as a copy of the process environment, so a WINEPREFIX set on the
    // machine cannot change the result.
    QProcessEnvironment environment;
    if (set)
        environment.insert(QStringLiteral("WINEPREFIX"), winePrefix);
    // Home and working folder are handed in as text. None of these folders is made by the test;
    // finding the root is a matter of the paths alone.
    QCOMPARE(WinePrefix::fromEnvironment(environment, QStringLiteral("/home/ana"),
                                         QStringLiteral("/home/ana/trabajo"))
                 .root(),
             root);
}

void tst_WinePrefix::findsTheHomeFolder_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("fromPasswd");

    QTest::newRow("HOME set") << true << "/home/ana" << false;
    QTest::newRow("HOME unset") << false << QString() << true;
    QTest::newRow("HOME empty") << true << "" << true;
}

void tst_WinePrefix::findsTheHomeFolder()
{
    QFETCH(bool, set);
    QFETCH(QString, home);
    QFETCH(bool, fromPasswd);

    QProcessEnvironment environment;
    if (set)
        environment.insert(QStringLiteral("HOME"), home);
    QString expected = home;
    if (fromPasswd) {
        // Looks up the expected value on its own, since it depends on the user who runs the test.
        // Some users, as in a container, have no entry, and then there is nothing to compare with.
        const passwd *entry = ::getpwuid(::getuid());
        if (!entry)
            QSKIP("this user has no passwd entry");
        expected = QFile::decodeName(entry->pw_dir);
        // "/" as home is accepted for root alone. For another user it ends the test here, before
        // it is compared with anything.
        QVERIFY(expected != u'/' || ::getuid() == 0);
    }
    QCOMPARE(WinePrefix::homeFolder(environment), expected);
    // Runs the two steps as a caller would, the home folder feeding the search for the prefix.
    // WINEPREFIX is not in this environment, so the root must be .wine in that home. Cleaning the
    // path matters when the home is "/": "//.wine" becomes "/.wine".
    QCOMPARE(WinePrefix::fromEnvironment(environment, WinePrefix::homeFolder(environment),
                                         QStringLiteral("/tmp"))
                 .root(),
             QDir::cleanPath(expected + QStringLiteral("/.wine")));
}

void tst_WinePrefix::readsTheMountTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("volumes");

    // The mount point is the fifth field; the file system type and the source follow the lone "-".
    // The number of fields before that "-" varies, so the later ones have to be counted from it.
    const QByteArray root = "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    QTest::newRow("root only") << root << QStringList{"/ ext4 /dev/sda1 hd"};
    QTest::newRow("a CD in a drive")
        << root + "40 21 11:0 / /media/cdrom0 ro,nosuid,nodev - iso9660 /dev/sr0 ro\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/media/cdrom0 iso9660 /dev/sr0 disc"};
    // The table writes a blank as \040, its octal code, because blanks separate the fields. It
    // must be turned back, or the mount point would not match any real path.
    QTest::newRow("a DVD, no optional fields, blank in the mount point")
        << root + "41 21 11:0 / /media/ana/ZUNEL\\040CD ro - udf /dev/sr0 ro\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/media/ana/ZUNEL CD udf /dev/sr0 disc"};
    // Three optional fields stand before the "-" here, where the row above has none. Reading the
    // type at a fixed place would pick up one of them.
    QTest::newRow("several optional fields")
        << root + "42 21 7:3 / /mnt/iso ro shared:7 master:2 propagate_from:1 - iso9660 "
                  "/dev/loop3 ro\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/mnt/iso iso9660 /dev/loop3 disc"};
    QTest::newRow("an image through fuseiso, which reports no size")
        << root + "72 21 0:44 / /home/ana/cd rw,nosuid,nodev,relatime - fuse.fuseiso fuseiso "
                  "rw,user_id=1000,group_id=1000\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/home/ana/cd fuse.fuseiso fuseiso disc"};
    // The type says nothing about discs here, so the source decides: it ends in ".ISO", and upper
    // case counts too. The next row has the same type with a .tar source and stays a hard disk.
    QTest::newRow("an image through another FUSE program")
        << root + "73 21 0:45 / /home/ana/cd rw - fuse.archivemount /home/ana/Zunel.ISO rw\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/home/ana/cd fuse.archivemount /home/ana/Zunel.ISO disc"};
    QTest::newRow("an archive that is no disc")
        << root + "74 21 0:46 / /home/ana/fotos rw - fuse.archivemount /home/ana/fotos.tar rw\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/home/ana/fotos fuse.archivemount /home/ana/fotos.tar hd"};
    QTest::newRow("a network folder")
        << root + "75 21 0:47 / /home/ana/red rw - fuse.sshfs ana@servidor:/srv rw\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/home/ana/red fuse.sshfs ana@servidor:/srv hd"};
    // Both mounts have the same mount point, and the later one hides the earlier. One volume is
    // left for that folder, and the disc under it no longer counts.
    QTest::newRow("mounted over: the last one counts")
        << root + "40 21 11:0 / /media/cdrom0 ro - iso9660 /dev/sr0 ro\n"
                  "43 40 0:50 / /media/cdrom0 rw - tmpfs tmpfs rw\n"
        << QStringList{"/ ext4 /dev/sda1 hd", "/media/cdrom0 tmpfs tmpfs hd"};
    // An empty line, a line without the "-" and a line cut short after it. None of them yields a
    // volume, and none stops the lines around it from being read.
    QTest::newRow("broken lines passed over")
        << root + "\n40 21 11:0 / /media/cdrom0 ro iso9660 /dev/sr0 ro\n44 21 -\n"
        << QStringList{"/ ext4 /dev/sda1 hd"};
    QTest::newRow("no table") << QByteArray() << QStringList();
}

void tst_WinePrefix::readsTheMountTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, volumes);

    QStringList read;
    for (const WinePrefix::Volume &volume : WinePrefix::volumesInMountInfo(table)) {
        // Joins each volume into one line and adds the verdict of isOptical, so a row checks the
        // parsing and the classification together.
        read << volume.rootPath + u' ' + QString::fromUtf8(volume.fileSystemType) + u' ' +
                    QString::fromUtf8(volume.source) +
                    (WinePrefix::isOptical(volume) ? QStringLiteral(" disc") : QStringLiteral(" hd"));
    }
    QCOMPARE(read, volumes);
}

void tst_WinePrefix::findsADiscMountedByFuseiso()
{
    // Set by fuseiso-disc.sh, which mounts a disc image made at test time
    // in a private mount namespace and runs this test there.
    const QString mounted = qEnvironmentVariable("ZUNEL_FUSEISO_DISC");
    // Without a mounted disc there is nothing to test. The skip message gives the script's own
    // reason when it has left one, else it says how the test is meant to be run.
    if (mounted.isEmpty()) {
        const QString reason = qEnvironmentVariable("ZUNEL_FUSEISO_MISSING");
        QSKIP(qPrintable(reason.isEmpty() ? QStringLiteral("runs only under fuseiso-disc.sh")
                                          : reason));
    }
    TestPrefix prefix;
    // No volumes are handed in, unlike in the tests below, so the disc has to be found among those
    // that are really mounted.
    const WinePrefix wine(prefix.root());

    const std::vector<WinePrefix::DriveEntry> drives = wine.drives();
    // Searched for by target and not by letter, so that a missing disc and a wrong letter fail in
    // different places.
    const auto disc = std::find_if(drives.begin(), drives.end(), [&](const auto &drive) {
        return drive.target == mounted;
    });
    QVERIFY2(disc != drives.end(), qPrintable(described(drives).join(u'\n')));
    QCOMPARE(disc->type, int(Drive::CdRom));
    // C: is taken by the prefix itself, and D: is the next free letter.
    QCOMPARE(disc->letter, QChar(u'D'));
    // The letter has to work for paths as well. The image holds its names in upper case, and the
    // mixed-case path must find them.
    QCOMPARE(wine.toUnix(QStringLiteral("D:\\Programas\\Oru\\WinOru\\Setup.exe")),
             mounted + QStringLiteral("/PROGRAMAS/ORU/WINORU/SETUP.EXE"));
}

void tst_WinePrefix::typesDrives_data()
{
    QTest::addColumn<QByteArray>("registry");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<bool>("dangling");
    QTest::addColumn<int>("type");

    const QByteArray none;
    QTest::newRow("cdrom in system.reg")
        << QByteArray("\"d:\"=\"cdrom\"") << "" << none << false << int(Drive::CdRom);
    QTest::newRow("network in system.reg")
        << QByteArray("\"d:\"=\"network\"") << "" << none << false << int(Drive::Network);
    QTest::newRow("floppy in system.reg")
        << QByteArray("\"d:\"=\"floppy\"") << "" << none << false << int(Drive::Removable);
    QTest::newRow("ramdisk in system.reg")
        << QByteArray("\"d:\"=\"ramdisk\"") << "" << none << false << int(Drive::RamDisk);
    // The registry has the last word: someone who set the drive to "hd" gets a fixed disk even on
    // a disc's file system.
    QTest::newRow("hd in system.reg outweighs an iso9660 mount")
        << QByteArray("\"d:\"=\"hd\"") << "disc" << QByteArray("iso9660") << false
        << int(Drive::Fixed);
    QTest::newRow("upper-case letter and value")
        << QByteArray("\"D:\"=\"CDROM\"") << "" << none << false << int(Drive::CdRom);
    // The type comes from the registry even while the link leads to nothing, so a CD drive stays
    // one with its disc out. Without an entry, the last row, such a link has no known type.
    QTest::newRow("cdrom with the disc out")
        << QByteArray("\"d:\"=\"cdrom\"") << "" << none << true << int(Drive::CdRom);
    QTest::newRow("entry for another letter")
        << QByteArray("\"e:\"=\"cdrom\"") << "" << none << false << int(Drive::Fixed);
    QTest::newRow("no entry, plain folder") << none << "" << none << false << int(Drive::Fixed);
    QTest::newRow("no entry, on an iso9660 volume")
        << none << "disc" << QByteArray("iso9660") << false << int(Drive::CdRom);
    QTest::newRow("no entry, on a udf volume")
        << none << "disc" << QByteArray("udf") << false << int(Drive::CdRom);
    // A volume counts for a drive when it holds the drive's folder. This one is mounted below it,
    // so the folder itself still lies on the ext4 root.
    QTest::newRow("no entry, iso9660 mounted inside the folder")
        << none << "disc/montado" << QByteArray("iso9660") << false << int(Drive::Fixed);
    QTest::newRow("no entry, link to nothing") << none << "" << none << true << int(Drive::Unknown);
}

// Builds D: from the row and asks for its type. The registry entry comes first, then the volume
// that holds the folder.
void tst_WinePrefix::typesDrives()
{
    QFETCH(QByteArray, registry);
    QFETCH(QString, volume);
    QFETCH(QByteArray, fileSystem);
    QFETCH(bool, dangling);
    QFETCH(int, type);

    TestPrefix prefix;
    // The folder below it is made as well, since one row mounts a volume there. When the link is
    // to dangle, neither folder is made.
    if (!dangling)
        prefix.makeFolder(QStringLiteral("disc/montado"));
    prefix.link(u'd', QStringLiteral("disc"));
    // The neighbouring keys give d: other types, which must not count.
    prefix.setDriveTypes(registry);
    // The root volume holds every absolute path, so a row with a second volume also checks that
    // the deeper one is chosen over it.
    QList<WinePrefix::Volume> volumes{{QStringLiteral("/"), "ext4"}};
    // An empty name means no second volume, and the folder then counts as lying on the root.
    if (!volume.isEmpty())
        volumes.append({prefix.path(volume), fileSystem});

    const std::vector<WinePrefix::DriveEntry> drives = prefix.prefix(volumes).drives();
    const auto d = std::find_if(drives.begin(), drives.end(),
                                [](const WinePrefix::DriveEntry &e) { return e.letter == u'D'; });
    // A drive is expected in each row, the dangling ones included; it is the type that varies.
    QVERIFY(d != drives.end());
    QCOMPARE(d->type, type);
}

// Mounted discs that no dosdevices link reaches get letters of their own. The letters are handed
// out in the drive list alone, yet paths must map through them like any others.
void tst_WinePrefix::givesUnletteredDiscsTheFreeLetters()
{
    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("cdrom"));
    prefix.makeFolder(QStringLiteral("media/lettered/sub"));
    prefix.makeFile(QStringLiteral("media/ZUNEL/setup.exe"));
    prefix.makeFolder(QStringLiteral("media/COPIA"));
    prefix.makeFolder(QStringLiteral("media/usb"));
    prefix.link(u'd', QStringLiteral("cdrom"));
    // This link leads to a folder inside a mounted disc, not to its top. The disc still counts as
    // having a letter and must not be given a second one.
    prefix.link(u'e', QStringLiteral("media/lettered/sub"));
    prefix.link(u'z', QStringLiteral("/"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    // Neither the raw device links nor stray files are drives.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"),
                        prefix.path(QStringLiteral("prefix/dosdevices/d::"))));
    // Named after a letter but without the colon, so it must not keep F: from being given away.
    prefix.makeFile(QStringLiteral("prefix/dosdevices/f"));
    // Of these, COPIA and ZUNEL are the discs without a letter: the root and usb are no discs, and
    // lettered is reached through E:. ZUNEL stands before COPIA here, to show that the order of
    // the mounts does not decide the letters.
    const QList<WinePrefix::Volume> volumes{
        {QStringLiteral("/"), "ext4"},
        {prefix.path(QStringLiteral("media/ZUNEL")), "iso9660"},
        {prefix.path(QStringLiteral("media/lettered")), "iso9660"},
        {prefix.path(QStringLiteral("media/usb")), "vfat"},
        {prefix.path(QStringLiteral("media/COPIA")), "udf"},
    };
    const WinePrefix wine = prefix.prefix(volumes);

    // D: and E: are taken, so the two discs get F: and G: in the order of their paths, COPIA
    // first. A: and B: are free as well but are not used. The list stays in letter order, with Z:
    // last.
    const QStringList expected{
        QStringLiteral("C: 2 ") + prefix.path(QStringLiteral("prefix/drive_c")),
        QStringLiteral("D: 4 ") + prefix.path(QStringLiteral("cdrom")),
        QStringLiteral("E: 4 ") + prefix.path(QStringLiteral("media/lettered/sub")),
        QStringLiteral("F: 4 ") + prefix.path(QStringLiteral("media/COPIA")),
        QStringLiteral("G: 4 ") + prefix.path(QStringLiteral("media/ZUNEL")),
        QStringLiteral("Z: 2 /"),
    };
    QCOMPARE(described(wine.drives()), expected);
    // No link named g: exists, so both directions have to work from the drive list and not from
    // dosdevices.
    QCOMPARE(wine.toUnix(QStringLiteral("G:\\SETUP.EXE")),
             prefix.path(QStringLiteral("media/ZUNEL/setup.exe")));
    QCOMPARE(wine.toWindows(prefix.path(QStringLiteral("media/ZUNEL"))), QStringLiteral("G:\\"));
}

void tst_WinePrefix::readsOnlyARegularRegistry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");

    QTest::newRow("regular file") << "regular" << int(Drive::CdRom);
    QTest::newRow("FIFO nobody writes to") << "fifo" << int(Drive::Fixed);
    QTest::newRow("link to an endless device") << "device" << int(Drive::Fixed);
    QTest::newRow("larger than any registry") << "huge" << int(Drive::Fixed);
}

// Puts something other than a usable registry in place of system.reg. The drives must still be
// listed, and without a hang; D: then falls back to the type of its folder, a fixed disk.
void tst_WinePrefix::readsOnlyARegularRegistry()
{
    QFETCH(QString, kind);
    QFETCH(int, type);

    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("disc"));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"");
    const QString registry = prefix.path(QStringLiteral("prefix/system.reg"));
    // The name must be free first: neither a FIFO nor a link can be made over an existing file.
    if (kind != u"regular")
        QVERIFY(QFile::remove(registry));
    if (kind == u"fifo") {
        // Opening a FIFO to read normally blocks until someone opens it to write, and here no one
        // does.
        QCOMPARE(::mkfifo(QFile::encodeName(registry).constData(), 0600), 0);
    } else if (kind == u"device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), registry));
    } else if (kind == u"huge") {
        // The drive types first, then a hole up to one byte past the limit.
        QFile file(registry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"
                   "\"d:\"=\"cdrom\"\n");
        // The entry for D: lies at the very start, so reading just the first part would still find
        // "cdrom". The expected fixed disk shows that a file over the limit is refused as a whole.
        // The hole keeps it from taking up real space.
        QVERIFY(file.resize(WinePrefix::kRegistryLimit + 1));
    }

    // Asked aside, so a reader stuck on the FIFO fails the test instead of
    // hanging it; a writer that comes and goes sets such a reader free.
    const WinePrefix wine = prefix.prefix();
    // The launch policy is spelled out because a deferred call would not run until its result was
    // asked for, and the wait below would never see it ready. The lambda refers to "wine", which
    // has to outlive the call.
    std::future<std::vector<WinePrefix::DriveEntry>> listing =
        std::async(std::launch::async, [&wine] { return wine.drives(); });
    const bool answered = listing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // This has to come before the check below. A failed check leaves the function, and the
    // destructor of a future from std::async waits for its thread, so a reader still stuck would
    // hang the test after all.
    if (!answered && kind == u"fifo")
        ::close(::open(QFile::encodeName(registry).constData(), O_WRONLY));
    QVERIFY(answered);
    const std::vector<WinePrefix::DriveEntry> drives = listing.get();
    // C: and D: in letter order, so the entry at index 1 is the drive whose type is in question.
    QCOMPARE(drives.size(), size_t(2));
    QCOMPARE(drives.at(1).type, type);
}

void tst_WinePrefix::passesOverJunkInDosdevices()
{
    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("disc"));
    prefix.makeFolder(QStringLiteral("otro"));
    // Many names that end in a colon but are longer than a drive's. They must neither show up as
    // drives nor crowd out the real links.
    for (int i = 0; i < 2'000; ++i)
        prefix.makeFile(QStringLiteral("prefix/dosdevices/basura%1:").arg(i));
    // Near misses of a letter and a colon: one colon too many, a digit, the wrong order, two
    // letters, no colon, and characters outside A to Z.
    for (const char *junk : {"d::", "1:", ":d", "dd:", "d", "\xc3\xa9:", "\xff:"})
        prefix.makeFile(QStringLiteral("prefix/dosdevices/") + QFile::decodeName(junk));
    // Leads to a folder of its own, so the target in the expected list tells which of the two
    // links was followed.
    QVERIFY(QFile::link(prefix.path(QStringLiteral("otro")),
                        prefix.path(QStringLiteral("prefix/dosdevices/D:"))));
    prefix.link(u'd', QStringLiteral("disc")); // Wine's own, lower-case link wins

    const QStringList expected{
        QStringLiteral("C: 2 ") + prefix.path(QStringLiteral("prefix/drive_c")),
        QStringLiteral("D: 2 ") + prefix.path(QStringLiteral("disc")),
    };
    QCOMPARE(described(prefix.prefix().drives()), expected);
}

void tst_WinePrefix::mapsWindowsPathsToUnix_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("unixPath");

    QTest::newRow("disc with lower-case names") << "D:\\Programas\\Oru\\WinOru"
                                                << "disc/programas/oru/winoru";
    QTest::newRow("file on the disc") << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE"
                                      << "disc/programas/oru/winoru/setup.exe";
    QTest::newRow("lower-case drive letter") << "d:\\PROGRAMAS"
                                             << "disc/programas";
    QTest::newRow("exact case wins over its upper-case twin") << "D:\\Leeme.txt"
                                                              << "disc/Leeme.txt";
    QTest::newRow("exact case wins over its mixed-case twin") << "D:\\LEEME.TXT"
                                                              << "disc/LEEME.TXT";
    // Neither file matches exactly and both match when case is ignored. The answer must not depend
    // on directory order: it is LEEME.TXT, which sorts first because "E" (45) comes before "e"
    // (65).
    QTest::newRow("twins without an exact match") << "D:\\leeme.TXT"
                                                  << "disc/LEEME.TXT";
    QTest::newRow("doubled backslashes") << "D:\\\\Programas\\\\\\Oru"
                                         << "disc/programas/oru";
    QTest::newRow("trailing backslash") << "D:\\Programas\\Oru\\"
                                        << "disc/programas/oru";
    QTest::newRow("forward slashes") << "D:/Programas/Oru"
                                     << "disc/programas/oru";
    QTest::newRow("dot and dot-dot") << "D:\\Programas\\.\\Oru\\..\\Oru\\WinOru"
                                     << "disc/programas/oru/winoru";
    QTest::newRow("drive root") << "D:\\"
                                << "disc";
    QTest::newRow("drive letter alone") << "D:"
                                        << "disc";
    QTest::newRow("dot-dot at the root stays there") << "D:\\..\\..\\Programas"
                                                     << "disc/programas";
    // The first ".." cancels Programas and the other two have nowhere to go. What is left,
    // etc\passwd, is looked for on the disc and does not become the system's /etc/passwd.
    QTest::newRow("dot-dots past the root stay inside") << "D:\\Programas\\..\\..\\..\\etc\\passwd"
                                                        << "disc/etc/passwd";
    // Programas is found as "programas". From Nuevo on nothing exists, so there is no name to
    // match and the rest keeps its case. A path for something yet to be made can be mapped this
    // way.
    QTest::newRow("missing folder keeps the rest as written") << "D:\\Programas\\Nuevo\\Setup.exe"
                                                              << "disc/programas/Nuevo/Setup.exe";
    // Case is ignored beyond ASCII too: "É" has to match "é".
    QTest::newRow("spaces, quotes and accents in any case")
        << "C:\\ARCHIVOS DE PROGRAMA\\zunel \"oru\"\\LÉAME 1.TXT"
        << "prefix/drive_c/Archivos de programa/Zunel \"Oru\"/léame 1.txt";
    // The answer names drive_c itself, with nothing left of the dosdevices link or its relative
    // target.
    QTest::newRow("through the relative C: link") << "C:\\WINDOWS\\System32"
                                                  << "prefix/drive_c/windows/system32";
    // The drive's target is "/" and the ".." stays there. Joining the two must not double the
    // slash.
    QTest::newRow("drive on the file system root") << "Z:\\..\\etc"
                                                   << "/etc";
}

void tst_WinePrefix::mapsWindowsPathsToUnix()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, unixPath);

    TestPrefix prefix;
    // The names on disk are in lower case, so a correct answer shows that each folder was matched
    // against what is there.
    prefix.makeFile(QStringLiteral("disc/programas/oru/winoru/setup.exe"));
    prefix.makeFile(QStringLiteral("disc/Leeme.txt"));
    prefix.makeFile(QStringLiteral("disc/LEEME.TXT"));
    prefix.makeFile(
        QStringLiteral("prefix/drive_c/Archivos de programa/Zunel \"Oru\"/léame 1.txt"));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.link(u'z', QStringLiteral("/"));

    QCOMPARE(prefix.prefix().toUnix(windowsPath), absolute(prefix, unixPath));
}

void tst_WinePrefix::leavesPathsOffTheDrivesUnmapped_data()
{
    QTest::addColumn<QString>("windowsPath");

    // No guess is made for any of these. Without a drive of the prefix to start from, a path has
    // no Unix counterpart, and the answer is empty, not an empty string.
    QTest::newRow("drive the prefix lacks") << "Q:\\Programas";
    QTest::newRow("relative path") << "Programas\\Oru";
    QTest::newRow("rooted path without a drive") << "\\Programas";
    QTest::newRow("network path") << "\\\\servidor\\zunel";
    QTest::newRow("empty") << "";
    QTest::newRow("digit for a letter") << "1:\\Programas";
}

void tst_WinePrefix::leavesPathsOffTheDrivesUnmapped()
{
    QFETCH(QString, windowsPath);

    TestPrefix prefix;
    // The folder exists on D:, so the paths that name Programas without a drive could be matched
    // by a mapping that tried one of its own accord.
    prefix.makeFolder(QStringLiteral("disc/programas"));
    prefix.link(u'd', QStringLiteral("disc"));

    QCOMPARE(prefix.prefix().toUnix(windowsPath), std::nullopt);
}

void tst_WinePrefix::mapsUnixFoldersToWindows_data()
{
    QTest::addColumn<QString>("unixPath");
    QTest::addColumn<bool>("rootDrive");
    QTest::addColumn<QString>("windowsPath");

    QTest::newRow("inside C:") << "prefix/drive_c/windows" << false << "C:\\windows";
    // A drive's root keeps its backslash, since "D:" alone means something else to Windows.
    QTest::newRow("a drive's root") << "disc" << false << "D:\\";
    // D:, E: and Z: all hold this folder. E: leads to disc/programas, the longest target of the
    // three, which gives E:\oru and not D:\programas\oru.
    QTest::newRow("the deepest drive wins") << "disc/programas/oru" << true << "E:\\oru";
    // The link lies outside D: and E:; what it leads to lies inside both. The folder has to be
    // resolved before it is compared with the drives.
    QTest::newRow("through a symbolic link") << "atajo" << true << "E:\\oru";
    // Stands in for a path known only at run time; the test swaps in the real one.
    QTest::newRow("only Z: holds it") << "fuera" << true << "Z:\\fuera";
    // The same folder without Z:. An empty text in this column means that no mapping is expected.
    QTest::newRow("no drive holds it") << "fuera" << false << "";
}

void tst_WinePrefix::mapsUnixFoldersToWindows()
{
    QFETCH(QString, unixPath);
    QFETCH(bool, rootDrive);
    QFETCH(QString, windowsPath);

    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("disc/programas/oru"));
    prefix.makeFolder(QStringLiteral("fuera"));
    QVERIFY(QFile::link(prefix.path(QStringLiteral("disc/programas/oru")),
                        prefix.path(QStringLiteral("atajo"))));
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.link(u'e', QStringLiteral("disc/programas"));
    if (rootDrive)
        prefix.link(u'z', QStringLiteral("/"));
    // With Z: on the root, the Windows path is the whole Unix path with its slashes turned: a
    // prefix in /tmp/x would give Z:\tmp\x\fuera.
    if (windowsPath == QStringLiteral("Z:\\fuera"))
        windowsPath =
            QStringLiteral("Z:") + prefix.path(QStringLiteral("fuera")).replace(u'/', u'\\');

    const std::optional<QString> mapped = prefix.prefix().toWindows(prefix.path(unixPath));
    // A missing answer is compared as such, so an empty string returned in its place would fail.
    if (windowsPath.isEmpty())
        QCOMPARE(mapped, std::nullopt);
    else
        QCOMPARE(mapped, windowsPath);
}

QTEST_GUILESS_MAIN(tst_WinePrefix)
#include "tst_wineprefix.moc"
