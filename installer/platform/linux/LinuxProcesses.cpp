#include "LinuxProcesses.h"

#include "FileSystem.h"
#include "InstallerLog.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Installer {

namespace {

// Every program of the MZ family (PE, NE, plain DOS) is Wine's to start:
// Wine runs Windows programs itself and hands DOS programs to DOSBox.
bool isMzExecutable(const QString &unixPath)
{
    QFile file(unixPath);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

} // namespace

LinuxProcesses::LinuxProcesses(const WinePrefix &prefix, const QStringList &searchPath)
    : m_prefix(prefix), m_searchPath(searchPath)
{}

QStringList LinuxProcesses::systemSearchPath()
{
    return qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
}

LinuxProcesses::Plan LinuxProcesses::plan(const QString &programPath) const
{
    Plan plan;
    const std::optional<QString> unixPath = m_prefix.toUnix(programPath);
    if (!unixPath) {
        plan.reason = QStringLiteral("Cannot start %1: it is on no drive of the Wine prefix %2")
                          .arg(programPath, m_prefix.root());
        return plan;
    }
    plan.unixPath = *unixPath;
    const QFileInfo program(*unixPath);
    if (!program.isFile()) {
        plan.reason =
            QStringLiteral("Cannot start %1: there is no file %2").arg(programPath, *unixPath);
        return plan;
    }
    if (isMzExecutable(*unixPath)) {
        plan.wine = m_searchPath.isEmpty()
                        ? QString()
                        : QStandardPaths::findExecutable(QStringLiteral("wine"), m_searchPath);
        if (plan.wine.isEmpty()) {
            plan.readiness = Readiness::WineMissing;
            plan.reason =
                QStringLiteral("Cannot start %1: it is a Windows program and wine is not installed "
                               "(not found in %2)")
                    .arg(programPath, m_searchPath.join(u':'));
            return plan;
        }
    } else if (!program.isExecutable()) {
        plan.readiness = Readiness::NotAProgram;
        plan.reason =
            QStringLiteral("Cannot start %1: %2 is neither a Windows program nor executable")
                .arg(programPath, *unixPath);
        return plan;
    }
    plan.readiness = Readiness::Ready;
    return plan;
}

Processes::Readiness LinuxProcesses::readiness(const QString &programPath)
{
    const Plan planned = plan(programPath);
    if (planned.readiness != Readiness::Ready)
        qCDebug(lcInstaller).noquote() << planned.reason;
    return planned.readiness;
}

void LinuxProcesses::start(const QString &programPath, WindowStyle style)
{
    const Plan planned = plan(programPath);
    if (planned.readiness != Readiness::Ready) {
        qCDebug(lcInstaller).noquote() << planned.reason;
        throw PlatformError(planned.reason);
    }

    QProcess process;
    process.setWorkingDirectory(QFileInfo(planned.unixPath).absolutePath());
    // Detached programs must not write into the launcher's terminal or read it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    if (!planned.wine.isEmpty()) {
        QStringList arguments{QStringLiteral("start")};
        if (style == WindowStyle::MinimizedWithFocus)
            arguments << QStringLiteral("/min");
        // /unix takes the next argument as the file, so it comes last.
        arguments << QStringLiteral("/unix") << planned.unixPath;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), m_prefix.root());
        process.setProcessEnvironment(environment);
        process.setProgram(planned.wine);
        process.setArguments(arguments);
    } else {
        process.setProgram(planned.unixPath);
    }

    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        const QString reason = QStringLiteral("Cannot start %1 (%2): %3")
                                   .arg(programPath, process.program(), process.errorString());
        qCDebug(lcInstaller).noquote() << reason;
        throw PlatformError(reason);
    }
    qCDebug(lcInstaller).noquote()
        << "Started" << process.program() << process.arguments() << "as process" << pid;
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
