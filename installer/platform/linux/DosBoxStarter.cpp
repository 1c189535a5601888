/*
 * Works out how DOSBox can reach one DOS program, then writes what DOSBox needs to run it. plan()
 * resolves drive and program to real paths, turns each name on the way into a DOS name by
 * comparing it with its neighbours on disk, and keeps the result in the object. writeTo() uses
 * that result later: it links the drives into a private folder and saves the text from
 * configuration(), which mounts those same links. The DOS names hold for the folder contents
 * plan() saw, since nothing is looked up again afterwards.
 */
#include "DosBoxStarter.h"

#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

namespace Installer {

namespace {

// A name DOSBox shows as it stands, once in upper case.
bool isPlainDosName(const QByteArray &upperName)
{
    // Expects a name already in upper case. "SETUP.EXE" passes; "A.TAR.GZ" fails for its second
    // dot, and "SETUP.HTML" for its four-letter extension.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Z0-9_!#$%&'()@^{}~-]{1,8}(\\.[A-Z0-9_!#$%&'()@^{}~-]{1,3})?$"));
    return plain.match(QString::fromLatin1(upperName)).hasMatch();
}

QByteArray upperAscii(QByteArray name)
{
    for (char &c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return name;
}

// C's tolower() on a plain char, as DOSBox calls it: glibc gives a byte
// past ASCII (a negative char) back as its unsigned value.
int lowerAsDosBox(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(static_cast<unsigned char>(c));
}

// A name DOS could not type is ASCII and holds no quote or line break.
bool isSafeInConfiguration(const QString &text)
{
    // The folder ends up between quotes on a mount line, so a space may pass, but a quote or a
    // control character would break that line.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'"')
            return false;
    }
    return true;
}

} // namespace

QByteArray DosBoxStarter::hashedShortName(const QByteArray &name)
{
    // The hash below reads the last byte on its own, so it needs at least one.
    if (name.isEmpty())
        return {};
    static const char hashCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    static const char invalid[] = "*?<>|\"+=,;[] ~.";
    const auto shown = [](char c) {
        return c < 0 || std::strchr(invalid, c) ? '_' : char(upperAscii(QByteArray(1, c)).at(0));
    };

    const qsizetype end = name.size();
    quint16 hash = 0xBEEF;
    // Each step mixes a byte with the one after it, and the cast keeps 16 bits. Letters are hashed
    // in lower case and shown in upper case, so "Setup.exe" and "SETUP.EXE" get the same short
    // name.
    for (qsizetype i = 0; i < end - 1; ++i)
        hash = quint16((hash << 3) ^ (hash >> 5) ^ lowerAsDosBox(name[i]) ^
                       (lowerAsDosBox(name[i + 1]) * 256));
    hash = quint16((hash << 3) ^ (hash >> 5) ^ lowerAsDosBox(name[end - 1]));

    // The last dot that neither opens nor ends the name starts the extension.
    qsizetype extension = -1;
    for (qsizetype i = 1; i < end - 1; ++i) {
        if (name[i] == '.')
            extension = i;
    }
    QByteArray shortName;
    qsizetype i = 0;
    // At most four characters come before the "~", and the padding fills up to five, so the part
    // before the extension always has eight with the three hash characters. "a.tar.gz" has its
    // extension at index 5 and begins "A_TA~", the inner dot shown as "_"; "a.gz" begins "A~~~~".
    for (; i < 4 && i < end && i != extension; ++i)
        shortName += shown(name[i]);
    shortName += QByteArray(5 - shortName.size(), '~');
    // The low 15 bits of the hash, five at a time, each pick one of the 32 characters.
    shortName += hashCharacters[(hash >> 10) & 0x1F];
    shortName += hashCharacters[(hash >> 5) & 0x1F];
    shortName += hashCharacters[hash & 0x1F];
    if (extension >= 0) {
        shortName += '.';
        for (qsizetype e = extension + 1; e < end && e <= extension + 3; ++e)
            shortName += shown(name[e]);
    }
    return shortName;
}

QString DosBoxStarter::dosName(const QString &folder, const QString &name)
{
    const QByteArray bytes = QFile::encodeName(name);
    const QByteArray upper = upperAscii(bytes);
    const QByteArray hashed = hashedShortName(bytes);
    bool upperShared = false;
    bool hashedShared = false;
    // Hidden and system entries count too, as they can clash with the name just as well.
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry == name)
            continue;
        const QByteArray other = QFile::encodeName(entry);
        const QByteArray otherUpper = upperAscii(other);
        upperShared = upperShared || otherUpper == upper;
        // A neighbour can clash in two ways: its own name is spelled like the hashed name, or it
        // hashes to the same one.
        hashedShared = hashedShared || otherUpper == hashed || hashedShortName(other) == hashed;
    }
    // "Setup.exe" alone gives "SETUP.EXE". With a "SETUP.EXE" beside it the plain name is shared
    // and so is the hashed one, so the result is empty and plan() gives up.
    if (isPlainDosName(upper) && !upperShared)
        return QString::fromLatin1(upper);
    return hashedShared ? QString() : QString::fromLatin1(hashed);
}

QString DosBoxStarter::dosLabel(const QString &label)
{
    QString shown;
    // The label goes unquoted into the mount line, so inner spaces become "_" and other characters
    // are dropped without counting towards the 11: "My Disc #1" gives "MY_DISC_1".
    for (const QChar c : label.trimmed().toUpper()) {
        if (shown.size() == 11)
            break;
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-')
            shown += c;
        else if (c == u' ')
            shown += u'_';
    }
    return shown;
}

std::optional<DosBoxStarter> DosBoxStarter::plan(const QString &programFile,
                                                 const Drive &programDrive,
                                                 const std::optional<Drive> &systemDrive,
                                                 QString *reason)
{
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return std::optional<DosBoxStarter>();
    };
    if (programDrive.letter == u'Z')
        return fail(QStringLiteral("DOSBox keeps Z: for its own drive"));
    // Both paths are resolved through symbolic links before they are compared; a path that does
    // not exist comes back empty and fails the test below.
    const QString driveFolder = QFileInfo(programDrive.folder).canonicalFilePath();
    const QString file = QFileInfo(programFile).canonicalFilePath();
    // The added slash keeps "/mnt/cd2/A.EXE" from passing as inside "/mnt/cd". The root folder
    // already ends in one.
    if (driveFolder.isEmpty() || file.isEmpty() ||
        !file.startsWith(driveFolder == u'/' ? driveFolder : driveFolder + u'/'))
        return fail(QStringLiteral("%1 is not inside %2").arg(programFile, programDrive.folder));

    DosBoxStarter starter;
    starter.m_programDrive = programDrive;
    starter.m_programDrive.folder = driveFolder;
    // When the program is on C: itself, a second entry would make writeTo() create the same link
    // twice, and the second attempt would fail.
    if (systemDrive && programDrive.letter != u'C')
        starter.m_systemDrive = systemDrive;

    const QStringList names = file.mid(driveFolder.size()).split(u'/', Qt::SkipEmptyParts);
    QString folder = driveFolder;
    QStringList dosNames;
    // The walk goes down by the real names, because dosName() has to list the real folder, while
    // the DOS names are collected beside them.
    for (const QString &name : names) {
        const QString dos = dosName(folder, name);
        if (dos.isEmpty())
            return fail(
                QStringLiteral("another entry of %1 has the DOS name of %2").arg(folder, name));
        dosNames.append(dos);
        folder = QDir(folder).filePath(name);
    }
    starter.m_dosProgram = dosNames.takeLast();
    // The length checked includes the leading backslash but neither the drive letter nor the
    // program's name: "\PROGRAMAS\ORU\ORU_DOS" counts 22. A program at the drive's root gives "\".
    const QString path = u'\\' + dosNames.join(u'\\');
    if (path.size() > kMaxDosPath)
        return fail(QStringLiteral("its DOS folder %1 is longer than DOS allows").arg(path));
    starter.m_dosFolder = QString(programDrive.letter) + u':' + path;
    return starter;
}

QString DosBoxStarter::linkOf(const QString &folder, QChar letter) const
{
    // writeTo() creates the links and configuration() mounts them, so both must take the path from
    // here.
    return folder + u'/' + letter.toLower();
}

// Does not check `folder`; writeTo() does that before it calls this.
QByteArray DosBoxStarter::configuration(const QString &folder) const
{
    QString text = QStringLiteral("[autoexec]\r\n@echo off\r\n");
    const auto mount = [&](const Drive &drive) {
        text += QStringLiteral("mount %1 \"%2\"").arg(drive.letter, linkOf(folder, drive.letter));
        const QString label = dosLabel(drive.label);
        if (drive.cdRom)
            text += QStringLiteral(" -t cdrom");
        if (!label.isEmpty())
            text += QStringLiteral(" -label ") + label;
        text += QStringLiteral("\r\n");
    };
    if (m_systemDrive)
        mount(*m_systemDrive);
    mount(m_programDrive);
    // It ends DOSBox when the program ends.
    text += m_dosFolder.left(2) + QStringLiteral("\r\ncd ") + m_dosFolder.mid(2) +
            QStringLiteral("\r\n") + m_dosProgram + QStringLiteral("\r\nexit\r\n");
    return text.toLatin1();
}

QStringList DosBoxStarter::writeTo(const QString &folder) const
{
    if (!isSafeInConfiguration(folder))
        throw PlatformError(QStringLiteral("DOSBox cannot take the folder %1").arg(folder));
    // Making a link fails if its name is taken, hence the need for an empty folder. Links made
    // before a throw stay behind for the caller to remove; LinuxProcesses::start() still has the
    // folder's automatic removal on at this point.
    for (const std::optional<Drive> &drive : {m_systemDrive, std::optional(m_programDrive)}) {
        if (drive && !QFile::link(drive->folder, linkOf(folder, drive->letter)))
            throw PlatformError(QStringLiteral("Cannot link %1 to %2")
                                    .arg(linkOf(folder, drive->letter), drive->folder));
    }
    const QString path = folder + QStringLiteral("/dosbox.conf");
    QFile file(path);
    // Written data may still sit in the buffer, so a full disk may show up only in flush().
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration(folder)) < 0 || !file.flush())
        throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return {QStringLiteral("-conf"), path};
}

} // namespace Installer
