#pragma once

#include "Processes.h"
#include "WinePrefix.h"

#include <QStringList>

namespace Installer {

// Starts the programs of the prefix's drives: Windows programs through
// `wine start`, native ones directly.
class LinuxProcesses : public Processes
{
public:
    // `searchPath` lists the folders `wine` is looked for in, in order.
    explicit LinuxProcesses(const WinePrefix &prefix,
                            const QStringList &searchPath = systemSearchPath());

    static QStringList systemSearchPath();

    void start(const QString &programPath, WindowStyle style) override;
    // Throws PlatformError when no drive of the prefix holds the folder.
    QString ownFolder() override;

private:
    WinePrefix m_prefix;
    QStringList m_searchPath;
};

} // namespace Installer
