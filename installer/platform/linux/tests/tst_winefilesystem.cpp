/*
 * Runs WineFileSystem against real folders and links in a throwaway Wine prefix: existence checks,
 * the drive list, readiness and the listing of file names. Each test first lays out the folders
 * and drive links in a TestPrefix, then builds a WineFileSystem on it and asks by Windows path.
 * Some tests change the links or folders afterwards, to show what is remembered between calls and
 * what is read afresh. One large folder is built once and shared by the tests that stop a listing
 * early. Rows that depend on denied permissions are skipped for root, whom permissions do not hold
 * back.
 */
#include "PlatformError.h"
#include "TestPrefix.h"
#include "WineFileSystem.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <optional>

using Installer::Drive;
using Installer::PlatformError;
using Installer::WineFileSystem;

namespace {

// The disc of the tests: a CD-ROM in D:, its names in lower case as plain
// ISO 9660 shows them.
void makeDisc(TestPrefix &prefix)
{
    // Lower case on disk, while the tests ask in mixed or upper case, so an answer has to come
    // from matching that ignores case.
    prefix.makeFile(QStringLiteral("disc/programas/oru/winoru/setup.exe"));
    prefix.makeFile(
        QStringLiteral("prefix/drive_c/Archivos de programa/Zunel \"Oru\"/léame 1.txt"));
    prefix.link(u'd', QStringLiteral("disc"));
    // No folder of this name is made, so E: is a link to nothing: a drive whose disc is out.
    prefix.link(u'e', QStringLiteral("disc-fuera"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"\n\"e:\"=\"cdrom\"");
}

// Moves the drive out of the listing, so the caller owns it and can go on asking it later. Gives
// null when no drive has that path, which callers check before use. The path is the letter with
// its colon, as in "D:".
std::unique_ptr<Drive> driveNamed(WineFileSystem &fileSystem, const QString &path)
{
    for (std::unique_ptr<Drive> &drive : fileSystem.Drives()) {
        if (drive->Path() == path)
            return std::move(drive);
    }
    return nullptr;
}

} // namespace

class tst_WineFileSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answersWhetherFilesAndFoldersExist_data();
    void answersWhetherFilesAndFoldersExist();
    void listsThePrefixDrives();
    void readsReadinessFromTheFolder_data();
    void readsReadinessFromTheFolder();
    void readsReadinessWhenAsked();
    void visitsFileNamesOnly();
    void listsByNameAsWindows_data();
    void listsByNameAsWindows();
    void takesOnlyWhatTheDiscHolds_data();
    void takesOnlyWhatTheDiscHolds();
    void refusesAFolderThatLeadsOffItsDrive();
    void stopsAtTheFirstMatch_data();
    void stopsAtTheFirstMatch();
    void refusesFoldersItCannotRead_data();
    void refusesFoldersItCannotRead();
    void passesOverNamesThatAreNotUtf8();
    void mapsPathsThroughTheSearchsListing();
    void resolvesEachDriveOncePerLookupRun();

private:
    // Empty until initTestCase fills it, which QtTest runs before the other slots. The tests that
    // use it just read from it, so the 10'000 files are made once.
    std::optional<TestPrefix> m_large;
    // The names of the large folder in the order a listing must give them; a row's position is an
    // index into this list.
    QStringList m_largeListing;
};

void tst_WineFileSystem::initTestCase()
{
    m_large.emplace();
    // Zero-padded to five digits, so 42 gives datos00042.dat. Text order and number order are then
    // the same, and no two names collide.
    for (int i = 0; i < 10'000; ++i)
        m_large->makeFile(QStringLiteral("grande/datos%1.dat").arg(i, 5, 10, QChar(u'0')));
    m_large->link(u'd', QStringLiteral("grande"));
    // Windows lists them by name, whatever the directory's own order is.
    m_largeListing = QDir(m_large->path(QStringLiteral("grande")))
                         .entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    // Guards the rows below: position 9'999 is a valid index just as long as all the files were
    // made.
    QCOMPARE(m_largeListing.size(), 10'000);
    // A plain sort by character code will do for the expected order, since these names are all
    // lower case and differ in their digits alone.
    std::sort(m_largeListing.begin(), m_largeListing.end());
}

void tst_WineFileSystem::answersWhetherFilesAndFoldersExist_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("folder");

    QTest::newRow("file on the disc, in another case")
        << "D:\\PROGRAMAS\\Oru\\WinOru\\Setup.Exe" << true << false;
    QTest::newRow("folder on the disc") << "D:\\Programas\\Oru\\WinOru" << false << true;
    QTest::newRow("folder with a trailing backslash")
        << "D:\\Programas\\Oru\\WinOru\\" << false << true;
    QTest::newRow("drive root") << "D:\\" << false << true;
    QTest::newRow("missing file") << "D:\\Programas\\Oru\\WinOru\\instalar.exe" << false << false;
    QTest::newRow("spaces and quotes")
        << "C:\\Archivos de programa\\Zunel \"Oru\"\\léame 1.txt" << true << false;
    // A letter without a link and a link without a folder both answer false to both questions. The
    // existence checks do not throw here, unlike the listing of such a folder.
    QTest::newRow("drive the prefix lacks") << "Q:\\Programas" << false << false;
    QTest::newRow("drive with its disc out") << "E:\\setup.exe" << false << false;
}

// Asks both questions about each path, so a row also shows that a file is not taken for a folder,
// nor a folder for a file.
void tst_WineFileSystem::answersWhetherFilesAndFoldersExist()
{
    QFETCH(QString, path);
    QFETCH(bool, file);
    QFETCH(bool, folder);

    TestPrefix prefix;
    makeDisc(prefix);
    WineFileSystem fileSystem(prefix.prefix());

    QCOMPARE(fileSystem.FileExists(path), file);
    QCOMPARE(fileSystem.FolderExists(path), folder);
}

void tst_WineFileSystem::listsThePrefixDrives()
{
    TestPrefix prefix;
    makeDisc(prefix);
    WineFileSystem fileSystem(prefix.prefix());

    QStringList drives;
    for (const std::unique_ptr<Drive> &drive : fileSystem.Drives())
        drives << QStringLiteral("%1 %2").arg(drive->Path()).arg(drive->DriveType());
    // The numbers are the drive types: 2 is a fixed disk, 4 a CD-ROM. E: stays in the list with
    // its disc out, and keeps the type the registry gives it.
    QCOMPARE(drives, (QStringList{"C: 2", "D: 4", "E: 4"}));
}

void tst_WineFileSystem::readsReadinessFromTheFolder_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("ready");

    QTest::newRow("folder with a file") << "file" << true;
    // Hidden entries count: a disc that holds nothing but dot files is still a disc that is in.
    QTest::newRow("folder with a hidden file only") << "hidden" << true;
    QTest::newRow("folder with a subfolder only") << "subfolder" << true;
    QTest::newRow("empty folder") << "empty" << false;
    // No branch of the test handles "nothing", so the target is never made and the link stays
    // dangling.
    QTest::newRow("link to nothing") << "nothing" << false;
    QTest::newRow("link to a file") << "notAFolder" << false;
    QTest::newRow("unreadable folder") << "unreadable" << false;
}

void tst_WineFileSystem::readsReadinessFromTheFolder()
{
    QFETCH(QString, setUp);
    QFETCH(bool, ready);

    TestPrefix prefix;
    const QString target = QStringLiteral("unidad");
    if (setUp == u"file")
        prefix.makeFile(target + QStringLiteral("/setup.exe"));
    else if (setUp == u"hidden")
        prefix.makeFile(target + QStringLiteral("/.disk"));
    else if (setUp == u"subfolder")
        prefix.makeFolder(target + QStringLiteral("/programas"));
    else if (setUp == u"empty")
        prefix.makeFolder(target);
    else if (setUp == u"notAFolder")
        prefix.makeFile(target);
    else if (setUp == u"unreadable") {
        // Root can read a folder whatever its permissions say, so the drive would be ready and the
        // row would fail for no good reason.
        if (runningAsRoot())
            QSKIP("root reads any folder");
        // The file goes in before the folder is closed, while it can still be written to. It also
        // keeps the folder from being empty, so a "not ready" can come from the permissions alone.
        prefix.makeFile(target + QStringLiteral("/setup.exe"));
        prefix.makeUnreadable(target);
    }
    prefix.link(u'f', target);
    WineFileSystem fileSystem(prefix.prefix());

    const std::unique_ptr<Drive> drive = driveNamed(fileSystem, QStringLiteral("F:"));
    // A drive that is not ready must still be listed; readiness is a question for the drive, not a
    // condition for having one.
    QVERIFY(drive);
    QCOMPARE(drive->IsReady(), ready);
}

// Keeps the same two Drive objects across a change on disk. Readiness must therefore be read at
// each call, not stored when the drives are listed.
void tst_WineFileSystem::readsReadinessWhenAsked()
{
    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("cdrom"));
    prefix.link(u'd', QStringLiteral("cdrom"));
    // The two drives start out differently: cdrom exists but is empty, while usb does not exist at
    // all. Both count as not ready.
    prefix.link(u'e', QStringLiteral("usb"));
    WineFileSystem fileSystem(prefix.prefix());
    const std::unique_ptr<Drive> d = driveNamed(fileSystem, QStringLiteral("D:"));
    const std::unique_ptr<Drive> e = driveNamed(fileSystem, QStringLiteral("E:"));
    QVERIFY(d && e);
    QVERIFY(!d->IsReady());
    QVERIFY(!e->IsReady());

    // The discs go in after the drives were listed.
    prefix.makeFile(QStringLiteral("cdrom/setup.exe"));
    // Making the file also makes its folder, so the link that led to nothing now has a target.
    prefix.makeFile(QStringLiteral("usb/leeme.txt"));
    QVERIFY(d->IsReady());
    QVERIFY(e->IsReady());
}

void tst_WineFileSystem::visitsFileNamesOnly()
{
    TestPrefix prefix;
    for (const char *name : {"a.txt", "SETUP.EXE", ".oculto", "con espacio.txt"})
        prefix.makeFile(QStringLiteral("lista/") + QString::fromUtf8(name));
    prefix.makeFolder(QStringLiteral("lista/carpeta"));
    // A relative target is taken from the folder that holds the link, so this one leads to the
    // file beside it and is listed under the link's own name.
    QVERIFY(QFile::link(QStringLiteral("a.txt"), prefix.path(QStringLiteral("lista/enlace.txt"))));
    QVERIFY(QFile::link(QStringLiteral("carpeta"),
                        prefix.path(QStringLiteral("lista/enlace a carpeta"))));
    // Nothing called "nada" exists. A broken link is neither a file nor a folder and is passed
    // over without ending the listing.
    QVERIFY(QFile::link(QStringLiteral("nada"), prefix.path(QStringLiteral("lista/roto"))));
    prefix.link(u'd', QStringLiteral("lista"));
    WineFileSystem fileSystem(prefix.prefix());

    QStringList visited;
    // The return value steers the listing: true asks for the next name, false ends it there.
    fileSystem.ForEachFileName(QStringLiteral("D:\\"), [&](const QString &name) {
        visited << name;
        return true;
    });

    // The subfolder, the link to it and the broken link are left out. The order ignores case, so
    // SETUP.EXE comes last, after "enlace.txt"; by plain character code its capital S would put it
    // before "a.txt".
    QCOMPARE(visited,
             (QStringList{".oculto", "a.txt", "con espacio.txt", "enlace.txt", "SETUP.EXE"}));
}

void tst_WineFileSystem::listsByNameAsWindows_data()
{
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QStringList>("listed");

    // The same disc as an ISO and as a copy on ext4: the directory order
    // differs, Windows' does not.
    QTest::newRow("the ISO's order") << QStringList{"aSetup.eXe", "zInstal.ExE"}
                                     << QStringList{"aSetup.eXe", "zInstal.ExE"};
    QTest::newRow("an ext4 copy's order") << QStringList{"zInstal.ExE", "aSetup.eXe"}
                                          << QStringList{"aSetup.eXe", "zInstal.ExE"};
    QTest::newRow("underscore after the letters")
        << QStringList{"setup_b.exe", "readme.txt", "SETUPA.EXE"}
        << QStringList{"readme.txt", "SETUPA.EXE", "setup_b.exe"};
}

void tst_WineFileSystem::listsByNameAsWindows()
{
    QFETCH(QStringList, created);
    QFETCH(QStringList, listed);

    TestPrefix prefix;
    // Files are made in the row's order, but the directory's own order is up to the file system.
    // The expected list must hold whichever way it turns out.
    for (const QString &name : std::as_const(created))
        prefix.makeFile(QStringLiteral("disco/") + name);
    prefix.link(u'd', QStringLiteral("disco"));
    WineFileSystem fileSystem(prefix.prefix());

    QStringList visited;
    fileSystem.ForEachFileName(QStringLiteral("D:\\"), [&](const QString &name) {
        visited << name;
        return true;
    });
    QCOMPARE(visited, listed);
}

void tst_WineFileSystem::takesOnlyWhatTheDiscHolds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");

    // The one real file in the folder. It must still be listed in the rows with refused entries,
    // so a bad entry is passed over and does not end the listing.
    const QStringList own{"INSTALAR.EXE"};
    QTest::newRow("link to a program of the system") << "system" << own;
    QTest::newRow("link to the running program") << "self" << own;
    QTest::newRow("link climbing out with ..") << "climbing" << own;
    QTest::newRow("link out to a folder of links") << "viaFolder" << own;
    QTest::newRow("name steering to another program with backslashes") << "backslashes" << own;
    QTest::newRow("names no Windows file has") << "badNames" << own;
    QTest::newRow("link to a file elsewhere on the disc")
        << "withinDisc" << QStringList{"INSTALAR.EXE", "SETUP.EXE"};
}

void tst_WineFileSystem::takesOnlyWhatTheDiscHolds()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);

    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("disco/programas/oru/winoru/INSTALAR.EXE"), "MZ");
    // Stands where the name with backslashes would lead if read as a path: from winoru, two steps
    // up to programas, then down into lucora/luc_win. That name must be refused although its
    // target exists.
    prefix.makeFile(QStringLiteral("disco/programas/lucora/luc_win/SETUP.EXE"), "MZ");
    // Beside the disc folder, not in it, so D: does not hold this file.
    prefix.makeFile(QStringLiteral("fuera/SETUP.EXE"), "MZ");
    prefix.link(u'd', QStringLiteral("disco"));
    const QString folder = prefix.path(QStringLiteral("disco/programas/oru/winoru"));
    // Puts a link in the folder to be listed. Relative targets are resolved from that folder, so
    // the rows count their ".." steps from winoru.
    const auto link = [&](const QString &target, const QString &name) {
        QVERIFY(::symlink(QFile::encodeName(target).constData(),
                          QFile::encodeName(folder + u'/' + name).constData()) == 0);
    };
    if (kind == u"system")
        link(QStringLiteral("/bin/sh"), QStringLiteral("SETUP.EXE"));
    else if (kind == u"self")
        link(QStringLiteral("/proc/self/exe"), QStringLiteral("SETUP.EXE"));
    else if (kind == u"climbing")
        link(QStringLiteral("../../../../fuera/SETUP.EXE"), QStringLiteral("SETUP.EXE"));
    else if (kind == u"viaFolder") {
        // The file's link names a path that stays on the disc, but otra is itself a link that
        // leads off it. Comparing the text of the target is not enough; the whole chain has to be
        // followed to its end.
        QVERIFY(QFile::link(prefix.path(QStringLiteral("fuera")),
                            prefix.path(QStringLiteral("disco/otra"))));
        link(QStringLiteral("../../../otra/SETUP.EXE"), QStringLiteral("SETUP.EXE"));
    } else if (kind == u"backslashes")
        prefix.makeFile(QStringLiteral("disco/programas/oru/winoru/..\\..\\Lucora\\LUC_WIN\\SETUP.EXE"),
                        "MZ");
    else if (kind == u"badNames") {
        // Linux accepts all of these as file names, and each holds one character that Windows
        // forbids, so a single missed character shows up as an extra name in the list.
        for (const char *name : {"A:SETUP.EXE", "A*.EXE", "A?.EXE", "A\"B.EXE", "A<B.EXE",
                                 "A>B.EXE", "A|B.EXE", "A\tB.EXE"})
            prefix.makeFile(QStringLiteral("disco/programas/oru/winoru/") + QString::fromUtf8(name),
                            "MZ");
    } else if (kind == u"withinDisc")
        link(QStringLiteral("../../lucora/luc_win/SETUP.EXE"), QStringLiteral("SETUP.EXE"));
    WineFileSystem fileSystem(prefix.prefix());

    QStringList visited;
    fileSystem.ForEachFileName(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                               [&](const QString &name) {
                                   visited << name;
                                   return true;
                               });
    // In the "withinDisc" row the link climbs two folders to programas and comes down in lucora,
    // still under disco, so it is listed. Being a link is no ground for refusal; leaving the drive
    // is.
    QCOMPARE(visited, listed);
}

// The same rule for the folder itself: here the last step of the path, winoru, is a link that
// leads off the drive.
void tst_WineFileSystem::refusesAFolderThatLeadsOffItsDrive()
{
    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("fuera/SETUP.EXE"), "MZ");
    prefix.makeFolder(QStringLiteral("disco/programas/oru"));
    QVERIFY(QFile::link(prefix.path(QStringLiteral("fuera")),
                        prefix.path(QStringLiteral("disco/programas/oru/winoru"))));
    prefix.link(u'd', QStringLiteral("disco"));
    WineFileSystem fileSystem(prefix.prefix());

    // Existence and listing answer differently on purpose in this test: the folder is found
    // through the link, yet listing it throws.
    QVERIFY(fileSystem.FolderExists(QStringLiteral("D:\\Programas\\Oru\\WinOru")));
    QStringList visited;
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             fileSystem.ForEachFileName(
                                 QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                                 [&](const QString &name) {
                                     visited << name;
                                     return true;
                                 }));
    // The refusal has to come before the first name is handed over, or a caller could already have
    // acted on one.
    QVERIFY(visited.isEmpty());
}

void tst_WineFileSystem::stopsAtTheFirstMatch_data()
{
    QTest::addColumn<int>("position");

    QTest::newRow("match listed first") << 0;
    QTest::newRow("match listed last") << 9'999;
}

// Ends the listing from the callback and counts the calls. The wanted name itself is visited, so
// position 0 gives one visit and 9'999 gives 10'000.
void tst_WineFileSystem::stopsAtTheFirstMatch()
{
    QFETCH(int, position);

    const QString wanted = m_largeListing.at(position);
    WineFileSystem fileSystem(m_large->prefix());
    QStringList visited;
    fileSystem.ForEachFileName(QStringLiteral("D:\\"), [&](const QString &name) {
        visited << name;
        return name != wanted;
    });

    QCOMPARE(visited.size(), position + 1);
    // The names must also be the first ones in Windows order, which rules out handing them over in
    // directory order and stopping after the right number.
    QCOMPARE(visited, m_largeListing.mid(0, position + 1));
}

void tst_WineFileSystem::refusesFoldersItCannotRead_data()
{
    QTest::addColumn<QString>("folder");

    // A folder that cannot be listed must throw and not look empty, since a caller could not tell
    // an empty disc from one it failed to read.
    QTest::newRow("missing folder") << "C:\\Programas\\Nada";
    QTest::newRow("a file, not a folder") << "C:\\windows\\win.ini";
    QTest::newRow("drive the prefix lacks") << "Q:\\";
    QTest::newRow("drive with its disc out") << "E:\\";
    QTest::newRow("unreadable folder") << "C:\\Cerrada";
    QTest::newRow("listed but not entered") << "C:\\SinPaso";
}

void tst_WineFileSystem::refusesFoldersItCannotRead()
{
    QFETCH(QString, folder);

    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("prefix/drive_c/windows/win.ini"));
    prefix.link(u'e', QStringLiteral("disc-fuera"));
    if (folder == u"C:\\Cerrada") {
        if (runningAsRoot())
            QSKIP("root reads any folder");
        prefix.makeFile(QStringLiteral("prefix/drive_c/Cerrada/setup.exe"));
        prefix.makeUnreadable(QStringLiteral("prefix/drive_c/Cerrada"));
    }
    if (folder == u"C:\\SinPaso") {
        if (runningAsRoot())
            QSKIP("root enters any folder");
        prefix.makeFile(QStringLiteral("prefix/drive_c/SinPaso/setup.exe"));
        prefix.makeUnreadable(QStringLiteral("prefix/drive_c/SinPaso"));
        // With read but no execute permission the names in a folder can be read, but nothing can
        // be learnt about the entries behind them. Passing over each one would give an empty
        // listing, so this must throw as well.
        QVERIFY(QFile::setPermissions(prefix.path(QStringLiteral("prefix/drive_c/SinPaso")),
                                      QFile::ReadOwner));
    }
    WineFileSystem fileSystem(prefix.prefix());

    // The callback accepts any name and goes on, so the exception can come from the listing alone.
    QVERIFY_THROWS_EXCEPTION(
        PlatformError, fileSystem.ForEachFileName(folder, [](const QString &) { return true; }));
}

// In the last name the literal is split after \xa9 because a hex escape takes in all the hex
// digits that follow, and the "a" of "ame" is one.
void tst_WineFileSystem::passesOverNamesThatAreNotUtf8()
{
    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("disco"));
    // Names as an old disc may carry them, in Windows-1252: no file they
    // decode to exists, so none of them can be started.
    for (const char *name : {"SETUP\xc9.EXE", "Instalaci\xf3n.exe", "SETUP.EXE",
                             "l\xc3\xa9"
                             "ame.txt"}) {
        // Joined as bytes: C9 and F3 as they stand here are not valid UTF-8 and would not survive
        // a trip through QString.
        const QByteArray path =
            QFile::encodeName(prefix.path(QStringLiteral("disco"))) + '/' + name;
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(descriptor >= 0);
        ::close(descriptor);
    }
    prefix.link(u'd', QStringLiteral("disco"));
    WineFileSystem fileSystem(prefix.prefix());

    QStringList visited;
    fileSystem.ForEachFileName(QStringLiteral("D:\\"), [&](const QString &name) {
        visited << name;
        return true;
    });
    // Sorted by plain character code, which puts "S" (53) before "l" (6C). This test is about
    // which names appear, not about their order.
    visited.sort();
    QCOMPARE(visited, (QStringList{QStringLiteral("SETUP.EXE"), QStringLiteral("léame.txt")}));
    // Each name handed out has to lead back to a file when it is put into a path again.
    for (const QString &name : std::as_const(visited))
        QVERIFY(fileSystem.FileExists(QStringLiteral("D:\\") + name));
}

// Swaps the folder behind D: after a listing. The two folders hold different subfolders, so each
// answer tells which one the path went through.
void tst_WineFileSystem::mapsPathsThroughTheSearchsListing()
{
    TestPrefix prefix;
    prefix.makeFolder(QStringLiteral("disco1/programas"));
    prefix.makeFolder(QStringLiteral("disco2/otros"));
    prefix.link(u'd', QStringLiteral("disco1"));
    WineFileSystem fileSystem(prefix.prefix());
    // C: and D:. The call matters for more than its count: it takes the listing that the lookups
    // after it rely on, so it must come before the link is changed.
    QCOMPARE(fileSystem.Drives().size(), size_t(2));

    // Within a search the drives stay as listed, however dosdevices changes.
    prefix.link(u'd', QStringLiteral("disco2"));
    QVERIFY(fileSystem.FolderExists(QStringLiteral("D:\\Programas")));
    // The next search lists them again.
    QCOMPARE(fileSystem.Drives().size(), size_t(2));
    // Both questions are needed: the old folder must be gone and the new one found.
    QVERIFY(!fileSystem.FolderExists(QStringLiteral("D:\\Programas")));
    QVERIFY(fileSystem.FolderExists(QStringLiteral("D:\\Otros")));
}

// Covers lookups made without listing the drives first. Each folder holds a file the other lacks,
// so a hit or a miss shows which of the two C: stood for.
void tst_WineFileSystem::resolvesEachDriveOncePerLookupRun()
{
    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("uno/windows/system32/qvtextbox.ocx"));
    prefix.makeFile(QStringLiteral("dos/windows/system/kmtextbox.ocx"));
    prefix.link(u'c', QStringLiteral("uno"));
    WineFileSystem fileSystem(prefix.prefix());
    const QString first = QStringLiteral("C:\\WINDOWS\\SYSTEM32\\QVTextBox.ocx");
    const QString second = QStringLiteral("C:\\WINDOWS\\SYSTEM\\KMTextBox.ocx");
    {
        // Within a run, C: stays where its first lookup found it.
        const Installer::FileSystem::LookupRun run(fileSystem);
        QVERIFY(fileSystem.FileExists(first));
        // Comes after the first lookup in the run, since it is that lookup which fixes where C:
        // leads.
        prefix.link(u'c', QStringLiteral("dos"));
        {
            // A run may be opened inside another. The inner one shares what the outer has found,
            // and its end must not end the outer, which the next check confirms.
            const Installer::FileSystem::LookupRun nested(fileSystem);
            QVERIFY(fileSystem.FileExists(first));
        }
        QVERIFY(fileSystem.FileExists(first));
        // The file exists in the folder C: now links to, so a miss proves that the run still holds
        // to the earlier one.
        QVERIFY(!fileSystem.FileExists(second));
        // A letter without a link is a plain "no" within a run too.
        QVERIFY(!fileSystem.FileExists(QStringLiteral("Q:\\WINDOWS")));
    }
    // Outside one, each lookup follows the link afresh.
    QVERIFY(!fileSystem.FileExists(first));
    // With the run over, the same question that failed inside it succeeds, with nothing changed on
    // disk in between.
    QVERIFY(fileSystem.FileExists(second));
}

QTEST_GUILESS_MAIN(tst_WineFileSystem)
#include "tst_winefilesystem.moc"
