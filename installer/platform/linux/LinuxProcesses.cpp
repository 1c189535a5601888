#include "LinuxProcesses.h"

#include "InstallerLog.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace Installer {

namespace {

[[noreturn]] void fail(const QString &reason)
{
    qCDebug(lcInstaller).noquote() << reason;
    throw PlatformError(reason);
}

// A PE image: an "MZ" header whose e_lfanew leads to "PE\0\0". Plain DOS
// programs and anything else with "MZ" in front are not Wine's to start.
bool isWindowsProgram(const QString &unixPath)
{
    QFile file(unixPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(64);
    if (header.size() < 64 || !header.startsWith("MZ"))
        return false;
    const quint32 newHeader = qFromLittleEndian<quint32>(header.constData() + 0x3C);
    return file.seek(newHeader) && file.read(4) == QByteArray("PE\0\0", 4);
}

} // namespace

LinuxProcesses::LinuxProcesses(const WinePrefix &prefix, const QStringList &searchPath)
    : m_prefix(prefix), m_searchPath(searchPath)
{}

QStringList LinuxProcesses::systemSearchPath()
{
    return qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
}

void LinuxProcesses::start(const QString &programPath, WindowStyle style)
{
    const std::optional<QString> unixPath = m_prefix.toUnix(programPath);
    if (!unixPath) {
        fail(QStringLiteral("Cannot start %1: it is on no drive of the Wine prefix %2")
                 .arg(programPath, m_prefix.root()));
    }
    const QFileInfo program(*unixPath);
    if (!program.isFile())
        fail(QStringLiteral("Cannot start %1: there is no file %2").arg(programPath, *unixPath));

    QProcess process;
    process.setWorkingDirectory(program.absolutePath());
    // Detached programs must not write into the launcher's terminal or read it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    if (isWindowsProgram(*unixPath)) {
        const QString wine =
            m_searchPath.isEmpty()
                ? QString()
                : QStandardPaths::findExecutable(QStringLiteral("wine"), m_searchPath);
        if (wine.isEmpty()) {
            fail(
                QStringLiteral("Cannot start %1: it is a Windows program and wine is not installed "
                               "(not found in %2)")
                    .arg(programPath, m_searchPath.join(u':')));
        }
        QStringList arguments{QStringLiteral("start")};
        if (style == WindowStyle::MinimizedWithFocus)
            arguments << QStringLiteral("/min");
        // /unix takes the next argument as the file, so it comes last.
        arguments << QStringLiteral("/unix") << *unixPath;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), m_prefix.root());
        process.setProcessEnvironment(environment);
        process.setProgram(wine);
        process.setArguments(arguments);
    } else {
        if (!program.isExecutable()) {
            fail(QStringLiteral("Cannot start %1: %2 is neither a Windows program nor executable")
                     .arg(programPath, *unixPath));
        }
        process.setProgram(*unixPath);
    }

    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        fail(QStringLiteral("Cannot start %1 (%2): %3")
                 .arg(programPath, process.program(), process.errorString()));
    }
    qCDebug(lcInstaller).noquote()
        << "Started" << process.program() << process.arguments() << "as process" << pid;
}

QString LinuxProcesses::ownFolder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const std::optional<QString> windowsPath = m_prefix.toWindows(folder);
    if (!windowsPath) {
        fail(QStringLiteral("The launcher's folder %1 is on no drive of the Wine prefix %2")
                 .arg(folder, m_prefix.root()));
    }
    return *windowsPath;
}

} // namespace Installer
