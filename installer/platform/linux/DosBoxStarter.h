#pragma once

// How a DOS program starts in DOSBox: the prefix's C: and the program's
// drive mounted at their letters (a disc as a CD-ROM drive, so that a setup
// finds its CD through MSCDEX), the program run from its own folder, and
// DOSBox ending when the program ends. DOSBox's command line takes no path
// with quotes, spaces or letters beyond ASCII well, so every drive is
// reached through a short link in a private folder, and every name on the
// way to the program by a name DOSBox answers to.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace Installer {

class DosBoxStarter
{
public:
    struct Drive
    {
        QChar letter;   // upper case
        QString folder; // the Unix folder the letter stands for
        bool cdRom = false;
        QString label = QString(); // the disc's volume label, when known
    };

    // Nothing, with `reason`, when DOSBox could not reach the program at
    // `programFile` (a Unix path inside `programDrive`'s folder).
    static std::optional<DosBoxStarter> plan(const QString &programFile, const Drive &programDrive,
                                             const std::optional<Drive> &systemDrive,
                                             QString *reason);

    // The name a DOS program types for the entry `name` of `folder`: the
    // name in upper case when it is a plain 8.3 name that no other entry
    // there shares, else the hashed short name DOSBox also answers to
    // ("INST~PNX.EXE"). Empty when another entry answers to it as well.
    static QString dosName(const QString &folder, const QString &name);
    // Wine's hashed short name of a long name, which DOSBox accepts for it.
    static QByteArray hashedShortName(const QByteArray &name);
    // What DOSBox's `-label` takes: up to 11 letters, digits, "_" or "-".
    static QString dosLabel(const QString &label);

    // "D:\PROGRAMAS\ORU\ORU_DOS" and "INSTALAR.EXE".
    QString dosFolder() const { return m_dosFolder; }
    QString dosProgram() const { return m_dosProgram; }

    // Fills the empty private folder `folder` with a link per drive and
    // DOSBox's configuration, and returns DOSBox's arguments. Throws
    // PlatformError when it cannot.
    QStringList writeTo(const QString &folder) const;
    // DOSBox's configuration, with the links in `folder`.
    QByteArray configuration(const QString &folder) const;

    // DOS keeps a current folder of at most this many characters.
    static constexpr int kMaxDosPath = 64;

private:
    QString linkOf(const QString &folder, QChar letter) const;

    Drive m_programDrive;
    std::optional<Drive> m_systemDrive;
    QString m_dosFolder;
    QString m_dosProgram;
};

} // namespace Installer
