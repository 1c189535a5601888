/*
 * Tests how LinuxProcesses picks a way to run a program and starts it: native files directly,
 * Windows programs through Wine, DOS programs through DOSBox. Shell scripts take the place of Wine
 * and DOSBox and write down what they were given, which the tests compare line by line. A test
 * asks plan() for the readiness, then hands the plan to start(), which throws for what it cannot
 * start and tells the later outcome through a callback. What Wine can run is learnt from probe
 * programs, which the fake Wine answers by its exit status.
 */
#include "LinuxProcesses.h"
#include "PlatformError.h"
#include "ProgramImages.h"
#include "TestPrefix.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using Installer::LinuxProcesses;
using Installer::PlatformError;
using Style = Installer::Processes::WindowStyle;
using Readiness = Installer::Processes::Readiness;

Q_DECLARE_METATYPE(Installer::Processes::WindowStyle)
Q_DECLARE_METATYPE(Installer::Processes::Readiness)

namespace {

// The shell must be able to read a script and the system to execute it; a script without the
// execute bit would not count as a native program.
constexpr QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A stand-in that reports, once it has run, where it ran, where its standard
// channels went and what it was given, then moves the report into place.
QByteArray reportingScript(const QString &report)
{
    // The channels are read before the braces send the output to a file, or that file would be
    // reported as the script's output channel. `$$` stays the script's own process inside
    // `$(...)`. The move at the end makes the report appear complete in one step, because tests
    // wait for the file to exist and then read it at once. Its lines are the folder, WINEPREFIX,
    // the three channels, then one line for each argument.
    const QByteArray path = QFile::encodeName(report);
    return "#!/bin/sh\n"
           "channels=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
           "{ pwd; echo \"$WINEPREFIX\"; echo \"$channels\";\n"
           "  for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
           path + ".tmp' && mv '" + path + ".tmp' '" + path + "'\n";
}

// The lengths are given because the signatures contain zero bytes, and a plain literal would end
// at the first. kDos is just the start of a file with no further header, which is enough to count
// as a DOS program.
const QByteArray kWindows32 = programImage(QByteArray("PE\0\0\x4c\x01", 6));
const QByteArray kWindows64 = programImage(QByteArray("PE\0\0\x64\x86", 6));
const QByteArray kWindows16 = programImage(QByteArray("NE\0\0", 4));
const QByteArray kDos = QByteArray("MZ\x90\0\x03\0", 6);

// What the fake Wine can do, as a real one would show it.
struct WineAbilities
{
    // Tests fill these by position, as in {true, true, 0, false}, so their order matters.
    // `runs16Bit` has no effect unless `runs32Bit` is set, since the 32-bit probe is what tells
    // it.
    bool runs32Bit = true;
    bool runs64Bit = true;
    int startStatus = 0;   // what `wine start` ends with
    bool runs16Bit = true; // its 32-bit probe loads Wine's 16-bit kernel
};

// A stand-in for wine: run with a probe it ends as Wine would with that
// architecture's program and notes the probe in `probes`; run as
// `wine start` it reports like reportingScript and ends with startStatus.
QByteArray fakeWine(const QString &report, const QString &probes, WineAbilities abilities)
{
    // 73 says that the probe ran, 74 that it ran and found 16-bit support, 1 that it did not run.
    // The defaults end the i386 probe with 74 and the amd64 one with 73; {false, true} ends them
    // with 1 and 73.
    const auto status = [](bool runs, bool also16Bit = false) {
        return QByteArray::number(runs ? (also16Bit ? 74 : 73) : 1);
    };
    // The probe branch goes right behind the first line, so a probe exits before the reporting
    // part and leaves no report. The last exit comes after the report has been moved, so a refused
    // `wine start` leaves one too.
    return reportingScript(report).replace("#!/bin/sh\n",
                                           "#!/bin/sh\n"
                                           "case \"$1\" in\n"
                                           "  *probe-*.exe) echo \"${1##*/}\" >> '" +
                                               QFile::encodeName(probes) +
                                               "'\n"
                                               "    case \"$1\" in *i386*) exit " +
                                               status(abilities.runs32Bit, abilities.runs16Bit) +
                                               ";; esac\n"
                                               "    exit " +
                                               status(abilities.runs64Bit) +
                                               ";;\n"
                                               "esac\n") +
           "exit " + QByteArray::number(abilities.startStatus) + "\n";
}

// A prefix with a fake wine (and, if asked, a dosbox) in its bin folder.
struct WineMachine
{
    // `prefix` is declared last in the struct but is built before this body runs, so its paths can
    // be used here. The disc folder may still be missing when it is linked; tests put their files
    // in it afterwards.
    explicit WineMachine(WineAbilities abilities = {}, bool dosBox = true)
    {
        prefix.link(u'd', QStringLiteral("disc"));
        prefix.makeFile(QStringLiteral("bin/wine"), fakeWine(report(), probes(), abilities));
        QVERIFY(QFile::setPermissions(prefix.path(QStringLiteral("bin/wine")), executable));
        if (dosBox) {
            prefix.makeFile(QStringLiteral("bin/dosbox"), "#!/bin/sh\n");
            QVERIFY(QFile::setPermissions(prefix.path(QStringLiteral("bin/dosbox")), executable));
        }
        // This empty folder stands first in searchPath(), so wine and dosbox are found only if the
        // search goes on to the next one.
        prefix.makeFolder(QStringLiteral("vacio"));
        // Its registry and stamp: Wine has set it up.
        prefix.setDriveTypes({});
        // Registry and stamp are both needed: if one is missing, Wine is not probed and its
        // programs pass as ready.
        prefix.makeFile(QStringLiteral("prefix/.update-timestamp"), "1700000000\n");
    }
    QString report() const { return prefix.path(QStringLiteral("informe")); }
    QString probes() const { return prefix.path(QStringLiteral("sondas")); }
    QStringList searchPath() const
    {
        return {prefix.path(QStringLiteral("vacio")), prefix.path(QStringLiteral("bin"))};
    }

    TestPrefix prefix;
};

// A file that is not there gives an empty list, which lets QTRY_COMPARE poll for it. One empty
// piece at the end is dropped; empty lines in between stay, such as that of an unset WINEPREFIX.
QStringList lines(const QString &file)
{
    QFile report(file);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(report.readAll()).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Input, output and errors, in that order: a started program neither writes to the launcher's
// terminal nor reads from it.
QStringList nullChannels()
{
    return QStringList(3, QStringLiteral("/dev/null"));
}

} // namespace

class tst_LinuxProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsNativePrograms_data();
    void startsNativePrograms();
    void startsWindowsProgramsThroughWine_data();
    void startsWindowsProgramsThroughWine();
    void refusesWhatItCannotStart_data();
    void refusesWhatItCannotStart();
    void startsOnlyWhatIsStillThereAfterThePlan();
    void knowsWhatEachKindOfWineRuns_data();
    void knowsWhatEachKindOfWineRuns();
    void startsDosProgramsInDosBox_data();
    void startsDosProgramsInDosBox();
    void removesWhatEndedDosBoxesLeftBehind();
    void probesWineOnceInTheBackground();
    void asksForWhatItHasNotProbedYet();
    void leavesAPrefixWineHasNotSetUpAlone_data();
    void leavesAPrefixWineHasNotSetUpAlone();
    void hearsWhetherWineStartedIt_data();
    void hearsWhetherWineStartedIt();
    void startedProgramsOutliveTheLauncher();
    void listsItsOwnFolders_data();
    void listsItsOwnFolders();
};

// Refusals are logged as debug messages. With the category off they would not be sent, and an
// ignoreMessage() that expects one would fail its test.
void tst_LinuxProcesses::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zunel.installer.debug=true"));
}

// `program` is the path as Windows writes it, `file` the same place under the test's folder:
// prefix/drive_c is C: and disc is D:.
void tst_LinuxProcesses::startsNativePrograms_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Style>("style");

    QTest::newRow("exact path") << "C:\\Zunel\\abrir"
                                << "prefix/drive_c/Zunel/abrir" << Style::NormalWithFocus;
    QTest::newRow("disc names in another case")
        << "D:\\PROGRAMAS\\Oru\\ABRIR.SH"
        << "disc/programas/oru/abrir.sh" << Style::NormalWithFocus;
    QTest::newRow("spaces in the path")
        << "C:\\Archivos de programa\\Zunel Oru\\abrir programa"
        << "prefix/drive_c/Archivos de programa/Zunel Oru/abrir programa" << Style::NormalWithFocus;
    QTest::newRow("quotes in the path")
        << "C:\\Zunel\\it's \"oru\""
        << "prefix/drive_c/Zunel/it's \"oru\"" << Style::NormalWithFocus;
    QTest::newRow("minimized") << "C:\\Zunel\\abrir"
                               << "prefix/drive_c/Zunel/abrir" << Style::MinimizedWithFocus;
}

void tst_LinuxProcesses::startsNativePrograms()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(Style, style);

    TestPrefix prefix;
    prefix.link(u'd', QStringLiteral("disc"));
    const QString report = prefix.path(QStringLiteral("informe"));
    prefix.makeFile(file, reportingScript(report));
    QVERIFY(QFile::setPermissions(prefix.path(file), executable));
    // An empty search path, because native programs must start without Wine.
    LinuxProcesses processes(prefix.prefix(), {});

    processes.start(*processes.plan(program), style, {});

    QTRY_VERIFY(QFile::exists(report));
    const QString folder = QFileInfo(prefix.path(file)).absolutePath();
    // Native programs keep the launcher's environment, WINEPREFIX included.
    const QStringList expected =
        QStringList{folder, qEnvironmentVariable("WINEPREFIX")} + nullChannels();
    // The list ends with the channels, so this also checks that a native program gets no
    // arguments, minimized or not.
    QCOMPARE(lines(report), expected);
}

// `options` is what must stand between wine and the program's Linux path. /min comes before /unix
// because /unix takes what follows it as the path.
void tst_LinuxProcesses::startsWindowsProgramsThroughWine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Style>("style");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("image");

    QTest::newRow("normal window")
        << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE"
        << "disc/programas/oru/winoru/setup.exe" << Style::NormalWithFocus
        << QStringList{"start", "/unix"} << kWindows32;
    QTest::newRow("minimized") << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE"
                               << "disc/programas/oru/winoru/setup.exe" << Style::MinimizedWithFocus
                               << QStringList{"start", "/min", "/unix"} << kWindows32;
    QTest::newRow("spaces in the path, 64-bit")
        << "C:\\Archivos de programa\\Zunel\\Instalar Oru.exe"
        << "prefix/drive_c/Archivos de programa/Zunel/Instalar Oru.exe" << Style::NormalWithFocus
        << QStringList{"start", "/unix"} << kWindows64;
    QTest::newRow("16-bit Windows (NE)")
        << "D:\\Programas\\Oru\\Oru_DOS\\SETUP.EXE"
        << "disc/programas/oru/oru_dos/setup.exe" << Style::MinimizedWithFocus
        << QStringList{"start", "/min", "/unix"} << kWindows16;
}

void tst_LinuxProcesses::startsWindowsProgramsThroughWine()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(Style, style);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, image);

    WineMachine machine;
    machine.prefix.makeFile(file, image);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());

    QStringList answers;
    processes.start(*processes.plan(program), style,
                    [&](const QString &refusal) { answers.append(refusal); });

    // The script moves its report into place before it ends, so the answer may still be on its way
    // when the report is there. It is waited for separately below.
    QTRY_VERIFY(QFile::exists(machine.report()));
    const QString folder = QFileInfo(machine.prefix.path(file)).absolutePath();
    // Wine runs in the program's own folder and learns the prefix from WINEPREFIX, which the
    // launcher's own environment need not hold.
    const QStringList expected = QStringList{folder, machine.prefix.root()} + nullChannels() +
                                 options + QStringList{machine.prefix.path(file)};
    QCOMPARE(lines(machine.report()), expected);
    QTRY_COMPARE(answers, QStringList{QString()});
}

// Empty contents mean that no file is made, just its folder. `reason` is a piece of a regular
// expression for the log message, so a bracket in it has to be escaped.
void tst_LinuxProcesses::refusesWhatItCannotStart_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("executableBit");
    QTest::addColumn<bool>("wineInstalled");
    QTest::addColumn<bool>("runs32Bit");
    QTest::addColumn<bool>("runs64Bit");
    QTest::addColumn<bool>("dosBox");
    QTest::addColumn<Readiness>("readiness");
    QTest::addColumn<QString>("reason");

    const QString setup = QStringLiteral("C:\\Zunel\\setup.exe");
    const QString neither = QStringLiteral("neither a Windows program nor executable");
    QTest::newRow("missing file") << QStringLiteral("C:\\Zunel\\nada.exe") << QByteArray() << false
                                  << true << true << true << true << Readiness::Missing
                                  << "there is no file";
    QTest::newRow("a folder") << QStringLiteral("C:\\Zunel") << QByteArray() << false << true
                              << true << true << true << Readiness::Missing << "there is no file";
    QTest::newRow("drive the prefix lacks")
        << QStringLiteral("Q:\\setup.exe") << QByteArray() << false << true << true << true << true
        << Readiness::Missing << "on no drive";
    QTest::newRow("Windows program without wine")
        << setup << kWindows32 << false << false << true << true << true << Readiness::WineMissing
        << "wine is not installed";
    // Needs32BitWine is for a Wine that runs 64-bit programs but no 32-bit ones. If neither probe
    // runs, the same program gets WineCannotRunIt, as a later row shows.
    QTest::newRow("32-bit program, 64-bit Wine")
        << setup << kWindows32 << false << true << false << true << true
        << Readiness::Needs32BitWine << "wine runs none";
    QTest::newRow("16-bit program, 64-bit Wine")
        << setup << kWindows16 << false << true << false << true << true
        << Readiness::Needs32BitWine << "wine runs none";
    QTest::newRow("DOS program, no DOSBox")
        << setup << kDos << false << true << true << true << false << Readiness::NeedsDosBox
        << "dosbox is not installed";
    // `wineInstalled` false empties the whole search path. The program must still be refused for
    // the lack of DOSBox and not of Wine, which DOS programs do not need.
    QTest::newRow("DOS program, neither Wine nor DOSBox")
        << setup << kDos << false << false << true << true << false << Readiness::NeedsDosBox
        << "dosbox is not installed";
    QTest::newRow("32-bit program, Wine runs nothing")
        << setup << kWindows32 << false << true << false << false << true
        << Readiness::WineCannotRunIt << "runs no program";
    QTest::newRow("64-bit program, 32-bit Wine")
        << setup << kWindows64 << false << true << true << false << true
        << Readiness::WineCannotRunIt << "runs no program";
    QTest::newRow("text file") << setup << QByteArray("Léame\n") << false << true << true << true
                               << true << Readiness::NotAProgram << neither;
    // The ELF mark and the execute bit are enough for a ready plan. That the rest is broken shows
    // when the system tries to run it, so here it is start() alone that refuses. The literal is
    // split because the E would otherwise be read as part of the hex escape.
    QTest::newRow("executable the system cannot run")
        << setup
        << QByteArray("\x7F"
                      "ELF roto")
        << true << true << true << true << true << Readiness::Ready << "setup.exe \\(/";
}

void tst_LinuxProcesses::refusesWhatItCannotStart()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, contents);
    QFETCH(bool, executableBit);
    QFETCH(bool, wineInstalled);
    QFETCH(bool, runs32Bit);
    QFETCH(bool, runs64Bit);
    QFETCH(bool, dosBox);
    QFETCH(Readiness, readiness);
    QFETCH(QString, reason);

    // With a wine at hand, an image taken for a Windows program would start
    // instead of being refused.
    WineMachine machine({runs32Bit, runs64Bit}, dosBox);
    const QString file = QStringLiteral("prefix/drive_c/Zunel/setup.exe");
    if (!contents.isEmpty())
        machine.prefix.makeFile(file, contents);
    else
        machine.prefix.makeFolder(QStringLiteral("prefix/drive_c/Zunel"));
    if (executableBit)
        QVERIFY(QFile::setPermissions(machine.prefix.path(file), executable));
    LinuxProcesses processes(machine.prefix.prefix(),
                             wineInstalled ? machine.searchPath() : QStringList{});

    // One ignoreMessage() takes one message. A refused plan is logged by plan() and again by
    // start(), a ready one that fails just by start(), hence the condition on the first call.
    const QRegularExpression logged(QStringLiteral("^Cannot start .*") + reason);
    if (readiness != Readiness::Ready)
        QTest::ignoreMessage(QtDebugMsg, logged);
    const auto plan = processes.plan(program);
    QCOMPARE(plan->readiness, readiness);
    QTest::ignoreMessage(QtDebugMsg, logged);
    QVERIFY_THROWS_EXCEPTION(PlatformError, processes.start(*plan, Style::NormalWithFocus, {}));
    QVERIFY(!QFile::exists(machine.report()));
}

// The disc may change during the pause between the plan and the start.
void tst_LinuxProcesses::startsOnlyWhatIsStillThereAfterThePlan()
{
    TestPrefix prefix;
    prefix.link(u'd', QStringLiteral("disc"));
    const QString report = prefix.path(QStringLiteral("informe"));
    const QString file = QStringLiteral("disc/abrir");
    prefix.makeFile(file, reportingScript(report));
    QVERIFY(QFile::setPermissions(prefix.path(file), executable));
    LinuxProcesses processes(prefix.prefix(), {});

    const auto plan = processes.plan(QStringLiteral("D:\\abrir"));
    QCOMPARE(plan->readiness, Readiness::Ready);
    // The plan was ready and does not change by itself, so start() has to look at the file again.
    QVERIFY(QFile::remove(prefix.path(file)));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot start .* gone")));
    QVERIFY_THROWS_EXCEPTION(PlatformError, processes.start(*plan, Style::NormalWithFocus, {}));
    QVERIFY(!QFile::exists(report));
}

void tst_LinuxProcesses::knowsWhatEachKindOfWineRuns_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<Readiness>("classic");
    QTest::addColumn<Readiness>("wow64");
    QTest::addColumn<Readiness>("only64Bit");

    // A classic Wine runs 32-bit programs through its 32-bit loader, which
    // also runs 16-bit ones; a WoW64 Wine runs 32-bit programs in its 64-bit
    // one, and no 16-bit program.
    QTest::newRow("64-bit") << kWindows64 << Readiness::Ready << Readiness::Ready
                            << Readiness::Ready;
    QTest::newRow("32-bit") << kWindows32 << Readiness::Ready << Readiness::Ready
                            << Readiness::Needs32BitWine;
    QTest::newRow("16-bit") << kWindows16 << Readiness::Ready << Readiness::Needs16BitWine
                            << Readiness::Needs32BitWine;
    QTest::newRow("DOS, started by DOSBox")
        << kDos << Readiness::Ready << Readiness::Ready << Readiness::Ready;
}

void tst_LinuxProcesses::knowsWhatEachKindOfWineRuns()
{
    QFETCH(QByteArray, image);
    QFETCH(Readiness, classic);
    QFETCH(Readiness, wow64);
    QFETCH(Readiness, only64Bit);

    // For the 16-bit image: the first Wine ends the i386 probe with 74, so it is Ready; the second
    // ends it with 73, which gives Needs16BitWine; the third ends it with 1 but runs the 64-bit
    // probe, which gives Needs32BitWine.
    const std::pair<WineAbilities, Readiness> kinds[] = {
        {{true, true, 0, true}, classic},
        {{true, true, 0, false}, wow64},
        {{false, true, 0, false}, only64Bit},
    };
    for (const auto &[abilities, expected] : kinds) {
        // Each kind gets a new machine and a new LinuxProcesses, because probe results are kept
        // for later plans.
        WineMachine machine(abilities);
        machine.prefix.makeFile(QStringLiteral("disc/setup.exe"), image);
        LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());
        if (expected != Readiness::Ready)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot start")));
        QCOMPARE(processes.plan(QStringLiteral("D:\\SETUP.EXE"))->readiness, expected);
    }
}

// In `links` %1 becomes the test's folder, and in `commands` %2 becomes the private folder, whose
// name is known only after the start. The links come from a shell pattern, so they are expected in
// the order of their letters.
void tst_LinuxProcesses::startsDosProgramsInDosBox_data()
{
    QTest::addColumn<QByteArray>("driveTypes");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("commands");

    const QString c = QStringLiteral("c -> %1/prefix/drive_c");
    const QString d = QStringLiteral("d -> %1/disc");
    QTest::newRow("from a CD-ROM drive, a long folder name")
        << QByteArray("\"d:\"=\"cdrom\"") << "D:\\Programas\\ORU\\oru_dos\\INSTALAR.EXE"
        << "disc/Programas/ORU/oru_dos/INSTALAR.EXE" << QStringList{c, d}
        << QStringList{"mount C \"%2/c\"",
                       "mount D \"%2/d\" -t cdrom",
                       "D:",
                       "cd \\PROG~XDZ\\ORU\\ORU_DOS",
                       "INSTALAR.EXE",
                       "exit"};
    QTest::newRow("a long program name with spaces, at the root")
        << QByteArray("\"d:\"=\"cdrom\"") << "D:\\Instalar Lucora.exe"
        << "disc/Instalar Lucora.exe" << QStringList{c, d}
        << QStringList{"mount C \"%2/c\"",
                       "mount D \"%2/d\" -t cdrom",
                       "D:",
                       "cd \\",
                       "INST~PNX.EXE",
                       "exit"};
    QTest::newRow("from a drive that is no CD-ROM")
        << QByteArray() << "D:\\setup.exe"
        << "disc/setup.exe" << QStringList{c, d}
        << QStringList{"mount C \"%2/c\"", "mount D \"%2/d\"", "D:", "cd \\", "SETUP.EXE", "exit"};
    // The program's own drive is C:, so there is one link and one mount.
    QTest::newRow("from C:") << QByteArray() << "C:\\Zunel\\dos.exe"
                             << "prefix/drive_c/Zunel/dos.exe" << QStringList{c}
                             << QStringList{"mount C \"%2/c\"", "C:", "cd \\ZUNEL", "DOS.EXE",
                                            "exit"};
}

void tst_LinuxProcesses::startsDosProgramsInDosBox()
{
    QFETCH(QByteArray, driveTypes);
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QStringList, links);
    QFETCH(QStringList, commands);

    // No Wine at all: DOSBox alone runs DOS programs.
    WineMachine machine;
    QVERIFY(QFile::remove(machine.prefix.path(QStringLiteral("bin/wine"))));
    machine.prefix.setDriveTypes(driveTypes);
    machine.prefix.makeFile(file, kDos);
    const QByteArray report = QFile::encodeName(machine.report());
    // The arguments are -conf and a file, so `$2` is the configuration and the folder around it
    // the private one. The pattern `?` matches names of one character: it picks the drive links
    // and passes over dosbox.conf. Everything has to be noted before the script ends, since the
    // folder is removed afterwards. `tr` takes off the CR of the DOS line ends.
    machine.prefix.makeFile(
        QStringLiteral("bin/dosbox"),
        "#!/bin/sh\n"
        "{ printf '%s\\n' \"$@\"; folder=${2%/*}\n"
        "  for link in \"$folder\"/?; do\n"
        "    printf '%s -> %s\\n' \"${link##*/}\" \"$(readlink \"$link\")\"; done\n"
        "  tr -d '\\r' < \"$2\"; } > '" +
            report + ".tmp' && mv '" + report + ".tmp' '" + report + "'\n");
    QVERIFY(QFile::setPermissions(machine.prefix.path(QStringLiteral("bin/dosbox")), executable));
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());

    const auto plan = processes.plan(program);
    QCOMPARE(plan->readiness, Readiness::Ready);
    QStringList answers;
    processes.start(*plan, Style::MinimizedWithFocus,
                    [&](const QString &refusal) { answers.append(refusal); });

    QTRY_VERIFY(QFile::exists(machine.report()));
    const QStringList got = lines(machine.report());
    QCOMPARE(got.value(0), QStringLiteral("-conf"));
    const QString folder = QFileInfo(got.value(1)).absolutePath();
    QVERIFY2(QFileInfo(folder).fileName().startsWith(QStringLiteral("zunel-dosbox-")),
             qPrintable(folder));
    QStringList expected{got.value(0), got.value(1)};
    // path() of an empty name ends with a slash, which is cut off because one already follows %1.
    for (const QString &link : std::as_const(links))
        expected.append(link.arg(machine.prefix.path(QString()).chopped(1)));
    expected << QStringLiteral("[autoexec]") << QStringLiteral("@echo off");
    for (const QString &command : std::as_const(commands))
        expected.append(QString(command).replace(QStringLiteral("%2"), folder));
    QCOMPARE(got, expected);
    QTRY_COMPARE(answers, QStringList{QString()});
    // The private folder goes once DOSBox has ended; the drives stay.
    QTRY_VERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo::exists(machine.prefix.path(file)));
}

void tst_LinuxProcesses::removesWhatEndedDosBoxesLeftBehind()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // A null value means that TMPDIR was not set, which differs from empty. The guard below puts
    // back either state, also when a QVERIFY returns early.
    const QByteArray previous = qgetenv("TMPDIR");
    // The private folders are made in the temporary folder, so the leftovers below lie where
    // start() will look for them.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restore = qScopeGuard([&] {
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    });

    // A DOSBox that has ended, one still running (this process stands in
    // for it), and a folder whose DOSBox is only being started.
    QProcess ended;
    ended.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0")});
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    // Waiting for the end also collects the process, so its number, unless the system has reused
    // it, belongs to none when start() looks it up.
    QVERIFY(ended.waitForFinished());
    const QDir folder(temporary.path());
    // The number in dosbox.pid decides: that of an ended process lets the folder go, that of a
    // living one keeps it. A folder without the file is kept too, since its DOSBox may be about to
    // run.
    const std::pair<const char *, QByteArray> left[] = {
        {"zunel-dosbox-ended", QByteArray::number(endedPid)},
        {"zunel-dosbox-running", QByteArray::number(QCoreApplication::applicationPid())},
        {"zunel-dosbox-starting", QByteArray()},
    };
    for (const auto &[name, pid] : left) {
        QVERIFY(folder.mkdir(QString::fromLatin1(name)));
        // The link leads to the temporary folder itself, so a removal that followed it would
        // delete the folders that must stay.
        QVERIFY(QFile::link(temporary.path(),
                            folder.filePath(QString::fromLatin1(name)) + QStringLiteral("/d")));
        if (!pid.isEmpty()) {
            QFile file(folder.filePath(QString::fromLatin1(name)) + QStringLiteral("/dosbox.pid"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pid);
        }
    }

    WineMachine machine;
    machine.prefix.makeFile(QStringLiteral("disc/setup.exe"), kDos);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());
    processes.start(*processes.plan(QStringLiteral("D:\\setup.exe")), Style::NormalWithFocus, {});

    // No waiting here: start() has cleared the old folder by the time it returns.
    QVERIFY(!folder.exists(QStringLiteral("zunel-dosbox-ended")));
    QVERIFY(folder.exists(QStringLiteral("zunel-dosbox-running/dosbox.pid")));
    QVERIFY(folder.exists(QStringLiteral("zunel-dosbox-starting/d")));
    // Its links were removed, not followed.
    QVERIFY(QFileInfo::exists(temporary.path()));
    // The new DOSBox's folder goes once it has ended.
    QTRY_COMPARE(folder.entryList({QStringLiteral("zunel-dosbox-*")}, QDir::Dirs),
                 (QStringList{"zunel-dosbox-running", "zunel-dosbox-starting"}));
}

// Two calls to prepare() must share one round of probes. The plans afterwards use its results, so
// the count is still 2 at the end; a third line would mean that a plan had probed again.
void tst_LinuxProcesses::probesWineOnceInTheBackground()
{
    WineMachine machine;
    machine.prefix.makeFile(QStringLiteral("disc/setup32.exe"), kWindows32);
    machine.prefix.makeFile(QStringLiteral("disc/setup64.exe"), kWindows64);
    machine.prefix.makeFile(QStringLiteral("disc/dos.exe"), kDos);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());

    processes.prepare();
    processes.prepare();
    // Both architectures are probed, one after the other, without a call
    // waiting for them.
    QTRY_COMPARE(lines(machine.probes()), (QStringList{"probe-i386.exe", "probe-amd64.exe"}));
    for (const char *program : {"D:\\setup32.exe", "D:\\setup64.exe", "D:\\dos.exe"})
        QCOMPARE(processes.plan(QString::fromLatin1(program))->readiness, Readiness::Ready);
    QCOMPARE(lines(machine.probes()).size(), 2);
}

// Without prepare() the first plan runs the probes and waits for them, so their file can be read
// without QTRY. The second plan reuses the results, hence two lines and not four. The 64-bit probe
// is needed although the 32-bit one failed: it tells Needs32BitWine from WineCannotRunIt.
void tst_LinuxProcesses::asksForWhatItHasNotProbedYet()
{
    WineMachine machine({false, true});
    machine.prefix.makeFile(QStringLiteral("disc/setup.exe"), kWindows16);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot start")));
    QCOMPARE(processes.plan(QStringLiteral("D:\\SETUP.EXE"))->readiness, Readiness::Needs32BitWine);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot start")));
    QCOMPARE(processes.plan(QStringLiteral("D:\\SETUP.EXE"))->readiness, Readiness::Needs32BitWine);
    QCOMPARE(lines(machine.probes()), (QStringList{"probe-i386.exe", "probe-amd64.exe"}));
}

void tst_LinuxProcesses::leavesAPrefixWineHasNotSetUpAlone_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("no registry") << "prefix/system.reg";
    QTest::newRow("a registry, but Wine has not stamped it set up") << "prefix/.update-timestamp";
}

void tst_LinuxProcesses::leavesAPrefixWineHasNotSetUpAlone()
{
    QFETCH(QString, missing);
    // This Wine would fail both probes, so a plan that comes out Ready shows that no probe was
    // used. What is not known yet does not stop a start.
    WineMachine machine({false, false});
    QVERIFY(QFile::remove(machine.prefix.path(missing)));
    machine.prefix.makeFile(QStringLiteral("disc/setup.exe"), kWindows32);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());

    processes.prepare();
    QCOMPARE(processes.plan(QStringLiteral("D:\\setup.exe"))->readiness, Readiness::Ready);
    // Gives a probe in the background time to show itself before its absence is checked.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(machine.probes()));
}

void tst_LinuxProcesses::hearsWhetherWineStartedIt_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("started") << 0 << QString();
    QTest::newRow("refused") << 1 << "ended with status 1";
}

void tst_LinuxProcesses::hearsWhetherWineStartedIt()
{
    QFETCH(int, status);
    QFETCH(QString, refusal);

    WineMachine machine({true, true, status});
    machine.prefix.makeFile(QStringLiteral("disc/setup.exe"), kWindows32);
    LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());
    QStringList answers;
    // Wine's status is known only after start() has returned, so this refusal cannot be thrown: it
    // comes through the callback and as a warning in the log.
    if (status != 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused a start")));
    processes.start(*processes.plan(QStringLiteral("D:\\setup.exe")), Style::NormalWithFocus,
                    [&](const QString &answer) { answers.append(answer); });
    QTRY_COMPARE(answers.size(), 1);
    // contains() is true for an empty piece in any text, so a good start is checked apart: its
    // answer must be empty.
    QVERIFY2(refusal.isEmpty() ? answers.first().isEmpty() : answers.first().contains(refusal),
             qPrintable(answers.first()));
}

void tst_LinuxProcesses::startedProgramsOutliveTheLauncher()
{
    WineMachine machine;
    // Field 6 of /proc/$$/stat is the session. `cut` counts spaces, which works because the
    // program name in field 2, abrir, has none.
    const QString program = QStringLiteral("prefix/drive_c/Zunel/abrir");
    // In a session of its own, it reports only after the launcher is gone.
    machine.prefix.makeFile(program, "#!/bin/sh\nsleep 1\n"
                                     "cut -d' ' -f6 /proc/$$/stat > '" +
                                         QFile::encodeName(machine.report()) +
                                         ".tmp'\n"
                                         "mv '" +
                                         QFile::encodeName(machine.report()) + ".tmp' '" +
                                         QFile::encodeName(machine.report()) + "'\n");
    QVERIFY(QFile::setPermissions(machine.prefix.path(program), executable));
    {
        // The scope ends LinuxProcesses while the script still sleeps; a program that was stopped
        // along with it would not get to write its report.
        LinuxProcesses processes(machine.prefix.prefix(), machine.searchPath());
        processes.start(*processes.plan(QStringLiteral("C:\\Zunel\\abrir")), Style::NormalWithFocus,
                        {});
    }
    QTRY_VERIFY(QFile::exists(machine.report()));
    // A session other than the test's own means that the program was detached from it.
    QVERIFY(lines(machine.report()).value(0).toLongLong() != qint64(getsid(0)));
}

// With /opt/zunel as the launcher's folder, the rows expect E:\, then E:\zunel, then Z:\opt\zunel.
// The Linux path brings its own leading slash, so `Z:` is written without a backslash.
void tst_LinuxProcesses::listsItsOwnFolders_data()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString parent = QFileInfo(folder).absolutePath();

    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("windowsPath");

    QTest::newRow("a drive on the launcher's folder") << folder << "E:\\";
    QTest::newRow("a drive on the folder above")
        << parent << QStringLiteral("E:\\") + QFileInfo(folder).fileName();
    QTest::newRow("Z: on the file system root")
        << "/" << QStringLiteral("Z:") + QString(folder).replace(u'/', u'\\');
    QTest::newRow("no drive holds it") << QString() << QString();
}

void tst_LinuxProcesses::listsItsOwnFolders()
{
    QFETCH(QString, target);
    QFETCH(QString, windowsPath);

    TestPrefix prefix;
    // The maker's discs come first, in drive order, ready or not.
    prefix.makeFile(QStringLiteral("cd1/LEAME.TXT"));
    // F: is linked before D:, and cd-vacio is not created, so the result can follow neither the
    // order of linking nor whether a disc can be read.
    prefix.link(u'f', QStringLiteral("cd1"));
    prefix.link(u'd', QStringLiteral("cd-vacio"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"\n\"f:\"=\"cdrom\"");
    // This drive is not marked as a CD-ROM. It enters the list just as a way to the launcher's
    // folder and so comes last, although E: would sort before F:.
    if (!target.isEmpty())
        prefix.link(target == u'/' ? u'z' : u'e', target);
    LinuxProcesses processes(prefix.prefix(), {});

    QStringList expected{QStringLiteral("D:\\"), QStringLiteral("F:\\")};
    // If no drive reaches the folder, the list goes without it and the log says so.
    if (windowsPath.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("launcher's folder")));
    else
        expected.append(windowsPath);
    QCOMPARE(processes.ownFolders(), expected);
}

// The tests need an event loop for the answers and the application's path for
// listsItsOwnFolders(), but no display.
QTEST_GUILESS_MAIN(tst_LinuxProcesses)
#include "tst_linuxprocesses.moc"
