/*
 * Checks how DosBoxStarter turns a program on a Linux disk into something DOSBox can start. The
 * first tests take the small steps: the name DOS sees for an entry and the label a drive may
 * carry. The later ones go through plan(), which gives no value and explains itself in `why` when
 * DOS could not reach the program. From a plan, configuration() makes the text for a private
 * folder, and writeTo() puts that text and the drive links on the disk.
 */
#include "DosBoxStarter.h"
#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Installer::DosBoxStarter;

namespace {

// A temporary folder to make entries in.
struct Folder
{
    Folder()
    {
        QVERIFY(m_folder.isValid());
        // Canonical, so that a temporary folder reached through a link still compares equal, as
        // text, with paths that have been resolved.
        m_base = QDir(m_folder.path()).canonicalPath();
    }
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_base : m_base + u'/' + relative;
    }
    void makeFolder(const QString &relative) const { QVERIFY(QDir().mkpath(path(relative))); }
    void makeFile(const QString &relative) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_folder;
    QString m_base;
};

// Splits at CRLF, the line end DOS uses. Text that ends with one leaves an empty last piece, which
// is dropped. Empty text splits into one empty piece, so last() is valid there too.
QStringList lines(const QByteArray &text)
{
    QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class tst_DosBoxStarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAsDosTypesThem_data();
    void namesAsDosTypesThem();
    void labelsDosBoxTakes_data();
    void labelsDosBoxTakes();
    void refusesWhatDosCannotReach_data();
    void refusesWhatDosCannotReach();
    void mountsTheDrivesAndEndsWithTheProgram();
    void writesItsLinksAndConfiguration();
};

void tst_DosBoxStarter::namesAsDosTypesThem_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dosName");

    // The hashed names are the ones DOSBox 0.74 answered to for these names
    // on a real run (`cd` to the folders and the program's start).

    QTest::newRow("8.3 name") << QStringList{"LEAME.TXT"} << "INSTALAR.EXE"
                              << "INSTALAR.EXE";
    QTest::newRow("lower case") << QStringList() << "setup.exe"
                                << "SETUP.EXE";
    QTest::newRow("no extension") << QStringList() << "oru_dos"
                                  << "ORU_DOS";
    // Nine letters do not fit in eight, so four stay, then a tilde and three characters of hash: 4
    // + 1 + 3 = 8. The neighbour shows that the name is not a numbered one.
    QTest::newRow("nine letters") << QStringList{"PROGRA~1"} << "Programas"
                                  << "PROG~XDZ";
    QTest::newRow("spaces") << QStringList() << "Lucora largo"
                            << "LUCO~JIQ";
    // The space becomes an underscore before the cut to four, so it counts as one of them: SUB_.
    QTest::newRow("space after four letters") << QStringList() << "Sub carpeta"
                                              << "SUB_~TMC";
    QTest::newRow("long name with extension") << QStringList() << "Instalar Lucora.exe"
                                              << "INST~PNX.EXE";
    QTest::newRow("accents") << QStringList() << "Instalación"
                             << "INST~R1N";
    // An accented letter counts by its bytes, two in UTF-8, each turned into an underscore: "año"
    // fills the four places as A, _, _, O.
    QTest::newRow("accents and a space") << QStringList() << "año 2024"
                                         << "A__O~ZQG";
    QTest::newRow("accented program") << QStringList() << "Ñandú.exe"
                                      << "__AN~41L.EXE";
    // Expects what hashedShortName() itself returns, so this row checks that two dots lead to the
    // hashed form, not which hash comes out.
    QTest::newRow("two dots") << QStringList() << "setup.v2.exe"
                              << QString::fromLatin1(
                                     DosBoxStarter::hashedShortName("setup.v2.exe"));
    // One name for two entries: DOS could reach only one of them.
    QTest::newRow("same name in another case")
        << QStringList{"SETUP.EXE"} << "setup.exe" << QString();
    QTest::newRow("a neighbour named like its hash")
        << QStringList{"PROG~XDZ"} << "Programas" << QString();
}

// The neighbours have to be on the disk before dosName() is called: the same name can be reachable
// in one folder and not in another.
void tst_DosBoxStarter::namesAsDosTypesThem()
{
    QFETCH(QStringList, others);
    QFETCH(QString, name);
    QFETCH(QString, dosName);

    Folder folder;
    for (const QString &other : std::as_const(others))
        folder.makeFile(other);
    folder.makeFile(name);
    QCOMPARE(DosBoxStarter::dosName(folder.path(), name), dosName);
}

// The label stands in the mount line without quotes, so spaces become underscores and quotes are
// dropped. It ends at 11 characters: ZUNEL_SOFTWARE_2024 is cut to ZUNEL_SOFTW.
void tst_DosBoxStarter::labelsDosBoxTakes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "ZUNEL_CD"
                           << "ZUNEL_CD";
    QTest::newRow("lower case and spaces") << "Zunel cd 2"
                                           << "ZUNEL_CD_2";
    QTest::newRow("longer than 11") << "ZUNEL_SOFTWARE_2024"
                                    << "ZUNEL_SOFTW";
    QTest::newRow("quotes and slashes dropped") << "Zu\"nel/CD"
                                                << "ZUNELCD";
    QTest::newRow("none") << ""
                          << "";
}

void tst_DosBoxStarter::labelsDosBoxTakes()
{
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QCOMPARE(DosBoxStarter::dosLabel(label), shown);
}

void tst_DosBoxStarter::refusesWhatDosCannotReach_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("on Z:, DOSBox's own drive") << QChar(u'Z') << "disco/SETUP.EXE"
                                               << "keeps Z:";
    QTest::newRow("outside the drive") << QChar(u'D') << "otro/SETUP.EXE"
                                       << "is not inside";
    QTest::newRow("two entries with one DOS name") << QChar(u'D') << "disco/setup/SETUP.EXE"
                                                   << "has the DOS name";
    // Each folder name is a legal eight letters, so the length alone is at fault: eight times a
    // backslash and eight letters is 72 characters.
    QTest::newRow("a folder deeper than DOS allows")
        << QChar(u'D')
        << "disco/" + QStringList(8, QStringLiteral("CARPETA8")).join(u'/') + "/SETUP.EXE"
        << "longer than DOS allows";
}

void tst_DosBoxStarter::refusesWhatDosCannotReach()
{
    QFETCH(QChar, letter);
    QFETCH(QString, file);
    QFETCH(QString, reason);

    Folder folder;
    folder.makeFile(file);
    // Makes `disco` exist in every row, also when the program lies elsewhere, and gives
    // disco/setup a neighbour that differs only in case.
    folder.makeFile(QStringLiteral("disco/SETUP/leame.txt"));
    QString why;
    QVERIFY(!DosBoxStarter::plan(folder.path(file), {letter, folder.path(QStringLiteral("disco"))},
                                 std::nullopt, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

// The private folder is just text here; configuration() does not need it on the disk. The mounts
// use one-letter links in it instead of the real paths, the drive is chosen before `cd` because
// `cd` works on the current drive, and `exit` closes DOSBox when the program ends.
void tst_DosBoxStarter::mountsTheDrivesAndEndsWithTheProgram()
{
    Folder folder;
    folder.makeFile(QStringLiteral("disco/Programas/ORU/oru_dos/INSTALAR.EXE"));
    folder.makeFolder(QStringLiteral("prefijo/drive_c"));
    QString why;
    const std::optional<DosBoxStarter> starter = DosBoxStarter::plan(
        folder.path(QStringLiteral("disco/Programas/ORU/oru_dos/INSTALAR.EXE")),
        {u'E', folder.path(QStringLiteral("disco")), true, QStringLiteral("Zunel CD")},
        DosBoxStarter::Drive{u'C', folder.path(QStringLiteral("prefijo/drive_c"))}, &why);
    QVERIFY2(starter, qPrintable(why));
    QCOMPARE(starter->dosFolder(), QStringLiteral("E:\\PROG~XDZ\\ORU\\ORU_DOS"));
    QCOMPARE(starter->dosProgram(), QStringLiteral("INSTALAR.EXE"));
    QCOMPARE(lines(starter->configuration(QStringLiteral("/tmp/zunel-dosbox-x"))),
             (QStringList{"[autoexec]", "@echo off", "mount C \"/tmp/zunel-dosbox-x/c\"",
                          "mount E \"/tmp/zunel-dosbox-x/e\" -t cdrom -label ZUNEL_CD",
                          "E:", "cd \\PROG~XDZ\\ORU\\ORU_DOS", "INSTALAR.EXE", "exit"}));
}

// The accents and the space of the disc's folder stay out of the configuration: DOSBox is given
// the link `d`, which points to the real folder.
void tst_DosBoxStarter::writesItsLinksAndConfiguration()
{
    Folder folder;
    folder.makeFile(QStringLiteral("Disco ñandú/SETUP.EXE"));
    folder.makeFolder(QStringLiteral("drive_c"));
    folder.makeFolder(QStringLiteral("privada"));
    folder.makeFolder(QStringLiteral("privada con \"comillas\""));
    const std::optional<DosBoxStarter> starter = DosBoxStarter::plan(
        folder.path(QStringLiteral("Disco ñandú/SETUP.EXE")),
        {u'D', folder.path(QStringLiteral("Disco ñandú")), true},
        DosBoxStarter::Drive{u'C', folder.path(QStringLiteral("drive_c"))}, nullptr);
    QVERIFY(starter);

    const QString privateFolder = folder.path(QStringLiteral("privada"));
    const QStringList arguments = starter->writeTo(privateFolder);
    const QString configuration = privateFolder + QStringLiteral("/dosbox.conf");
    QCOMPARE(arguments, (QStringList{"-conf", configuration}));
    QCOMPARE(QFile::symLinkTarget(privateFolder + QStringLiteral("/c")),
             folder.path(QStringLiteral("drive_c")));
    QCOMPARE(QFile::symLinkTarget(privateFolder + QStringLiteral("/d")),
             folder.path(QStringLiteral("Disco ñandú")));
    QFile written(configuration);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), starter->configuration(privateFolder));

    // DOSBox could not take a private folder it cannot quote; nothing is
    // linked there.
    const QString quoted = folder.path(QStringLiteral("privada con \"comillas\""));
    // The mount lines put the path between quotes, so a quote inside would end it early. This has
    // to be noticed before the first link is made.
    QVERIFY_THROWS_EXCEPTION(Installer::PlatformError, starter->writeTo(quoted));
    QVERIFY(QDir(quoted).isEmpty());
}

QTEST_APPLESS_MAIN(tst_DosBoxStarter)
#include "tst_dosboxstarter.moc"
