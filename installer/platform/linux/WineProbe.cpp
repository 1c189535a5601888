/*
 * Runs one small executable per architecture through Wine, one after the other, and keeps each
 * exit status as the answer. startNext takes the first architecture without an answer; conclude
 * stores the outcome, emits probed and calls startNext again, until both slots are filled. A
 * caller that asks too early waits in statusOf, in a nested event loop that probed ends.
 * m_runningIndex names the slot the current probe fills and is -1 when idle.
 */
#include "WineProbe.h"

#include "InstallerLog.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace Installer {

namespace {

// The order must match the indexes statusOf uses for m_answers: I386 is 0, Amd64 is 1.
constexpr std::array kArchitectures{WineProbe::Architecture::I386, WineProbe::Architecture::Amd64};

QString fileNameOf(WineProbe::Architecture architecture)
{
    return architecture == WineProbe::Architecture::I386 ? QStringLiteral("probe-i386.exe")
                                                         : QStringLiteral("probe-amd64.exe");
}

const char *nameOf(WineProbe::Architecture architecture)
{
    return architecture == WineProbe::Architecture::I386 ? "32-bit" : "64-bit";
}

} // namespace

WineProbe::WineProbe(const QString &wine, const QProcessEnvironment &environment, QObject *parent)
    : QObject(parent), m_wine(wine), m_environment(environment)
{
    // Wine's own messages would only go to the launcher's terminal.
    m_environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
}

WineProbe::~WineProbe()
{
    if (m_running) {
        // Disconnected first, as the wait below can emit finished, which would start the next
        // probe during destruction.
        m_running->disconnect(this);
        m_running->kill();
        m_running->waitForFinished(1000);
    }
}

void WineProbe::start()
{
    if (m_runningIndex < 0)
        startNext();
}

void WineProbe::startNext()
{
    m_runningIndex = -1;
    for (std::size_t i = 0; i < kArchitectures.size(); ++i) {
        if (!m_answers[i]) {
            m_runningIndex = int(i);
            break;
        }
    }
    if (m_runningIndex < 0)
        return;
    const Architecture architecture = kArchitectures[std::size_t(m_runningIndex)];

    const QString probe = m_folder.filePath(fileNameOf(architecture));
    if (!m_folder.isValid() ||
        !QFile::copy(QStringLiteral(":/zunel/wine-probes/") + fileNameOf(architecture), probe)) {
        qCWarning(lcInstaller) << "Cannot write the Wine probe to" << probe;
        // No process exists yet, so this records the failure and moves on before start() returns.
        conclude(0);
        return;
    }
    m_running = new QProcess(this);
    m_running->setProcessEnvironment(m_environment);
    m_running->setWorkingDirectory(m_folder.path());
    m_running->setStandardInputFile(QProcess::nullDevice());
    m_running->setStandardOutputFile(QProcess::nullDevice());
    m_running->setStandardErrorFile(QProcess::nullDevice());
    connect(m_running, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                conclude(status == QProcess::NormalExit ? exitCode : 0);
            });
    connect(m_running, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished; concluding here too would end
        // the probe twice.
        if (error == QProcess::FailedToStart)
            conclude(0);
    });
    auto *timeout = new QTimer(m_running);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, this, [this] {
        qCWarning(lcInstaller) << "The Wine probe did not end in time";
        conclude(0);
    });
    timeout->start(kTimeoutMs);
    qCDebug(lcInstaller) << "Probing" << nameOf(architecture) << "programs with" << m_wine;
    m_running->start(m_wine, {probe});
}

void WineProbe::conclude(int status)
{
    const std::size_t index = std::size_t(m_runningIndex);
    if (m_running) {
        m_running->disconnect(this);
        if (m_running->state() != QProcess::NotRunning) {
            m_running->kill();
            m_running->waitForFinished(1000);
        }
        // Deleted later because conclude may be running inside a signal of this process or of its
        // child timer.
        m_running->deleteLater();
        m_running = nullptr;
    }
    // Status 74 is stored and makes runs and runs16Bit true, 73 only runs; a status of 1 is stored
    // as 0.
    const bool runs = status == kProbeExitCode || status == kProbe16BitExitCode;
    m_answers[index] = runs ? status : 0;
    qCDebug(lcInstaller) << "Wine" << (runs ? "runs" : "does not run")
                         << nameOf(kArchitectures[index]) << "programs"
                         << (status == kProbe16BitExitCode ? "and 16-bit ones" : "");
    Q_EMIT probed(kArchitectures[index], runs);
    startNext();
}

int WineProbe::statusOf(Architecture architecture)
{
    const std::size_t index = architecture == Architecture::I386 ? 0 : 1;
    if (!m_answers[index]) {
        QEventLoop loop;
        connect(this, &WineProbe::probed, &loop, [&] {
            // The other architecture's probe may end first, and its signal must not end the wait.
            if (m_answers[index])
                loop.quit();
        });
        start();
        // When the probe could not be written, start() has already stored the answer and emitted
        // probed; entering the loop then would wait for a signal that is past.
        if (!m_answers[index])
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return *m_answers[index];
}

bool WineProbe::runs(Architecture architecture)
{
    return statusOf(architecture) != 0;
}

bool WineProbe::runs16Bit()
{
    return statusOf(Architecture::I386) == kProbe16BitExitCode;
}

} // namespace Installer
