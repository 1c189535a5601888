#pragma once

// A program started in a session of its own, so that it outlives the
// launcher and no signal meant for the launcher's terminal reaches it,
// while the launcher still hears how it ended. QProcess cannot do both: a
// QProcess ends its program when destroyed, and startDetached() keeps no
// way to learn the exit status.

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QSocketNotifier;

namespace Installer {

class DetachedProcess : public QObject
{
    Q_OBJECT

public:
    explicit DetachedProcess(QObject *parent = nullptr);
    // Leaves a program still running alone; it is reaped by the system.
    ~DetachedProcess() override;

    // Standard input and output go to the null device. False, with
    // errorString(), when the program could not be started at all.
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment, const QString &workingFolder);
    qint64 processId() const { return m_pid; }
    // False when the kernel gave no handle to hear the program end by.
    bool isWatched() const { return m_pidFd >= 0; }
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // `exitCode` is the program's status, or the number of the signal that
    // ended it when `crashed`.
    void finished(int exitCode, bool crashed);

private:
    void reap();

    qint64 m_pid = 0;
    int m_pidFd = -1;
    QSocketNotifier *m_exitNotifier = nullptr;
    QString m_error;
};

} // namespace Installer
