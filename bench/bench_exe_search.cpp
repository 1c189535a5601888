// The first-EXE search of a setup folder holding 100,000 files, through the
// Wine-style file system, with a match at the first file listed and with no
// match at all (every file visited, as when the match is listed last),
// beside listing the folder with QDir and searching the list.

#include "FileSystem.h"
#include "LinuxPlatform.h"
#include "ProgramLocator.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kFiles = 100000;

struct Disc
{
    Disc()
    {
        QDir root(folder.path());
        root.mkpath(QStringLiteral("prefix/dosdevices"));
        root.mkpath(QStringLiteral("prefix/drive_c/windows"));
        QFile::link(root.filePath(QStringLiteral("prefix/drive_c")), root.filePath(QStringLiteral("prefix/dosdevices/c:")));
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

Disc &disc()
{
    static Disc instance;
    return instance;
}

void searchOurs(benchmark::State &state, const char *folder)
{
    Installer::LinuxPlatform linuxPlatform(Installer::WinePrefix(disc().folder.filePath(QStringLiteral("prefix"))));
    Installer::Platform platform = linuxPlatform.platform();
    Installer::ProgramLocator locator(platform, [](const QString &) {});
    const QString windowsFolder = QStringLiteral("D:\\") + QString::fromLatin1(folder);
    for (auto _ : state) {
        QString file;
        benchmark::DoNotOptimize(locator.fBuscaElPrimerArchivoEjecutableEnElPath(file, windowsFolder, false));
    }
}

void searchBaseline(benchmark::State &state, const char *folder)
{
    const QDir dir(disc().folder.filePath(QStringLiteral("disc/") + QString::fromLatin1(folder)));
    for (auto _ : state) {
        const QStringList names = dir.entryList(QDir::Files, QDir::NoSort);
        const auto match = std::find_if(names.cbegin(), names.cend(), [](const QString &name) {
            return name.right(3).toUpper() == QStringLiteral("EXE");
        });
        benchmark::DoNotOptimize(match);
    }
}

} // namespace

BENCHMARK_CAPTURE(searchOurs, first, "todos")->Name("exeSearch/matchFirst/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchBaseline, first, "todos")->Name("exeSearch/matchFirst/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchOurs, none, "ninguno")->Name("exeSearch/noMatch/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchBaseline, none, "ninguno")->Name("exeSearch/noMatch/baseline")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    disc();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
