#pragma once

// The file-system object the launcher thinks through: Windows paths
// ("D:\Programas\Oru\WinOru"), drives with their type and readiness, and a
// folder's file names in listing order. Every call may throw
// PlatformError (or any std::exception) when the query fails.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Installer {

class Drive
{
public:
    enum Type : qint32
    {
        Unknown = 0,
        Removable = 1,
        Fixed = 2,
        Network = 3,
        CdRom = 4,
        RamDisk = 5
    };

    virtual ~Drive() = default;
    virtual qint32 DriveType() const = 0;
    // A disc (or medium) is in the drive and can be read.
    virtual bool IsReady() const = 0;
    // The drive letter and a colon, such as "D:".
    virtual QString Path() const = 0;
};

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    virtual bool FileExists(const QString &path) = 0;
    virtual bool FolderExists(const QString &path) = 0;
    // In the drives collection's own order (by drive letter).
    virtual std::vector<std::unique_ptr<Drive>> Drives() = 0;
    // Calls `visit` with each file name (no folder) of the folder, in the
    // order the file system lists them (a CD or NTFS folder: by name), until
    // `visit` returns false. Only files a Windows program could open by that
    // name on that drive are listed.
    virtual void ForEachFileName(const QString &folder,
                                 const std::function<bool(const QString &name)> &visit) = 0;

    // A run of lookups made in a row, such as the component check's eight
    // tests: until it ends, the file system may take each drive's folder
    // as it resolved it first, so a run resolves each drive once. Runs may
    // nest; what is asked outside any run resolves its drive afresh.
    virtual void beginLookups() = 0;
    virtual void endLookups() = 0;

    class LookupRun
    {
    public:
        explicit LookupRun(FileSystem &fileSystem) : m_fileSystem(fileSystem)
        {
            m_fileSystem.beginLookups();
        }
        ~LookupRun() { m_fileSystem.endLookups(); }
        LookupRun(const LookupRun &) = delete;
        LookupRun &operator=(const LookupRun &) = delete;

    private:
        FileSystem &m_fileSystem;
    };
};

} // namespace Installer
