/*
 * Starts a program in its own session and reports its end through the Qt event loop. A successful
 * spawn yields a process descriptor, a socket notifier watches it, and its activation leads to
 * reap(), which collects the exit status and emits finished. Failures are returned as false with
 * the reason kept in m_error.
 */
#include "DetachedProcess.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Installer {

namespace {

// Owns the C strings posix_spawn takes.
class CStrings
{
public:
    explicit CStrings(const QStringList &texts)
    {
        for (const QString &text : texts)
            m_bytes.push_back(QFile::encodeName(text));
        // Pointers are taken in a second pass, once m_bytes has stopped growing; the closing null
        // marks the end of the array for posix_spawn.
        for (QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    char *const *data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

DetachedProcess::DetachedProcess(QObject *parent) : QObject(parent) {}

DetachedProcess::~DetachedProcess()
{
    // Closing the descriptor ends only the watching; the program runs on.
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

bool DetachedProcess::start(const QString &program, const QStringList &arguments,
                            const QProcessEnvironment &environment, const QString &workingFolder)
{
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment.toStringList());
    const QByteArray folder = QFile::encodeName(workingFolder);
    const QByteArray executable = QFile::encodeName(program);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null",
                                         stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // Its own session: the terminal's Ctrl+C and hang-up stay with the launcher.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // posix_spawn does not search PATH, and it returns the error number instead of setting errno.
    const int failure =
        posix_spawn(&pid, executable.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) {
        m_error = systemError(failure);
        return false;
    }
    m_pid = pid;

    m_pidFd = pidfd_open(pid, 0);
    // Still a success for the caller, though m_error is filled and finished will never be emitted.
    if (m_pidFd < 0) {
        // Too old a kernel to watch it: the program runs, unheard.
        m_error = systemError(errno);
        return true;
    }
    // A process descriptor becomes readable when its process ends.
    m_exitNotifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
    connect(m_exitNotifier, &QSocketNotifier::activated, this, &DetachedProcess::reap);
    return true;
}

void DetachedProcess::reap()
{
    // The descriptor stays readable after the exit, so an enabled notifier would keep firing.
    m_exitNotifier->setEnabled(false);
    int status = 0;
    pid_t reaped = 0;
    do {
        // WNOHANG keeps the event loop from blocking, and a call interrupted by a signal is
        // repeated.
        reaped = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped != pid_t(m_pid))
        return;
    // A program killed by SIGKILL emits (9, true); one that exits with code 3 emits (3, false).
    if (WIFSIGNALED(status))
        Q_EMIT finished(WTERMSIG(status), true);
    else
        Q_EMIT finished(WEXITSTATUS(status), false);
}

} // namespace Installer
