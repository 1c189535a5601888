#include "WinePrefix.h"

#include "FileSystem.h"
#include "InstallerLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installer {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The root folder already ends in a slash, so "/" and "home" give "/home" and not "//home", which
// would spoil later prefix comparisons.
QString joined(const QString &folder, const QString &name)
{
    return folder == u'/' ? folder + name : folder + u'/' + name;
}

// An entry of the folder, even a link that leads nowhere.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool holds(const QString &folder, const QString &path)
{
    return WinePrefix::encloses(folder, path);
}

// Where a dosdevices link leads: canonical when it resolves, so it compares
// with the folders the kernel reports, else the dangling link's own target.
QString linkTarget(const QString &linkPath)
{
    const QFileInfo link(linkPath);
    // Empty when the link leads nowhere, which is what selects the fallback below.
    const QString canonical = link.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return link.isSymLink() ? QDir::cleanPath(link.symLinkTarget()) : link.absoluteFilePath();
}

// A field of a mountinfo line, with the octal escapes (\040 for a space)
// the kernel writes for blanks and backslashes turned back.
QByteArray unescaped(QByteArrayView field)
{
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field.at(at) >= '0' && field.at(at) <= '7';
        };
        if (field.at(i) == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            text.append(char(((field.at(i + 1) - '0') << 6) | ((field.at(i + 2) - '0') << 3) |
                             (field.at(i + 3) - '0')));
            i += 3;
        } else {
            text.append(field.at(i));
        }
    }
    return text;
}

// The volume a path lies on: the one mounted deepest above it.
const WinePrefix::Volume *volumeOf(const QString &path, const QList<WinePrefix::Volume> &volumes)
{
    // With "/" and "/media/disc" mounted, "/media/disc/setup" matches both and the longer root
    // wins, 11 characters against 1. The result points into the caller's list, so that list must
    // outlive it; null means no volume holds the path.
    const WinePrefix::Volume *found = nullptr;
    for (const WinePrefix::Volume &volume : volumes) {
        if (holds(volume.rootPath, path) &&
            (!found || volume.rootPath.size() > found->rootPath.size()))
            found = &volume;
    }
    return found;
}

// A word outside the table gives nothing, not Unknown, so the caller can still judge the drive by
// its mount or folder.
std::optional<qint32> typeNamed(const QString &name)
{
    static const QHash<QString, qint32> types{
        {QStringLiteral("cdrom"), Drive::CdRom},     {QStringLiteral("hd"), Drive::Fixed},
        {QStringLiteral("network"), Drive::Network}, {QStringLiteral("floppy"), Drive::Removable},
        {QStringLiteral("ramdisk"), Drive::RamDisk},
    };
    const auto found = types.constFind(name.toLower());
    if (found == types.constEnd())
        return std::nullopt;
    return *found;
}

// The drive types set in winecfg, kept by Wine in system.reg as
// [Software\\Wine\\Drives] "d:"="cdrom". Only a regular file is read, without
// blocking (a FIFO or a device would hang the window) and up to a size no
// real registry reaches.
QHash<QChar, qint32> registryDriveTypes(const QString &root)
{
    QHash<QChar, qint32> types;
    const QString path = root + QStringLiteral("/system.reg");
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return types;
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it on every return below; until
    // then it has to be closed by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return types;
    }
    struct stat status;
    // Asked of the open descriptor, not of the path, so the answer is about the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        qCDebug(lcInstaller).noquote() << "Not reading" << path << "(not a regular file)";
        return types;
    }
    if (status.st_size > WinePrefix::kRegistryLimit) {
        qCDebug(lcInstaller).noquote() << "Not reading" << path << "(" << status.st_size
                                       << "bytes, more than a registry holds)";
        return types;
    }
    static const QRegularExpression value(QStringLiteral(R"re(^"([A-Za-z]):"="([^"]*)"$)re"));
    const QString section = QStringLiteral(R"(Software\\Wine\\Drives)");
    // One read, in proportion to the file: a real registry is a few
    // megabytes of tens of thousands of short lines.
    const QByteArray contents = file.read(WinePrefix::kRegistryLimit);
    bool inSection = false;
    // Walks the lines by offset without splitting the whole file into a list. A last line without
    // a newline ends at the end of the contents.
    for (qsizetype start = 0; start < contents.size();) {
        qsizetype end = contents.indexOf('\n', start);
        if (end < 0)
            end = contents.size();
        const QByteArrayView raw = QByteArrayView(contents).sliced(start, end - start).trimmed();
        // Moved on before any `continue`, or a skipped line would be read for ever.
        start = end + 1;
        if (raw.startsWith('[')) {
            // The next header ends the section, so a "d:" value under a subkey such as
            // Drives\\Other is not taken for a drive type.
            if (inSection)
                break;
            const QString line = QString::fromUtf8(raw);
            const qsizetype close = line.indexOf(u']');
            // A header carries a number after its bracket, as in "[Software\\Wine\\Drives]
            // 1700000000", so only the text between the brackets is compared. The backslashes are
            // doubled in the registry file itself, and the raw string above keeps them so.
            inSection =
                close > 0 &&
                QStringView(line).mid(1, close - 1).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const QRegularExpressionMatch match = value.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            continue;
        // Keys are upper case to match Letter::letter. If a letter is listed twice, the later
        // recognised type replaces the earlier one.
        if (const std::optional<qint32> type = typeNamed(match.captured(2)))
            types.insert(match.captured(1).at(0).toUpper(), *type);
    }
    return types;
}

// Calls `visit` with each entry's name of the folder, as bytes, until it
// returns false; streams, so a folder of any size costs no memory.
void forEachEntry(const QString &folder, const std::function<bool(const char *name)> &visit)
{
    // The unique_ptr closes the folder also when `visit` stops early, and does not call closedir
    // for a folder that could not be opened.
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(
        opendir(QFile::encodeName(folder).constData()), closedir);
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries.get())) {
        if (!visit(entry->d_name))
            return;
    }
}

// A name as Qt holds it, when it decodes back to the very same bytes.
std::optional<QString> faithfulName(const char *raw)
{
    // Bytes that are not valid in the file name encoding are replaced when decoded, so encoding
    // them again gives a different name. Such a name could not be used to open the entry.
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
    return name;
}

// The folder's entry named like `name` but for case; the smallest name when
// several are, so the answer does not depend on the listing order.
std::optional<QString> nameWithoutCase(const QString &folder, const QString &name)
{
    // Visits the whole folder, since a smaller match may come later. With "Setup.exe" and
    // "SETUP.EXE" both present, a search for "setup.exe" gives "SETUP.EXE", because 'E' sorts
    // before 'e'. An exact match gets no preference here; toUnixFrom tries that first.
    std::optional<QString> found;
    forEachEntry(folder, [&](const char *raw) {
        const std::optional<QString> candidate = faithfulName(raw);
        if (candidate && candidate->compare(name, Qt::CaseInsensitive) == 0 &&
            (!found || *candidate < *found))
            found = candidate;
        return true;
    });
    return found;
}

} // namespace

// Cleaning drops a trailing slash, so the fixed subpaths can be appended directly.
WinePrefix::WinePrefix(const QString &root, VolumeSource volumes)
    : m_root(QDir::cleanPath(root)), m_volumes(std::move(volumes))
{}

WinePrefix WinePrefix::fromEnvironment(const QProcessEnvironment &environment,
                                       const QString &homeFolder, const QString &workingFolder,
                                       VolumeSource volumes)
{
    const QString configured = environment.value(QStringLiteral("WINEPREFIX"));
    if (configured.isEmpty())
        return WinePrefix(homeFolder + QStringLiteral("/.wine"), std::move(volumes));
    // Wine reads a relative prefix against its working folder, so one that
    // stays relative would name another folder once Wine starts in a disc's.
    return WinePrefix(QDir(workingFolder).absoluteFilePath(configured), std::move(volumes));
}

WinePrefix WinePrefix::forCurrentUser()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return fromEnvironment(environment, homeFolder(environment), QDir::currentPath());
}

QString WinePrefix::homeFolder(const QProcessEnvironment &environment)
{
    const QString home = environment.value(QStringLiteral("HOME"));
    if (!home.isEmpty())
        return home;
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return QFile::decodeName(entry->pw_dir);
    return QDir::rootPath();
}

QList<WinePrefix::Volume> WinePrefix::mountedVolumes()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) {
        qCDebug(lcInstaller).noquote() << "Cannot read" << table.fileName() << table.errorString();
        return {};
    }
    // A proc file reports no size: it is read until it ends.
    return volumesInMountInfo(table.readAll());
}

QList<WinePrefix::Volume> WinePrefix::volumesInMountInfo(QByteArrayView mountInfo)
{
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the
    // mount point is the fifth field; type and source follow the " - ".
    QList<Volume> volumes;
    const QList<QByteArray> lines = mountInfo.toByteArray().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        if (fields.size() < 6 || separator < 0 || separator + 2 >= fields.size())
            continue;
        Volume volume{QFile::decodeName(unescaped(fields.at(4))), unescaped(fields.at(separator + 1)),
                      unescaped(fields.at(separator + 2))};
        // A later mount on the same point hides the earlier one.
        volumes.removeIf([&](const Volume &v) { return v.rootPath == volume.rootPath; });
        volumes.append(std::move(volume));
    }
    return volumes;
}

bool WinePrefix::isOptical(const Volume &volume)
{
    const QByteArray type = volume.fileSystemType.toLower();
    if (type == "iso9660" || type == "udf" || type == "fuse.fuseiso" || type == "fuse.fuseiso9660")
        return true;
    // Other FUSE programs that mount a disc image name the image.
    const QByteArray source = volume.source.toLower();
    return (type == "fuse" || type.startsWith("fuse.")) &&
           (source.endsWith(".iso") || source.endsWith(".udf"));
}

bool WinePrefix::encloses(const QString &folder, const QString &path)
{
    if (folder.isEmpty())
        return false;
    if (folder == u'/')
        return path.startsWith(u'/');
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool WinePrefix::hasSystemDrive() const
{
    return entryExists(m_root + QStringLiteral("/dosdevices/c:"));
}

QString WinePrefix::windowsDirectory() const
{
    return QStringLiteral("C:\\windows");
}

std::vector<WinePrefix::Letter> WinePrefix::letteredDrives() const
{
    // dosdevices may hold anything; only "<letter>:" entries are drives
    // ("d::" and the like are the raw devices behind them), at most one a
    // letter, Wine's own lower-case one first.
    const QString links = m_root + QStringLiteral("/dosdevices");
    QHash<QChar, QString> names;
    forEachEntry(links, [&](const char *name) {
        // The length test is what drops "d::", and the letter test comes after it so that both
        // characters are known to exist.
        if (std::strlen(name) == 2 && name[1] == ':' && isAsciiLetter(QLatin1Char(name[0]))) {
            const QChar letter = QChar(QLatin1Char(name[0])).toUpper();
            const QString entry = QString::fromLatin1(name);
            // A lower-case entry replaces an upper-case one and is not replaced by it, so "d:"
            // wins over "D:" in whichever order the folder lists them.
            if (!names.contains(letter) || entry.at(0).isLower())
                names.insert(letter, entry);
        }
        return true;
    });
    std::vector<Letter> drives;
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        drives.push_back({name.key(), linkTarget(links + u'/' + name.value())});
    // QHash iterates in no useful order; sorting makes the result the same on every call.
    std::sort(drives.begin(), drives.end(),
              [](const Letter &a, const Letter &b) { return a.letter < b.letter; });
    return drives;
}

std::vector<WinePrefix::Letter> WinePrefix::unletteredDiscs(const std::vector<Letter> &lettered,
                                                            const QList<Volume> &volumes) const
{
    QStringList roots;
    for (const Volume &volume : volumes) {
        if (!isOptical(volume) || roots.contains(volume.rootPath))
            continue;
        const bool reached = std::any_of(lettered.begin(), lettered.end(), [&](const Letter &d) {
            const Volume *holder = volumeOf(d.target, volumes);
            return holder && holder->rootPath == volume.rootPath;
        });
        if (!reached)
            roots.append(volume.rootPath);
    }
    roots.sort();

    // Windows gives a new optical drive the first free letter from D:.
    const auto taken = [&](char16_t letter) {
        return std::any_of(lettered.begin(), lettered.end(),
                           [letter](const Letter &d) { return d.letter == QChar(letter); });
    };
    std::vector<Letter> discs;
    char16_t next = u'D';
    for (const QString &root : std::as_const(roots)) {
        while (next <= u'Z' && taken(next))
            ++next;
        if (next > u'Z')
            break;
        discs.push_back({QChar(next++), root});
    }
    return discs;
}

// Lettered drives come first and discs after them, not merged by letter; toWindows relies on this
// when two targets are equally long.
std::vector<WinePrefix::Letter> WinePrefix::allDrives() const
{
    std::vector<Letter> drives = letteredDrives();
    const std::vector<Letter> discs =
        unletteredDiscs(drives, m_volumes ? m_volumes() : QList<Volume>());
    drives.insert(drives.end(), discs.begin(), discs.end());
    return drives;
}

std::vector<WinePrefix::DriveEntry> WinePrefix::drives() const
{
    const QList<Volume> volumes = m_volumes ? m_volumes() : QList<Volume>();
    const QHash<QChar, qint32> configured = registryDriveTypes(m_root);
    const std::vector<Letter> lettered = letteredDrives();

    std::vector<DriveEntry> drives;
    for (const Letter &drive : lettered) {
        qint32 type = Drive::Unknown;
        if (const auto found = configured.constFind(drive.letter); found != configured.constEnd())
            type = *found;
        else if (const Volume *volume = volumeOf(drive.target, volumes);
                 volume && isOptical(*volume))
            type = Drive::CdRom;
        else if (QFileInfo(drive.target).isDir())
            type = Drive::Fixed;
        drives.push_back({drive.letter, drive.target, type});
    }
    for (const Letter &disc : unletteredDiscs(lettered, volumes))
        drives.push_back({disc.letter, disc.target, Drive::CdRom});
    std::sort(drives.begin(), drives.end(),
              [](const DriveEntry &a, const DriveEntry &b) { return a.letter < b.letter; });
    return drives;
}

// Expects an upper-case letter, as both toUnix callers' drive letters are. The lower-case link is
// tried directly, which spares listing the drives and volumes; an entry written "D:" is still
// found through allDrives.
std::optional<QString> WinePrefix::targetOf(QChar letter) const
{
    const QString link = m_root + QStringLiteral("/dosdevices/") + letter.toLower() + u':';
    if (entryExists(link))
        return linkTarget(link);
    // Only a letter the prefix lacks can be an unlettered disc's.
    for (const Letter &drive : allDrives()) {
        if (drive.letter == letter)
            return drive.target;
    }
    return std::nullopt;
}

bool WinePrefix::holdsReally(QChar letter, const QString &unixPath) const
{
    const std::optional<QString> target = targetOf(letter.toUpper());
    if (!target)
        return false;
    const QString drive = QFileInfo(*target).canonicalFilePath();
    const QString real = QFileInfo(unixPath).canonicalFilePath();
    return !real.isEmpty() && encloses(drive, real);
}

std::optional<QString> WinePrefix::toUnix(const QString &windowsPath) const
{
    if (windowsPath.size() < 2 || windowsPath.at(1) != u':' || !isAsciiLetter(windowsPath.at(0)))
        return std::nullopt;
    return toUnixFrom(windowsPath, targetOf(windowsPath.at(0).toUpper()));
}

std::optional<QString> WinePrefix::toUnix(const QString &windowsPath,
                                          const std::vector<DriveEntry> &drives) const
{
    if (windowsPath.size() < 2 || windowsPath.at(1) != u':' || !isAsciiLetter(windowsPath.at(0)))
        return std::nullopt;
    const QChar letter = windowsPath.at(0).toUpper();
    const auto drive = std::find_if(drives.begin(), drives.end(),
                                    [letter](const DriveEntry &d) { return d.letter == letter; });
    if (drive == drives.end())
        return std::nullopt;
    return toUnixFrom(windowsPath, drive->target);
}

std::optional<QString> WinePrefix::toUnixFrom(const QString &windowsPath,
                                              const std::optional<QString> &target) const
{
    if (!target)
        return std::nullopt;

    // Windows resolves "." and ".." by the text alone, and never above the
    // root; the same here keeps a path inside its drive.
    QStringList names;
    // mid() makes a copy, so the caller's path is untouched. Skipping empty parts drops the
    // leading backslash and doubled ones.
    const QStringList parts =
        windowsPath.mid(2).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == u'.')
            continue;
        // At the root there is nothing to remove and ".." is simply dropped:
        // "C:\..\windows\.\system32" leaves windows and system32.
        if (part == QStringLiteral("..")) {
            if (!names.isEmpty())
                names.removeLast();
            continue;
        }
        names.append(part);
    }

    QString path = *target;
    bool lookUp = true;
    for (const QString &name : std::as_const(names)) {
        // The exact name is tried first, so an entry spelled as asked wins over its case variants
        // and the folder is listed only when needed. For "C:\WINDOWS\New\a.txt" with only
        // "windows" on disk, the result ends in "windows/New/a.txt".
        if (lookUp && !entryExists(joined(path, name))) {
            if (const std::optional<QString> found = nameWithoutCase(path, name)) {
                path = joined(path, *found);
                continue;
            }
            // Past a missing name nothing exists; the rest stays as written.
            lookUp = false;
        }
        path = joined(path, name);
    }
    return path;
}

std::optional<QString> WinePrefix::toWindows(const QString &unixPath) const
{
    const QFileInfo info(unixPath);
    // Links are resolved because the drive targets are canonical too. A path that does not exist
    // has no canonical form and is compared by its cleaned text.
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());

    const std::vector<Letter> drives = allDrives();
    const Letter *best = nullptr;
    for (const Letter &drive : drives) {
        // With C: at /p/drive_c and Z: at /, "/p/drive_c/Zunel" belongs to C:, the longer target.
        // On a tie the earlier drive stays, so a link goes before a disc and a lower letter before
        // a higher one.
        if (holds(drive.target, path) && (!best || drive.target.size() > best->target.size()))
            best = &drive;
    }
    if (!best)
        return std::nullopt;
    // A target of "/" takes the leading slash with it while "/p/drive_c" leaves one behind;
    // stripping it gives both the same form. At the drive's own folder nothing is left and the
    // result is just "C:\".
    QString rest = path.mid(best->target.size());
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return QString(best->letter) + QStringLiteral(":\\") + rest.replace(u'/', u'\\');
}

} // namespace Installer
