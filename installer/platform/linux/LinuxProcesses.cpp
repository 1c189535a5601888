#include "LinuxProcesses.h"

#include "DetachedProcess.h"
#include "ExecutableFormat.h"
#include "FileSystem.h"
#include "InstallerLog.h"
#include "PlatformError.h"
#include "WineProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace Installer {

namespace {

using Architecture = WineProbe::Architecture;

QString describe(Processes::Readiness readiness)
{
    using Readiness = Processes::Readiness;
    switch (readiness) {
    case Readiness::WineMissing:
        return QStringLiteral("it is a Windows or DOS program and wine is not installed");
    case Readiness::WineCannotRunIt:
        return QStringLiteral("wine is installed but runs no program of its kind");
    case Readiness::Needs32BitWine:
        return QStringLiteral("it is a 32- or 16-bit Windows program and wine runs none");
    case Readiness::NeedsDosBox:
        return QStringLiteral("it is a DOS program and dosbox is not installed");
    case Readiness::Needs32BitWineForDos:
        return QStringLiteral("it is a DOS program and wine runs no 32-bit programs");
    case Readiness::Needs32BitWineAndDosBox:
        return QStringLiteral("it is a DOS program; wine runs no 32-bit programs and dosbox is "
                              "not installed");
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

} // namespace

LinuxProcesses::LinuxProcesses(const WinePrefix &prefix, const QStringList &searchPath)
    : m_prefix(prefix), m_searchPath(searchPath)
{}

// Programs still starting go on alone; only the watching ends.
LinuxProcesses::~LinuxProcesses() = default;

QStringList LinuxProcesses::systemSearchPath()
{
    return qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
}

QString LinuxProcesses::findProgram(const QString &name) const
{
    return m_searchPath.isEmpty() ? QString() : QStandardPaths::findExecutable(name, m_searchPath);
}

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
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix.root());
    return environment;
}

WineProbe &LinuxProcesses::probe()
{
    if (!m_probe)
        m_probe = std::make_unique<WineProbe>(wine(), wineEnvironment());
    return *m_probe;
}

bool LinuxProcesses::isSetUpByWine() const
{
    return QFileInfo(m_prefix.root() + QStringLiteral("/system.reg")).isFile();
}

void LinuxProcesses::prepare()
{
    if (!wine().isEmpty() && isSetUpByWine())
        probe().start();
}

LinuxProcesses::Plan LinuxProcesses::plan(const QString &programPath)
{
    Plan plan;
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

    // Wine runs Windows programs itself and hands DOS programs to DOSBox,
    // which it drives from its 32-bit part.
    plan.throughWine = true;
    if (wine().isEmpty()) {
        plan.readiness = Readiness::WineMissing;
    } else if (!isSetUpByWine()) {
        // Wine sets a prefix up on its first start; a probe now would do
        // that behind the user's back, so the start itself will tell.
        plan.readiness = Readiness::Ready;
    } else if (format == ExecutableFormat::Windows64 || format == ExecutableFormat::WindowsOther) {
        plan.readiness =
            probe().runs(Architecture::Amd64) ? Readiness::Ready : Readiness::WineCannotRunIt;
    } else {
        const bool runs32Bit = probe().runs(Architecture::I386);
        const bool hasDosBox =
            format != ExecutableFormat::Dos || !findProgram(QStringLiteral("dosbox")).isEmpty();
        if (runs32Bit)
            plan.readiness = hasDosBox ? Readiness::Ready : Readiness::NeedsDosBox;
        else if (!probe().runs(Architecture::Amd64))
            plan.readiness = Readiness::WineCannotRunIt;
        else
            plan.readiness = format != ExecutableFormat::Dos ? Readiness::Needs32BitWine
                             : hasDosBox                     ? Readiness::Needs32BitWineForDos
                                                             : Readiness::Needs32BitWineAndDosBox;
    }
    if (plan.readiness != Readiness::Ready)
        plan.reason =
            QStringLiteral("Cannot start %1: %2 (wine: %3, searched %4)")
                .arg(programPath, describe(plan.readiness),
                     wine().isEmpty() ? QStringLiteral("none") : wine(), m_searchPath.join(u':'));
    return plan;
}

Processes::Readiness LinuxProcesses::readiness(const QString &programPath)
{
    const Plan planned = plan(programPath);
    if (planned.readiness != Readiness::Ready)
        qCDebug(lcInstaller).noquote() << planned.reason;
    return planned.readiness;
}

void LinuxProcesses::start(const QString &programPath, WindowStyle style, StartWatcher watcher)
{
    const Plan planned = plan(programPath);
    if (planned.readiness != Readiness::Ready) {
        qCDebug(lcInstaller).noquote() << planned.reason;
        throw PlatformError(planned.reason);
    }

    QString program = planned.unixPath;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (planned.throughWine) {
        program = wine();
        arguments << QStringLiteral("start");
        if (style == WindowStyle::MinimizedWithFocus)
            arguments << QStringLiteral("/min");
        // /unix takes the next argument as the file, so it comes last.
        arguments << QStringLiteral("/unix") << planned.unixPath;
        environment = wineEnvironment();
    }

    auto *process = new DetachedProcess(&m_starts);
    if (!process->start(program, arguments, environment,
                        QFileInfo(planned.unixPath).absolutePath())) {
        const QString reason = QStringLiteral("Cannot start %1 (%2): %3")
                                   .arg(programPath, program, process->errorString());
        delete process;
        qCDebug(lcInstaller).noquote() << reason;
        throw PlatformError(reason);
    }
    qCDebug(lcInstaller).noquote()
        << "Started" << program << arguments << "as process" << process->processId();

    if (!planned.throughWine || !process->isWatched()) {
        // Nothing stands between a native program and its start; how it
        // ends is its own business, but it is reaped when it does.
        QObject::connect(process, &DetachedProcess::finished, process, &QObject::deleteLater);
        if (watcher)
            QTimer::singleShot(0, &m_starts, [watcher] { watcher(QString()); });
        return;
    }
    QObject::connect(
        process, &DetachedProcess::finished, &m_starts,
        [process, watcher, program, arguments](int code, bool crashed) {
            process->deleteLater();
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
        });
}

QStringList LinuxProcesses::ownFolders()
{
    QStringList folders;
    for (const WinePrefix::DriveEntry &drive : m_prefix.drives()) {
        if (drive.type == Drive::CdRom)
            folders.append(QString(drive.letter) + QStringLiteral(":\\"));
    }
    const QString folder = QCoreApplication::applicationDirPath();
    if (const std::optional<QString> windowsPath = m_prefix.toWindows(folder))
        folders.append(*windowsPath);
    else
        qCDebug(lcInstaller).noquote() << "The launcher's folder" << folder
                                       << "is on no drive of the Wine prefix" << m_prefix.root();
    return folders;
}

} // namespace Installer
