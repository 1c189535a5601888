#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
        Missing,             // no such file
        NotAProgram,         // nothing this machine knows how to run
        WineMissing,         // a Windows program, and Wine is not installed
        WineCannotRunIt,     // Wine is there but runs no program of this kind
        Needs32BitWine,      // a 32- or 16-bit Windows program; Wine runs 64-bit ones only
        Needs16BitWine,      // a 16-bit Windows program; Wine runs 32-bit ones in WoW64 mode
        NeedsDosBox,         // a DOS program, and DOSBox is not installed
        DosBoxCannotReachIt, // a DOS program whose path DOS cannot name
    };

    // How a start ended once whatever starts the program (Wine's `start`)
    // has done its part: `refusal` is empty when the program started.
    using StartWatcher = std::function<void(const QString &refusal)>;

    // How a program would start, found out once and handed to start() as
    // it is. The adapter that made it keeps its own details in it.
    class Plan
    {
    public:
        virtual ~Plan() = default;
        QString programPath;
        Readiness readiness = Readiness::Missing;
    };

    virtual ~Processes() = default;
    // Finds out in the background what this machine can run, so that
    // plan() answers at once later. Calling it again does nothing.
    virtual void prepare() = 0;
    // Whether and how start() can run the program at a Windows path, asked
    // before the user is made to wait for it. Waits for what prepare() has
    // not found out yet.
    virtual std::shared_ptr<const Plan> plan(const QString &programPath) = 0;
    // Starts a plan this made, detached, with no command-line parsing:
    // spaces and quotes in the path are part of the path. Throws
    // PlatformError when it cannot, a plan that is not Ready among them.
    // `watcher`, when given, hears later, from the event loop, whether the
    // start went through; the started program never depends on the
    // launcher staying open.
    virtual void start(const Plan &plan, WindowStyle style, StartWatcher watcher) = 0;
    // The folders that count as the launcher's own, where the maker keeps
    // the components installer, as Windows paths ("C:\Zunel" or, at a
    // drive's root, "D:\"), most likely first.
    virtual QStringList ownFolders() = 0;
};

} // namespace Installer
