#pragma once

#include "DesktopWebBrowserFactory.h"
#include "EventLoopPause.h"
#include "LinuxProcesses.h"
#include "Platform.h"
#include "QtMessageBox.h"
#include "WineFileSystem.h"
#include "WinePrefix.h"
#include "WineWindowsDirectory.h"

namespace Installer {

// Every port of the launcher on Linux, all seeing the same Wine prefix.
class LinuxPlatform
{
public:
    explicit LinuxPlatform(const WinePrefix &prefix);
    Q_DISABLE_COPY_MOVE(LinuxPlatform)

    // References into this object: it has to outlive the returned struct.
    Platform platform();
    const WinePrefix &prefix() const { return m_prefix; }

private:
    WinePrefix m_prefix;
    WineWindowsDirectory m_windowsDirectory;
    WineFileSystem m_fileSystem;
    LinuxProcesses m_processes;
    DesktopWebBrowserFactory m_browsers;
    QtMessageBox m_messages;
    EventLoopPause m_pause;
};

} // namespace Installer
