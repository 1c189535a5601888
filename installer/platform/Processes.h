#pragma once

#include <QString>

namespace Installer {

// Starting programs without waiting for them, and the launcher's own folder.
class Processes
{
public:
    enum class WindowStyle
    {
        NormalWithFocus,
        MinimizedWithFocus
    };

    virtual ~Processes() = default;
    // Starts the program at a Windows path, detached, with no command-line
    // parsing: spaces and quotes in the path are part of the path.
    virtual void start(const QString &programPath, WindowStyle style) = 0;
    // The folder of the running launcher as a Windows path ("C:\Zunel" or,
    // at a drive's root, "D:\").
    virtual QString ownFolder() = 0;
};

} // namespace Installer
