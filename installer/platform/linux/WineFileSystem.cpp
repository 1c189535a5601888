/*
 * Answers questions about Windows paths by turning each into a Unix path through the Wine prefix
 * and asking the Linux file system. A drive letter is resolved in one of three ways: through the
 * listing kept by Drives(), which takes precedence from the first such call on; else through a map
 * filled letter by letter while a lookup run is open; else afresh for each question. Listing a
 * folder goes through the same mapping, then filters and sorts the names before handing them out.
 */
#include "WineFileSystem.h"

#include "InstallerLog.h"
#include "PlatformError.h"
#include "WineDrive.h"
#include "WindowsNames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installer {

namespace {

// A file as Windows counts it: a link counts as what it leads to, but only
// when that lies on the same drive; a link out of the disc (to a program of
// the system, to /proc/self/exe) is no file of the disc.
bool isFileOfTheDrive(int folder, const QString &folderPath, const dirent &entry,
                      const QString &driveFolder)
{
    // The type from readdir settles most entries without a stat call; a file system that does not
    // report types gives DT_UNKNOWN, and such entries go on to fstatat.
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    // Looks at the entry itself, so a link that was listed as DT_UNKNOWN is still held to the
    // check on where it leads.
    if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(status.st_mode)) {
        const QString real =
            QFileInfo(folderPath + u'/' + QFile::decodeName(entry.d_name)).canonicalFilePath();
        if (real.isEmpty() || !WinePrefix::encloses(driveFolder, real))
            return false;
        // This time the link is followed, so the final test judges its target: a link to a folder
        // is no file.
        if (fstatat(folder, entry.d_name, &status, 0) != 0)
            return false;
    }
    return S_ISREG(status.st_mode);
}

} // namespace

WineFileSystem::WineFileSystem(const WinePrefix &prefix) : m_prefix(prefix) {}

void WineFileSystem::beginLookups()
{
    ++m_lookupRuns;
}

void WineFileSystem::endLookups()
{
    // Runs nest: with two begun, the first end takes the count from 2 to 1 and keeps the map, the
    // second clears it. An end without a begin changes nothing.
    if (m_lookupRuns > 0 && --m_lookupRuns == 0)
        m_resolved.clear();
}

std::optional<QString> WineFileSystem::resolvedInRun(const QString &path)
{
    if (path.size() < 2 || path.at(1) != u':' || !path.at(0).isLetter() ||
        path.at(0).unicode() > 0x7f)
        return std::nullopt;
    const QChar letter = path.at(0).toUpper();
    auto found = m_resolved.find(letter);
    // A letter without a drive is kept too, as an empty optional, so asking again in the run does
    // not repeat the search.
    if (found == m_resolved.end())
        found = m_resolved.emplace(letter, m_prefix.targetOf(letter)).first;
    return found->second;
}

std::optional<QString> WineFileSystem::toUnix(const QString &path)
{
    if (m_listed)
        return m_prefix.toUnix(path, *m_listed);
    if (m_lookupRuns == 0)
        return m_prefix.toUnix(path);
    const std::optional<QString> target = resolvedInRun(path);
    if (!target)
        return std::nullopt;
    // A listing of this one drive is enough, since only the path's own letter is looked up in it;
    // the mapping does not use the type.
    return m_prefix.toUnix(path, {{path.at(0).toUpper(), *target, Drive::Unknown}});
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

// Picks its source in the same order as toUnix(), so that a folder and the drive it is checked
// against come from the same mapping.
std::optional<QString> WineFileSystem::driveFolder(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QChar letter = path.at(0).toUpper();
    if (!m_listed)
        return m_lookupRuns > 0 ? resolvedInRun(path) : m_prefix.targetOf(letter);
    for (const WinePrefix::DriveEntry &drive : *m_listed) {
        if (drive.letter == letter)
            return drive.target;
    }
    return std::nullopt;
}

void WineFileSystem::ForEachFileName(const QString &folder,
                                     const std::function<bool(const QString &name)> &visit)
{
    const std::optional<QString> unixPath = toUnix(folder);
    const std::optional<QString> drive = driveFolder(folder);
    if (!unixPath || !drive) {
        throw PlatformError(
            QStringLiteral("%1 is on no drive of the Wine prefix %2").arg(folder, m_prefix.root()));
    }
    const auto fail = [&](int error) {
        return PlatformError(QStringLiteral("Cannot read the folder %1 (%2): %3")
                                 .arg(folder, *unixPath, qt_error_string(error)));
    };

    const QByteArray encoded = QFile::encodeName(*unixPath);
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(opendir(encoded.constData()), closedir);
    if (!entries)
        throw fail(errno);
    // Without search permission the names can be read but no file reached.
    if (::access(encoded.constData(), X_OK) != 0)
        throw fail(errno);
    // The drive as the kernel sees it, and the folder must lie on it: a
    // link on the disc may lead anywhere.
    const QString driveReally = QFileInfo(*drive).canonicalFilePath();
    // Both sides are canonical because encloses() compares text. A drive folder that does not
    // resolve gives an empty string, which encloses nothing, so that case throws as well.
    const QString folderReally = QFileInfo(*unixPath).canonicalFilePath();
    if (!WinePrefix::encloses(driveReally, folderReally)) {
        throw PlatformError(QStringLiteral("The folder %1 (%2) leads out of its drive's folder %3")
                                .arg(folder, folderReally, *drive));
    }

    QStringList names;
    const int descriptor = dirfd(entries.get());
    for (;;) {
        // readdir returns null both at the end and on an error, and sets errno only for the error;
        // the calls made for the previous entry may have left a value there.
        errno = 0;
        const dirent *entry = readdir(entries.get());
        if (!entry) {
            if (errno != 0)
                throw fail(errno);
            break;
        }
        if (!isFileOfTheDrive(descriptor, folderReally, *entry, driveReally))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (QFile::encodeName(name) != entry->d_name) {
            qCDebug(lcInstaller).noquote()
                << "Passing over a name in" << folder << "that is not UTF-8:" << name;
            continue;
        }
        if (!WindowsNames::isPossible(name)) {
            qCDebug(lcInstaller).noquote()
                << "Passing over a name in" << folder << "that no Windows file has:" << name;
            continue;
        }
        names.append(name);
    }
    // Nothing is handed out until the whole folder has been read, so a read error throws before
    // the first visit.
    std::sort(names.begin(), names.end(), WindowsNames::listsBefore);
    for (const QString &name : std::as_const(names)) {
        if (!visit(name))
            return;
    }
}

} // namespace Installer
