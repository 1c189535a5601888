#pragma once

#include "FileSystem.h"
#include "WinePrefix.h"

namespace Installer {

// The launcher's Windows paths, answered from the folders a Wine prefix maps
// them to.
class WineFileSystem : public FileSystem
{
public:
    explicit WineFileSystem(const WinePrefix &prefix);

    bool FileExists(const QString &path) override;
    bool FolderExists(const QString &path) override;
    std::vector<std::unique_ptr<Drive>> Drives() override;
    // Streams the folder, so a match among the first names answers at once
    // however large the folder. Throws PlatformError when it cannot be read.
    void ForEachFileName(const QString &folder,
                         const std::function<bool(const QString &name)> &visit) override;

private:
    WinePrefix m_prefix;
};

} // namespace Installer
