#include "LinuxProcesses.h"

#include "DetachedProcess.h"
#include "DosBoxStarter.h"
#include "ExecutableFormat.h"
#include "FileSystem.h"
#include "InstallerLog.h"
#include "PlatformError.h"
#include "WineProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace Installer {

namespace {

using Architecture = WineProbe::Architecture;

QString describe(Processes::Readiness readiness)
{
    using Readiness = Processes::Readiness;
    switch (readiness) {
    case Readiness::WineMissing:
        return QStringLiteral("it is a Windows program and wine is not installed");
    case Readiness::WineCannotRunIt:
        return QStringLiteral("wine is installed but runs no program of its kind");
    case Readiness::Needs32BitWine:
        return QStringLiteral("it is a 32- or 16-bit Windows program and wine runs none");
    case Readiness::Needs16BitWine:
        return QStringLiteral("it is a 16-bit Windows program and wine runs none (WoW64)");
    case Readiness::NeedsDosBox:
        return QStringLiteral("it is a DOS program and dosbox is not installed");
    default:
        return {};
    }
}

// What execve() allows: access() alone may say yes on FUSE, where the
// kernel still wants an execute bit in the mode.
bool mayExecute(const QFileInfo &file)
{
    return file.isExecutable() &&
           (file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

// The folder DOSBox's links and configuration go in: DOSBox takes a plain
// ASCII path only.
QString privateParentFolder()
{
    const QString temporary = QDir::tempPath();
    for (const QChar c : temporary) {
        if (c.unicode() <= 0x20 || c.unicode() > 0x7E || c == u'"')
            return QStringLiteral("/tmp");
    }
    return temporary;
}

// Its links are removed, never followed.
void removeDosBoxFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        QFile::remove(dir.filePath(name));
    QDir().rmdir(folder);
}

constexpr char kDosBoxFolderPrefix[] = "zunel-dosbox-";
constexpr char kDosBoxPidFile[] = "dosbox.pid";

// The folders DOSBoxes left behind when the launcher that started them
// ended first: each names its DOSBox, and goes once that has ended. One
// still being set up names none yet and stays.
void removeFoldersOfEndedDosBoxes(const QString &parent)
{
    const QFileInfoList folders = QDir(parent).entryInfoList(
        {QLatin1String(kDosBoxFolderPrefix) + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        if (folder.ownerId() != ::getuid())
            continue;
        QFile pidFile(folder.filePath() + u'/' + QLatin1String(kDosBoxPidFile));
        if (!pidFile.open(QIODevice::ReadOnly))
            continue;
        bool isNumber = false;
        const qint64 pid = pidFile.readAll().trimmed().toLongLong(&isNumber);
        if (isNumber && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            removeDosBoxFolder(folder.filePath());
    }
}

// A disc's volume label, when the drive is the root of a mounted disc.
QString volumeLabel(const QString &folder)
{
    const QStorageInfo volume(folder);
    const QString root = QFileInfo(volume.rootPath()).canonicalFilePath();
    return volume.isValid() && root == QFileInfo(folder).canonicalFilePath() && root != u'/'
               ? volume.name()
               : QString();
}

} // namespace

LinuxProcesses::LinuxProcesses(const WinePrefix &prefix, const QStringList &searchPath)
    : m_prefix(prefix), m_searchPath(searchPath)
{}

// Programs still starting go on alone; only the watching ends.
LinuxProcesses::~LinuxProcesses() = default;

QStringList LinuxProcesses::systemSearchPath()
{
    // An empty entry is dropped, so "/usr/bin::/bin" gives two folders.
    return qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
}

QString LinuxProcesses::findProgram(const QString &name) const
{
    // findExecutable() given an empty list falls back to the PATH variable, so an empty search
    // path has to be answered here as "not found".
    return m_searchPath.isEmpty() ? QString() : QStandardPaths::findExecutable(name, m_searchPath);
}

// An empty result is kept as well, so a Wine installed while this object lives goes unnoticed.
const QString &LinuxProcesses::wine()
{
    // Looked for on first use: the launcher's start-up needs no Wine.
    if (!m_wine)
        m_wine = findProgram(QStringLiteral("wine"));
    return *m_wine;
}

QProcessEnvironment LinuxProcesses::wineEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces a WINEPREFIX inherited from the user's session, so Wine works on the same prefix
    // that the paths are mapped through.
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix.root());
    return environment;
}

WineProbe &LinuxProcesses::probe()
{
    // Made once from the Wine path known at that moment, so callers first check that wine() is not
    // empty. prepare() and plan() share it.
    if (!m_probe)
        m_probe = std::make_unique<WineProbe>(wine(), wineEnvironment());
    return *m_probe;
}

bool LinuxProcesses::isSetUpByWine() const
{
    return QFileInfo(m_prefix.root() + QStringLiteral("/system.reg")).isFile() &&
           QFileInfo(m_prefix.root() + QStringLiteral("/.update-timestamp")).isFile();
}

void LinuxProcesses::prepare()
{
    if (!wine().isEmpty() && isSetUpByWine())
        probe().start();
}

LinuxProcesses::LinuxPlan LinuxProcesses::makePlan(const QString &programPath)
{
    LinuxPlan plan;
    plan.programPath = programPath;
    const std::optional<QString> unixPath = m_prefix.toUnix(programPath);
    if (!unixPath) {
        plan.reason = QStringLiteral("Cannot start %1: it is on no drive of the Wine prefix %2")
                          .arg(programPath, m_prefix.root());
        return plan;
    }
    plan.unixPath = *unixPath;
    QFile file(*unixPath);
    if (!QFileInfo(file).isFile()) {
        plan.reason =
            QStringLiteral("Cannot start %1: there is no file %2").arg(programPath, *unixPath);
        return plan;
    }
    if (!m_prefix.holdsReally(programPath.at(0), *unixPath)) {
        plan.reason = QStringLiteral("Cannot start %1: %2 leads off its drive")
                          .arg(programPath, QFileInfo(*unixPath).canonicalFilePath());
        return plan;
    }
    const ExecutableFormat format =
        file.open(QIODevice::ReadOnly) ? executableFormat(file) : ExecutableFormat::NotMz;
    if (format == ExecutableFormat::NotMz) {
        if (mayExecute(QFileInfo(file))) {
            plan.readiness = Readiness::Ready;
        } else {
            plan.readiness = Readiness::NotAProgram;
            plan.reason =
                QStringLiteral("Cannot start %1: %2 is neither a Windows program nor executable")
                    .arg(programPath, *unixPath);
        }
        return plan;
    }

    if (format == ExecutableFormat::Dos) {
        // DOSBox runs it directly: Wine's own hand-off needs its 32-bit
        // part, fails in WoW64 mode and gives DOS no CD-ROM drive.
        plan.dosBox = findProgram(QStringLiteral("dosbox"));
        if (plan.dosBox.isEmpty()) {
            plan.readiness = Readiness::NeedsDosBox;
        } else if (!(plan.dos = dosBoxStarter(programPath, *unixPath, &plan.reason))) {
            plan.readiness = Readiness::DosBoxCannotReachIt;
            plan.reason =
                QStringLiteral("Cannot start %1 in DOSBox: %2").arg(programPath, plan.reason);
            return plan;
        } else {
            plan.readiness = Readiness::Ready;
        }
    } else {
        plan.throughWine = true;
        if (wine().isEmpty()) {
            plan.readiness = Readiness::WineMissing;
        } else if (!isSetUpByWine()) {
            // Wine sets a prefix up on its first start; a probe now would do
            // that behind the user's back, so the start itself will tell.
            plan.readiness = Readiness::Ready;
        } else if (format == ExecutableFormat::Windows64 ||
                   format == ExecutableFormat::WindowsOther) {
            plan.readiness =
                probe().runs(Architecture::Amd64) ? Readiness::Ready : Readiness::WineCannotRunIt;
        } else if (probe().runs(Architecture::I386)) {
            plan.readiness = format == ExecutableFormat::Windows16 && !probe().runs16Bit()
                                 ? Readiness::Needs16BitWine
                                 : Readiness::Ready;
        } else {
            plan.readiness = probe().runs(Architecture::Amd64) ? Readiness::Needs32BitWine
                                                               : Readiness::WineCannotRunIt;
        }
    }
    if (plan.readiness != Readiness::Ready)
        plan.reason =
            QStringLiteral("Cannot start %1: %2 (wine: %3, searched %4)")
                .arg(programPath, describe(plan.readiness),
                     wine().isEmpty() ? QStringLiteral("none") : wine(), m_searchPath.join(u':'));
    return plan;
}

std::optional<DosBoxStarter> LinuxProcesses::dosBoxStarter(const QString &programPath,
                                                           const QString &unixPath,
                                                           QString *reason) const
{
    const QChar letter = programPath.at(0).toUpper();
    std::optional<DosBoxStarter::Drive> programDrive;
    std::optional<DosBoxStarter::Drive> systemDrive;
    for (const WinePrefix::DriveEntry &drive : m_prefix.drives()) {
        const bool cdRom = drive.type == Drive::CdRom;
        const DosBoxStarter::Drive mounted{drive.letter, drive.target, cdRom,
                                           cdRom ? volumeLabel(drive.target) : QString()};
        if (drive.letter == letter)
            programDrive = mounted;
        if (drive.letter == u'C')
            systemDrive = mounted;
    }
    if (!programDrive) {
        *reason = QStringLiteral("no drive %1:").arg(letter);
        return std::nullopt;
    }
    return DosBoxStarter::plan(unixPath, *programDrive, systemDrive, reason);
}

std::shared_ptr<const Processes::Plan> LinuxProcesses::plan(const QString &programPath)
{
    auto plan = std::make_shared<LinuxPlan>(makePlan(programPath));
    if (plan->readiness != Readiness::Ready)
        qCDebug(lcInstaller).noquote() << plan->reason;
    return plan;
}

void LinuxProcesses::start(const Plan &plan, WindowStyle style, StartWatcher watcher)
{
    const auto *linuxPlan = dynamic_cast<const LinuxPlan *>(&plan);
    if (!linuxPlan)
        throw PlatformError(
            QStringLiteral("Cannot start %1: it was not planned here").arg(plan.programPath));
    const LinuxPlan &planned = *linuxPlan;
    const QString &programPath = planned.programPath;
    if (planned.readiness != Readiness::Ready) {
        qCDebug(lcInstaller).noquote() << planned.reason;
        throw PlatformError(planned.reason);
    }
    // A pause may lie between the plan and the start, and a disc may be
    // changed meanwhile: what starts is still the file planned, on its drive.
    if (!QFileInfo(planned.unixPath).isFile() ||
        !m_prefix.holdsReally(programPath.at(0), planned.unixPath)) {
        const QString reason =
            QStringLiteral("Cannot start %1: %2 is gone from its drive since it was planned")
                .arg(programPath, planned.unixPath);
        qCDebug(lcInstaller).noquote() << reason;
        throw PlatformError(reason);
    }

    QString program = planned.unixPath;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString dosFolder;
    if (planned.throughWine) {
        program = wine();
        arguments << QStringLiteral("start");
        if (style == WindowStyle::MinimizedWithFocus)
            arguments << QStringLiteral("/min");
        // /unix takes the next argument as the file, so it comes last.
        arguments << QStringLiteral("/unix") << planned.unixPath;
        environment = wineEnvironment();
    } else if (planned.dos) {
        // DOSBox reads the links for as long as it runs: they go when it
        // ends, or with the next DOS start if the launcher ends first.
        const QString parent = privateParentFolder();
        removeFoldersOfEndedDosBoxes(parent);
        // QTemporaryDir puts a unique name in place of the six X's.
        QTemporaryDir folder(parent + u'/' + QLatin1String(kDosBoxFolderPrefix) +
                             QStringLiteral("XXXXXX"));
        if (!folder.isValid())
            throw PlatformError(QStringLiteral("Cannot start %1: no private folder for DOSBox: %2")
                                    .arg(programPath, folder.errorString()));
        program = planned.dosBox;
        arguments = planned.dos->writeTo(folder.path());
        folder.setAutoRemove(false);
        dosFolder = folder.path();
    }

    auto *process = new DetachedProcess(&m_starts);
    if (!process->start(program, arguments, environment,
                        QFileInfo(planned.unixPath).absolutePath())) {
        const QString reason = QStringLiteral("Cannot start %1 (%2): %3")
                                   .arg(programPath, program, process->errorString());
        delete process;
        removeDosBoxFolder(dosFolder);
        qCDebug(lcInstaller).noquote() << reason;
        throw PlatformError(reason);
    }
    qCDebug(lcInstaller).noquote()
        << "Started" << program << arguments << "as process" << process->processId();
    if (!dosFolder.isEmpty()) {
        QFile pidFile(dosFolder + u'/' + QLatin1String(kDosBoxPidFile));
        if (!pidFile.open(QIODevice::WriteOnly) ||
            pidFile.write(QByteArray::number(process->processId())) < 0)
            qCWarning(lcInstaller) << "Cannot write" << pidFile.fileName();
    }

    if (!planned.throughWine || !process->isWatched()) {
        // Nothing stands between a native program, or DOSBox, and its
        // start; how it ends is its own business, but it is reaped when it
        // does (DOSBox's folder with it, unless the launcher ended first).
        QObject::connect(process, &DetachedProcess::finished, process,
                         [process, dosFolder, program](int code, bool crashed) {
                             if (!dosFolder.isEmpty() && (crashed || code != 0))
                                 qCWarning(lcInstaller).noquote()
                                     << program << "ended with" << (crashed ? "signal" : "status")
                                     << code;
                             removeDosBoxFolder(dosFolder);
                             process->deleteLater();
                         });
        if (watcher)
            QTimer::singleShot(0, &m_starts, [watcher] { watcher(QString()); });
        return;
    }
    QObject::connect(
        process, &DetachedProcess::finished, &m_starts,
        [process, watcher, program, arguments](int code, bool crashed) {
            QString refusal;
            if (crashed)
                refusal = QStringLiteral("%1 was ended by signal %2").arg(program).arg(code);
            else if (code != 0)
                refusal = QStringLiteral("%1 ended with status %2").arg(program).arg(code);
            if (refusal.isEmpty())
                qCDebug(lcInstaller).noquote() << program << arguments << "started its program";
            else
                qCWarning(lcInstaller).noquote() << "Wine refused a start:" << refusal;
            if (watcher)
                watcher(refusal);
            // Only now: the watcher may have shown a message, whose event
            // loop would have deleted the process while it still reports.
            process->deleteLater();
        });
}

QStringList LinuxProcesses::ownFolders()
{
    QStringList folders;
    for (const WinePrefix::DriveEntry &drive : m_prefix.drives()) {
        // Added whether or not a disc is in the drive; drive D gives "D:\".
        if (drive.type == Drive::CdRom)
            folders.append(QString(drive.letter) + QStringLiteral(":\\"));
    }
    const QString folder = QCoreApplication::applicationDirPath();
    // The launcher knows its folder as a Unix path, while callers expect Windows ones; a folder on
    // no drive is logged and left out.
    if (const std::optional<QString> windowsPath = m_prefix.toWindows(folder))
        folders.append(*windowsPath);
    else
        qCDebug(lcInstaller).noquote() << "The launcher's folder" << folder
                                       << "is on no drive of the Wine prefix" << m_prefix.root();
    return folders;
}

} // namespace Installer
