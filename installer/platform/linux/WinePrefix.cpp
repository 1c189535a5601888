#include "WinePrefix.h"

#include "FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

namespace Installer {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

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
    if (folder.isEmpty())
        return false;
    if (folder == u'/')
        return path.startsWith(u'/');
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

// Where a dosdevices link leads: canonical when it resolves, so it compares
// with the folders the kernel reports, else the dangling link's own target.
QString linkTarget(const QString &linkPath)
{
    const QFileInfo link(linkPath);
    const QString canonical = link.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return link.isSymLink() ? QDir::cleanPath(link.symLinkTarget()) : link.absoluteFilePath();
}

bool isOptical(const QByteArray &fileSystemType)
{
    return fileSystemType.compare("iso9660", Qt::CaseInsensitive) == 0 ||
           fileSystemType.compare("udf", Qt::CaseInsensitive) == 0;
}

// The volume a path lies on: the one mounted deepest above it.
const WinePrefix::Volume *volumeOf(const QString &path, const QList<WinePrefix::Volume> &volumes)
{
    const WinePrefix::Volume *found = nullptr;
    for (const WinePrefix::Volume &volume : volumes) {
        if (holds(volume.rootPath, path) &&
            (!found || volume.rootPath.size() > found->rootPath.size()))
            found = &volume;
    }
    return found;
}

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
// [Software\\Wine\\Drives] "d:"="cdrom".
QHash<QChar, qint32> registryDriveTypes(const QString &root)
{
    QHash<QChar, qint32> types;
    QFile file(root + QStringLiteral("/system.reg"));
    if (!file.open(QIODevice::ReadOnly))
        return types;
    static const QRegularExpression value(QStringLiteral(R"re(^"([A-Za-z]):"="([^"]*)"$)re"));
    const QString section = QStringLiteral(R"(Software\\Wine\\Drives)");
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            if (inSection)
                break;
            const qsizetype end = line.indexOf(u']');
            inSection =
                end > 0 &&
                QStringView(line).mid(1, end - 1).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const QRegularExpressionMatch match = value.match(line);
        if (!match.hasMatch())
            continue;
        if (const std::optional<qint32> type = typeNamed(match.captured(2)))
            types.insert(match.captured(1).at(0).toUpper(), *type);
    }
    return types;
}

// The folder's entry named like `name` but for case; the smallest name when
// several are, so the answer does not depend on the listing order.
std::optional<QString> nameWithoutCase(const QString &folder, const QString &name)
{
    std::optional<QString> found;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString candidate = entries.fileName();
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (!found || candidate < *found))
            found = candidate;
    }
    return found;
}

} // namespace

WinePrefix::WinePrefix(const QString &root, VolumeSource volumes)
    : m_root(QDir::cleanPath(root)), m_volumes(std::move(volumes))
{}

WinePrefix WinePrefix::fromEnvironment(const QProcessEnvironment &environment,
                                       const QString &homeFolder, VolumeSource volumes)
{
    const QString configured = environment.value(QStringLiteral("WINEPREFIX"));
    const QString root = configured.isEmpty() ? homeFolder + QStringLiteral("/.wine") : configured;
    return WinePrefix(root, std::move(volumes));
}

WinePrefix WinePrefix::forCurrentUser()
{
    return fromEnvironment(QProcessEnvironment::systemEnvironment(), QDir::homePath());
}

QList<WinePrefix::Volume> WinePrefix::mountedVolumes()
{
    QList<Volume> volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes())
        volumes.append({storage.rootPath(), storage.fileSystemType()});
    return volumes;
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
    std::vector<Letter> drives;
    const QDir links(m_root + QStringLiteral("/dosdevices"));
    // System keeps the dangling links: a drive whose disc is out.
    const QStringList names = links.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // "d::" and the like are the raw devices behind the drives.
        if (name.size() != 2 || name.at(1) != u':' || !isAsciiLetter(name.at(0)))
            continue;
        const QChar letter = name.at(0).toUpper();
        if (std::any_of(drives.begin(), drives.end(),
                        [letter](const Letter &drive) { return drive.letter == letter; }))
            continue;
        drives.push_back({letter, linkTarget(links.filePath(name))});
    }
    std::sort(drives.begin(), drives.end(),
              [](const Letter &a, const Letter &b) { return a.letter < b.letter; });
    return drives;
}

std::vector<WinePrefix::Letter> WinePrefix::unletteredDiscs(const std::vector<Letter> &lettered,
                                                            const QList<Volume> &volumes) const
{
    QStringList roots;
    for (const Volume &volume : volumes) {
        if (!isOptical(volume.fileSystemType) || roots.contains(volume.rootPath))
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
                 volume && isOptical(volume->fileSystemType))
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

std::optional<QString> WinePrefix::toUnix(const QString &windowsPath) const
{
    if (windowsPath.size() < 2 || windowsPath.at(1) != u':' || !isAsciiLetter(windowsPath.at(0)))
        return std::nullopt;
    const std::optional<QString> target = targetOf(windowsPath.at(0).toUpper());
    if (!target)
        return std::nullopt;

    // Windows resolves "." and ".." by the text alone, and never above the
    // root; the same here keeps a path inside its drive.
    QStringList names;
    const QStringList parts =
        windowsPath.mid(2).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == u'.')
            continue;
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
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());

    const std::vector<Letter> drives = allDrives();
    const Letter *best = nullptr;
    for (const Letter &drive : drives) {
        if (holds(drive.target, path) && (!best || drive.target.size() > best->target.size()))
            best = &drive;
    }
    if (!best)
        return std::nullopt;
    QString rest = path.mid(best->target.size());
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return QString(best->letter) + QStringLiteral(":\\") + rest.replace(u'/', u'\\');
}

} // namespace Installer
