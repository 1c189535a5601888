#pragma once

// Finds out which programs this machine's Wine can run by running a tiny
// windowless program of each architecture through it, once per run, in
// the background. Judging by what Wine does, not by where one distribution
// puts its files, holds on every distribution and catches a Wine that is
// installed but cannot run (a kernel without 32-bit support, say).

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <optional>

class QProcess;

namespace Installer {

class WineProbe : public QObject
{
    Q_OBJECT

public:
    enum class Architecture
    {
        I386,
        Amd64
    };

    // `wine` is the program the launcher starts Windows programs with;
    // `environment` is the one they get (the prefix in WINEPREFIX).
    WineProbe(const QString &wine, const QProcessEnvironment &environment,
              QObject *parent = nullptr);
    ~WineProbe() override;

    // Starts the probes, one after the other, without waiting for them.
    void start();
    // Whether Wine ran the architecture's probe; waits, with the event loop
    // running, for a probe that has not ended yet.
    bool runs(Architecture architecture);

    // The status a probe ends with when Wine ran it.
    static constexpr int kProbeExitCode = 73;
    // A probe that takes longer counts as failed: Wine needs less to run an
    // empty program, even while it updates an old prefix first.
    static constexpr int kTimeoutMs = 60'000;

Q_SIGNALS:
    void probed(Installer::WineProbe::Architecture architecture, bool runs);

private:
    void startNext();
    void conclude(bool runs);

    QString m_wine;
    QProcessEnvironment m_environment;
    QTemporaryDir m_folder;
    std::array<std::optional<bool>, 2> m_answers;
    QProcess *m_running = nullptr;
    int m_runningIndex = -1;
};

} // namespace Installer
