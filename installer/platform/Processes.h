#pragma once

#include <QString>
#include <QStringList>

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

    // What stands between a program file and its start.
    enum class Readiness
    {
        Ready,
        Missing,     // no such file
        WineMissing, // a Windows or DOS program, and Wine is not installed
        NotAProgram  // nothing the system knows how to run
    };

    virtual ~Processes() = default;
    // Starts the program at a Windows path, detached, with no command-line
    // parsing: spaces and quotes in the path are part of the path. Throws
    // PlatformError when it cannot.
    virtual void start(const QString &programPath, WindowStyle style) = 0;
    // Whether start() could run the program, asked before the user is made
    // to wait for it.
    virtual Readiness readiness(const QString &programPath) = 0;
    // The folders that count as the launcher's own, where the maker keeps
    // the components installer, as Windows paths ("C:\Zunel" or, at a
    // drive's root, "D:\"), most likely first.
    virtual QStringList ownFolders() = 0;
};

} // namespace Installer
