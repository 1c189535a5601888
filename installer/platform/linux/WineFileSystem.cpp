/*
 * Answers questions about Windows paths by mapping each to a Unix path and asking the system about
 * that. Drives() stores its listing, and the other methods map through it until the next call
 * replaces it; before the first call the prefix maps by itself. A path on no drive means "does not
 * exist" to the two checks but is an error when listing a folder.
 */
#include "WineFileSystem.h"

#include "InstallerLog.h"
#include "PlatformError.h"
#include "WineDrive.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installer {

namespace {

// Files as Windows counts them: links count as what they lead to.
bool isFile(int folder, const dirent &entry)
{
    // The entry's type usually settles it without a further system call; links, and file systems
    // that report no type, need the fstatat() below.
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    // The zero flags make fstatat() follow links, so a dangling link fails and is no file.
    return fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

WineFileSystem::WineFileSystem(const WinePrefix &prefix) : m_prefix(prefix) {}

std::optional<QString> WineFileSystem::toUnix(const QString &path) const
{
    return m_listed ? m_prefix.toUnix(path, *m_listed) : m_prefix.toUnix(path);
}

bool WineFileSystem::FileExists(const QString &path)
{
    const std::optional<QString> unixPath = toUnix(path);
    return unixPath && QFileInfo(*unixPath).isFile();
}

bool WineFileSystem::FolderExists(const QString &path)
{
    const std::optional<QString> unixPath = toUnix(path);
    return unixPath && QFileInfo(*unixPath).isDir();
}

std::vector<std::unique_ptr<Drive>> WineFileSystem::Drives()
{
    m_listed = m_prefix.drives();
    std::vector<std::unique_ptr<Drive>> drives;
    for (const WinePrefix::DriveEntry &drive : *m_listed)
        drives.push_back(std::make_unique<WineDrive>(drive.letter, drive.type, drive.target));
    return drives;
}

void WineFileSystem::ForEachFileName(const QString &folder,
                                     const std::function<bool(const QString &name)> &visit)
{
    const std::optional<QString> unixPath = toUnix(folder);
    if (!unixPath) {
        throw PlatformError(
            QStringLiteral("%1 is on no drive of the Wine prefix %2").arg(folder, m_prefix.root()));
    }
    // Takes the error as an argument so that errno is read before building the message can change
    // it.
    const auto fail = [&](int error) {
        return PlatformError(QStringLiteral("Cannot read the folder %1 (%2): %3")
                                 .arg(folder, *unixPath, qt_error_string(error)));
    };

    const QByteArray encoded = QFile::encodeName(*unixPath);
    // Closes the folder on every way out, including a throw from `visit`.
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(opendir(encoded.constData()), closedir);
    if (!entries)
        throw fail(errno);
    // Without search permission the names can be read but no file reached.
    if (::access(encoded.constData(), X_OK) != 0)
        throw fail(errno);
    const int descriptor = dirfd(entries.get());
    for (;;) {
        // readdir() returns null both at the end and on failure, and errno alone tells them apart.
        // It is cleared each round because fstatat() or `visit` may have set it.
        errno = 0;
        const dirent *entry = readdir(entries.get());
        if (!entry) {
            if (errno != 0)
                throw fail(errno);
            return;
        }
        if (!isFile(descriptor, *entry))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        // A path built from such a name would encode to other bytes and miss the file.
        if (QFile::encodeName(name) != entry->d_name) {
            qCDebug(lcInstaller).noquote()
                << "Passing over a name in" << folder << "that is not UTF-8:" << name;
            continue;
        }
        if (!visit(name))
            return;
    }
}

} // namespace Installer
