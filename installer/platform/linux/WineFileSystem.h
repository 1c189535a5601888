#pragma once

#include "FileSystem.h"
#include "WinePrefix.h"

#include <map>

namespace Installer {

// The launcher's Windows paths, answered from the folders a Wine prefix maps
// them to.
class WineFileSystem : public FileSystem
{
public:
    explicit WineFileSystem(const WinePrefix &prefix);

    bool FileExists(const QString &path) override;
    bool FolderExists(const QString &path) override;
    // Lists the drives afresh; the paths asked for after it map through this
    // listing, so a search lists the drives (and reads the registry) once.
    std::vector<std::unique_ptr<Drive>> Drives() override;
    // In the order Windows lists a CD or NTFS folder: by name, without
    // regard to case (WindowsNames::listsBefore), so a disc gives the same
    // first file on every Linux file system. Passed over: names that do not
    // decode back to the same file (not UTF-8), names no Windows file could
    // have, and links whose real path leaves the drive's folder. Throws
    // PlatformError when the folder cannot be read, can be listed but not
    // entered, or itself leads out of its drive.
    void ForEachFileName(const QString &folder,
                         const std::function<bool(const QString &name)> &visit) override;
    // Within a run, each drive letter's dosdevices link is followed once.
    void beginLookups() override;
    void endLookups() override;

private:
    std::optional<QString> toUnix(const QString &path);
    std::optional<QString> driveFolder(const QString &path);
    // The folder of the path's drive as this run first resolved it.
    std::optional<QString> resolvedInRun(const QString &path);

    WinePrefix m_prefix;
    std::optional<std::vector<WinePrefix::DriveEntry>> m_listed;
    int m_lookupRuns = 0;
    std::map<QChar, std::optional<QString>> m_resolved; // by upper-case letter, in a run
};

} // namespace Installer
