// The first-EXE search of a setup folder holding 100,000 files, through the
// Wine-style file system, with a match at the first file listed and with no
// match at all (every file visited, as when the match is listed last),
// beside listing the folder with QDir and searching the list.
// And a whole click's CD search (the drives, the CD folder, its first EXE)
// on hostile prefixes, beside the same search on a clean prefix: 100,000
// junk entries in dosdevices, and a 200 MB system.reg.

#include "FileSystem.h"
#include "LinuxPlatform.h"
#include "ProgramLocator.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Used twice: for the files in each of Disc's two folders, and for the junk entries of
// JunkDosdevices.
constexpr int kFiles = 100000;

// The folder that searchOurs reaches as drive D: through the prefix and searchBaseline reads
// directly, so both sides of a ratio search the same files.
struct Disc
{
    Disc()
    {
        QDir root(folder.path());
        root.mkpath(QStringLiteral("prefix/dosdevices"));
        root.mkpath(QStringLiteral("prefix/drive_c/windows"));
        QFile::link(root.filePath(QStringLiteral("prefix/drive_c")), root.filePath(QStringLiteral("prefix/dosdevices/c:")));
        // The link is made before its target exists, which a symbolic link allows; the mkpath
        // calls below create disc along with its two subfolders.
        QFile::link(root.filePath(QStringLiteral("disc")), root.filePath(QStringLiteral("prefix/dosdevices/d:")));
        for (const char *name : {"disc/todos", "disc/ninguno"})
            root.mkpath(QString::fromLatin1(name));
        for (int i = 0; i < kFiles; ++i) {
            QFile(root.filePath(QStringLiteral("disc/todos/f%1.EXE").arg(i))).open(QIODevice::WriteOnly);
            QFile(root.filePath(QStringLiteral("disc/ninguno/f%1.dat").arg(i))).open(QIODevice::WriteOnly);
        }
    }

    QTemporaryDir folder;
};

// Builds the folder on the first call and returns the same one afterwards. main() makes that first
// call before the benchmarks run, which keeps the creation of 200,000 files out of them.
Disc &disc()
{
    static Disc instance;
    return instance;
}

// A prefix whose CD-ROM drive D: holds WinOru's setup folder.
struct Prefix
{
    // Clean is the baseline; each of the other two adds one burden to the same prefix, so a ratio
    // shows the cost of that burden alone.
    enum Kind
    {
        Clean,
        JunkDosdevices,
        HugeRegistry
    };

    explicit Prefix(Kind kind)
    {
        QDir root(folder.path());
        root.mkpath(QStringLiteral("prefix/dosdevices"));
        root.mkpath(QStringLiteral("prefix/drive_c/windows"));
        root.mkpath(QStringLiteral("disc/Programas/Oru/WinOru"));
        QFile(root.filePath(QStringLiteral("disc/Programas/Oru/WinOru/SETUP.EXE"))).open(QIODevice::WriteOnly);
        QFile::link(root.filePath(QStringLiteral("prefix/drive_c")), root.filePath(QStringLiteral("prefix/dosdevices/c:")));
        QFile::link(root.filePath(QStringLiteral("disc")), root.filePath(QStringLiteral("prefix/dosdevices/d:")));
        QFile registry(root.filePath(QStringLiteral("prefix/system.reg")));
        registry.open(QIODevice::WriteOnly);
        // The filler has no line break and comes before the drive section, so a front-to-back
        // reader has to get past all of it to reach that section.
        if (kind == HugeRegistry)
            registry.write(QByteArray(200 * 1024 * 1024, 'x'));
        // The leading line break ends the filler, so that the section header starts a line of its
        // own. The four backslashes in the source write two to the file, the way a registry file
        // spells a key separator.
        registry.write("\n[Software\\\\Wine\\\\Drives] 1700000000\n\"d:\"=\"cdrom\"\n");
        registry.close();
        // Plain files com0 to com99999 that sit beside the links c: and d: in the same folder.
        if (kind == JunkDosdevices) {
            for (int i = 0; i < kFiles; ++i)
                QFile(root.filePath(QStringLiteral("prefix/dosdevices/com%1").arg(i))).open(QIODevice::WriteOnly);
        }
    }

    QTemporaryDir folder;
};

// Builds its own prefix on each call. That happens before the loop and so is not timed; an
// iteration covers finding the CD folder and then its first EXE.
void cdSearch(benchmark::State &state, Prefix::Kind kind)
{
    const Prefix prefix(kind);
    // The disc is a mounted CD, whatever the registry says.
    const QString disc = QDir(prefix.folder.path()).canonicalPath() + QStringLiteral("/disc");
    // Supplies the mounted volumes as a fixed list of one iso9660 entry, so the result does not
    // depend on what the machine has mounted. Here disc is the local path, which hides the
    // function disc().
    Installer::LinuxPlatform linuxPlatform(Installer::WinePrefix(prefix.folder.filePath(QStringLiteral("prefix")), [disc] {
        return QList<Installer::WinePrefix::Volume>{{disc, "iso9660"}};
    }));
    Installer::Platform platform = linuxPlatform.platform();
    Installer::ProgramStarter starter(platform);
    Installer::ProgramLocator locator(platform, starter);
    for (auto _ : state) {
        const QString folder = locator.fBuscaElCD(QStringLiteral("WinOru"));
        // Marks the run as failed; RatioReporter skips such runs, so a search that finds nothing
        // does not end up as a fast time.
        if (folder.isEmpty())
            state.SkipWithError("no CD found");
        benchmark::DoNotOptimize(locator.fBuscaElPrimerArchivoEjecutable(folder));
    }
}

void searchOurs(benchmark::State &state, const char *folder)
{
    Installer::LinuxPlatform linuxPlatform(Installer::WinePrefix(disc().folder.filePath(QStringLiteral("prefix"))));
    Installer::Platform platform = linuxPlatform.platform();
    Installer::ProgramStarter starter(platform);
    Installer::ProgramLocator locator(platform, starter);
    const QString windowsFolder = QStringLiteral("D:\\") + QString::fromLatin1(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(locator.fBuscaElPrimerArchivoEjecutable(windowsFolder));
}

void searchBaseline(benchmark::State &state, const char *folder)
{
    const QDir dir(disc().folder.filePath(QStringLiteral("disc/") + QString::fromLatin1(folder)));
    for (auto _ : state) {
        // The listing is part of the timed work. NoSort spares the baseline the sorting of 100,000
        // names, which the search does not need.
        const QStringList names = dir.entryList(QDir::Files, QDir::NoSort);
        // Compares the last three characters without regard to case and without asking for a dot:
        // f7.EXE matches, f7.dat does not.
        const auto match = std::find_if(names.cbegin(), names.cend(), [](const QString &name) {
            return name.right(3).toUpper() == QStringLiteral("EXE");
        });
        benchmark::DoNotOptimize(match);
    }
}

} // namespace

// The part before /ours or /baseline pairs two cases in RatioReporter. Both of a pair need the
// same Unit, because the reporter divides times already scaled to it.
BENCHMARK_CAPTURE(searchOurs, first, "todos")->Name("exeSearch/matchFirst/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchBaseline, first, "todos")->Name("exeSearch/matchFirst/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchOurs, none, "ninguno")->Name("exeSearch/noMatch/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchBaseline, none, "ninguno")->Name("exeSearch/noMatch/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cdSearch, junk, Prefix::JunkDosdevices)->Name("cdSearch/junkDosdevices/ours")->Unit(benchmark::kMillisecond);
// The clean search is registered under both cdSearch cases, so that each is compared with a
// baseline of its own name.
BENCHMARK_CAPTURE(cdSearch, clean, Prefix::Clean)->Name("cdSearch/junkDosdevices/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cdSearch, huge, Prefix::HugeRegistry)->Name("cdSearch/hugeRegistry/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cdSearch, clean, Prefix::Clean)->Name("cdSearch/hugeRegistry/baseline")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Creates the files now; otherwise the first benchmark to run would do it.
    disc();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
