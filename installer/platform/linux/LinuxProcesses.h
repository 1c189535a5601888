#pragma once

#include "Processes.h"
#include "WinePrefix.h"

#include <QStringList>

namespace Installer {

// Starts the programs of the prefix's drives: Windows and DOS programs
// through `wine start`, native ones directly.
class LinuxProcesses : public Processes
{
public:
    // `searchPath` lists the folders `wine` is looked for in, in order.
    explicit LinuxProcesses(const WinePrefix &prefix,
                            const QStringList &searchPath = systemSearchPath());

    static QStringList systemSearchPath();

    void start(const QString &programPath, WindowStyle style) override;
    Readiness readiness(const QString &programPath) override;
    // The launcher is installed on the system, not on the maker's disc: the
    // root of every CD-ROM drive comes first, in drive order, then the
    // launcher's own folder when a drive of the prefix holds it.
    QStringList ownFolders() override;

private:
    struct Plan
    {
        Readiness readiness = Readiness::Missing;
        QString unixPath;
        QString wine; // set when the program runs through Wine
        QString reason;
    };
    Plan plan(const QString &programPath) const;

    WinePrefix m_prefix;
    QStringList m_searchPath;
};

} // namespace Installer
