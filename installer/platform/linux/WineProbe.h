#pragma once

// Finds out which programs this machine's Wine can run by running a tiny
// windowless program of each architecture through it, once per run, in
// the background. Judging by what Wine does, not by where one distribution
// puts its files, holds on every distribution and catches a Wine that is
// installed but cannot run (a kernel without 32-bit support, say). The
// 32-bit probe also loads Wine's 16-bit kernel, which starts only where
// Wine runs 16-bit programs: a classic 32-bit Wine, not a WoW64 one.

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
    // Whether the 32-bit probe could load Wine's 16-bit kernel too; waits
    // like runs().
    bool runs16Bit();

    // The status a probe ends with when Wine ran it, and the 32-bit one's
    // when Wine's 16-bit kernel started in it as well.
    static constexpr int kProbeExitCode = 73;
    static constexpr int kProbe16BitExitCode = 74;
    // A probe that takes longer counts as failed: Wine needs less to run an
    // empty program, even while it updates an old prefix first.
    static constexpr int kTimeoutMs = 60'000;

Q_SIGNALS:
    void probed(Installer::WineProbe::Architecture architecture, bool runs);

private:
    void startNext();
    void conclude(int status);
    // The status the architecture's probe ended with, or 0 when it failed.
    int statusOf(Architecture architecture);

    QString m_wine;
    QProcessEnvironment m_environment;
    QTemporaryDir m_folder;
    std::array<std::optional<int>, 2> m_answers;
    QProcess *m_running = nullptr;
    int m_runningIndex = -1;
};

} // namespace Installer
