#pragma once

#include "DosBoxStarter.h"
#include "Processes.h"
#include "WinePrefix.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace Installer {

class WineProbe;

// Starts the programs of the prefix's drives: Windows programs through
// `wine start`, DOS programs in DOSBox, native ones directly.
class LinuxProcesses : public Processes
{
public:
    // `searchPath` lists the folders `wine` and `dosbox` are looked for in,
    // in order.
    explicit LinuxProcesses(const WinePrefix &prefix,
                            const QStringList &searchPath = systemSearchPath());
    ~LinuxProcesses() override;

    static QStringList systemSearchPath();

    // Probes Wine in the background, on a prefix Wine has set up.
    void prepare() override;
    std::shared_ptr<const Plan> plan(const QString &programPath) override;
    void start(const Plan &plan, WindowStyle style, StartWatcher watcher) override;
    // The launcher is installed on the system, not on the maker's disc: the
    // root of every CD-ROM drive comes first, in drive order, then the
    // launcher's own folder when a drive of the prefix holds it.
    QStringList ownFolders() override;

private:
    struct LinuxPlan : Plan
    {
        QString unixPath;
        bool throughWine = false;
        QString dosBox; // the DOSBox a DOS program starts in
        std::optional<DosBoxStarter> dos;
        QString reason;
    };
    LinuxPlan makePlan(const QString &programPath);
    std::optional<DosBoxStarter> dosBoxStarter(const QString &programPath, const QString &unixPath,
                                               QString *reason) const;
    QString findProgram(const QString &name) const;
    const QString &wine();
    QProcessEnvironment wineEnvironment() const;
    // Whether Wine has made the prefix its own: its registry is there, and
    // the stamp Wine leaves once it has set a prefix up. Without that stamp
    // any Wine start, a probe too, sets the prefix up first, with a window
    // of its own and files written into it.
    bool isSetUpByWine() const;
    WineProbe &probe();

    WinePrefix m_prefix;
    QStringList m_searchPath;
    std::optional<QString> m_wine;
    std::unique_ptr<WineProbe> m_probe;
    QObject m_starts; // parent of the starts still being watched
};

} // namespace Installer
