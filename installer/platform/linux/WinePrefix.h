#pragma once

// A Wine prefix read as the Windows namespace the programs in it see: drive
// letters from the dosdevices links, their types, and paths mapped between
// the two worlds. It only ever reads the prefix.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace Installer {

class WinePrefix
{
public:
    // A mounted volume, as much of it as the drive list needs.
    struct Volume
    {
        QString rootPath;
        QByteArray fileSystemType;
        // What is mounted there: a device, an image file or a FUSE
        // program's name.
        QByteArray source = {};
    };
    using VolumeSource = std::function<QList<Volume>()>;

    struct DriveEntry
    {
        QChar letter;   // upper case
        QString target; // the Unix folder the letter stands for
        qint32 type;    // a Drive::Type
    };

    // `volumes` is asked each time the drives are looked at, so discs can
    // come and go; it defaults to the machine's mounted volumes.
    explicit WinePrefix(const QString &root, VolumeSource volumes = mountedVolumes);

    // The prefix Wine itself would use: $WINEPREFIX, taken against the
    // working folder when relative, else .wine in the home folder.
    static WinePrefix fromEnvironment(const QProcessEnvironment &environment,
                                      const QString &homeFolder, const QString &workingFolder,
                                      VolumeSource volumes = mountedVolumes);
    static WinePrefix forCurrentUser();
    // $HOME, else the home folder of the user's passwd entry, as Wine
    // looks for it.
    static QString homeFolder(const QProcessEnvironment &environment);
    // Every mount of this process's mount table, the volumes Qt leaves out
    // (FUSE mounts that report no size) included.
    static QList<Volume> mountedVolumes();
    // The volumes of a table in the form of /proc/self/mountinfo; a mount
    // point mounted over is left out.
    static QList<Volume> volumesInMountInfo(QByteArrayView mountInfo);
    // Mounted discs: ISO 9660 and UDF volumes, also as FUSE mounts of
    // images (fuseiso).
    static bool isOptical(const Volume &volume);
    // Whether `path` is `folder` or lies inside it, both clean and absolute.
    static bool encloses(const QString &folder, const QString &path);

    QString root() const { return m_root; }
    // A prefix without a C: drive is no prefix at all (Wine not set up).
    bool hasSystemDrive() const;
    QString windowsDirectory() const;

    // By drive letter. Mounted optical discs that no letter reaches take the
    // free letters from D: upwards, in the order of their mount points.
    // Reads dosdevices, the registry and the mounted volumes once each.
    std::vector<DriveEntry> drives() const;

    // Nothing when the path is not an absolute path on one of the drives.
    // The part after the drive is matched without regard to case; the
    // result never leaves the drive's folder. A name that does not decode
    // back to the same bytes (not UTF-8) never matches.
    std::optional<QString> toUnix(const QString &windowsPath) const;
    // The same, with the drives as `drives` lists them, so a search that
    // listed them once need not look again.
    std::optional<QString> toUnix(const QString &windowsPath,
                                  const std::vector<DriveEntry> &drives) const;

    // system.reg is read only when it is a regular file of at most this size;
    // a real one holds a few megabytes.
    static constexpr qint64 kRegistryLimit = 64 * 1024 * 1024;
    // The drive whose folder holds `unixPath` most closely ("C:\Zunel", or
    // "D:\" at the drive's root); nothing when no drive holds it.
    std::optional<QString> toWindows(const QString &unixPath) const;

    // The Unix folder a drive letter stands for, canonical when it
    // resolves; nothing for a letter no drive has.
    std::optional<QString> targetOf(QChar letter) const;
    // Whether `unixPath`, links followed, lies in the folder of the drive
    // `letter`: a link on a disc may lead to any file of the system.
    bool holdsReally(QChar letter, const QString &unixPath) const;

private:
    struct Letter
    {
        QChar letter;
        QString target;
    };

    std::vector<Letter> letteredDrives() const;
    std::vector<Letter> unletteredDiscs(const std::vector<Letter> &lettered,
                                        const QList<Volume> &volumes) const;
    std::vector<Letter> allDrives() const;
    std::optional<QString> toUnixFrom(const QString &windowsPath,
                                      const std::optional<QString> &target) const;

    QString m_root;
    VolumeSource m_volumes;
};

} // namespace Installer
