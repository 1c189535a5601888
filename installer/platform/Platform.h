#pragma once

// Every operating-system service the launcher uses, behind small ports. The
// program wires the Linux adapter in; tests wire recording fakes.

#include "FileSystem.h"
#include "MessageBox.h"
#include "Pause.h"
#include "PlatformError.h"
#include "Processes.h"
#include "WebBrowser.h"
#include "WindowsDirectory.h"

namespace Installer {

struct Platform
{
    WindowsDirectory &windowsDirectory;
    FileSystem &fileSystem;
    Processes &processes;
    WebBrowserFactory &browsers;
    MessageBox &messages;
    Pause &pause;
};

} // namespace Installer
