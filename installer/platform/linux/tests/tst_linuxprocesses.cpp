#include "LinuxProcesses.h"
#include "PlatformError.h"
#include "TestPrefix.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using Installer::LinuxProcesses;
using Installer::PlatformError;
using Style = Installer::Processes::WindowStyle;
using Readiness = Installer::Processes::Readiness;

Q_DECLARE_METATYPE(Installer::Processes::WindowStyle)
Q_DECLARE_METATYPE(Installer::Processes::Readiness)

namespace {

constexpr QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A stand-in that reports, once it has run, where it ran, where its standard
// channels went and what it was given, then moves the report into place.
QByteArray reportingScript(const QString &report)
{
    const QByteArray path = QFile::encodeName(report);
    return "#!/bin/sh\n"
           "channels=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
           "{ pwd; echo \"$WINEPREFIX\"; echo \"$channels\";\n"
           "  for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
           path + ".tmp' && mv '" + path + ".tmp' '" + path + "'\n";
}

// A PE image as far as the header goes: "MZ", e_lfanew at 0x3C, "PE\0\0".
QByteArray windowsImage(const QByteArray &signature = QByteArray("PE\0\0", 4),
                        quint32 offset = 0x80)
{
    QByteArray image("MZ");
    image.resize(0x3C, '\0');
    for (int shift = 0; shift < 32; shift += 8)
        image.append(char((offset >> shift) & 0xFF));
    image.resize(0x80, '\0');
    return image + signature + QByteArray(64, '\0');
}

QStringList lines(const QString &file)
{
    QFile report(file);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(report.readAll()).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList nullChannels()
{
    return QStringList(3, QStringLiteral("/dev/null"));
}

} // namespace

class tst_LinuxProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsNativePrograms_data();
    void startsNativePrograms();
    void startsWindowsProgramsThroughWine_data();
    void startsWindowsProgramsThroughWine();
    void refusesWhatItCannotStart_data();
    void refusesWhatItCannotStart();
    void listsItsOwnFolders_data();
    void listsItsOwnFolders();
};

void tst_LinuxProcesses::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zunel.installer.debug=true"));
}

void tst_LinuxProcesses::startsNativePrograms_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Style>("style");

    QTest::newRow("exact path") << "C:\\Zunel\\abrir"
                                << "prefix/drive_c/Zunel/abrir" << Style::NormalWithFocus;
    QTest::newRow("disc names in another case")
        << "D:\\PROGRAMAS\\Oru\\ABRIR.SH"
        << "disc/programas/oru/abrir.sh" << Style::NormalWithFocus;
    QTest::newRow("spaces in the path")
        << "C:\\Archivos de programa\\Zunel Oru\\abrir programa"
        << "prefix/drive_c/Archivos de programa/Zunel Oru/abrir programa" << Style::NormalWithFocus;
    QTest::newRow("quotes in the path")
        << "C:\\Zunel\\it's \"oru\""
        << "prefix/drive_c/Zunel/it's \"oru\"" << Style::NormalWithFocus;
    QTest::newRow("minimized") << "C:\\Zunel\\abrir"
                               << "prefix/drive_c/Zunel/abrir" << Style::MinimizedWithFocus;
}

void tst_LinuxProcesses::startsNativePrograms()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(Style, style);

    TestPrefix prefix;
    prefix.link(u'd', QStringLiteral("disc"));
    const QString report = prefix.path(QStringLiteral("informe"));
    prefix.makeFile(file, reportingScript(report));
    QVERIFY(QFile::setPermissions(prefix.path(file), executable));
    LinuxProcesses processes(prefix.prefix(), {});

    processes.start(program, style);

    QTRY_VERIFY(QFile::exists(report));
    const QString folder = QFileInfo(prefix.path(file)).absolutePath();
    // Native programs keep the launcher's environment, WINEPREFIX included.
    const QStringList expected =
        QStringList{folder, qEnvironmentVariable("WINEPREFIX")} + nullChannels();
    QCOMPARE(lines(report), expected);
}

void tst_LinuxProcesses::startsWindowsProgramsThroughWine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Style>("style");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("image");

    const QByteArray pe = windowsImage();
    QTest::newRow("normal window") << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE"
                                   << "disc/programas/oru/winoru/setup.exe"
                                   << Style::NormalWithFocus << QStringList{"start", "/unix"} << pe;
    QTest::newRow("minimized") << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE"
                               << "disc/programas/oru/winoru/setup.exe" << Style::MinimizedWithFocus
                               << QStringList{"start", "/min", "/unix"} << pe;
    QTest::newRow("spaces in the path")
        << "C:\\Archivos de programa\\Zunel\\Instalar Oru.exe"
        << "prefix/drive_c/Archivos de programa/Zunel/Instalar Oru.exe" << Style::NormalWithFocus
        << QStringList{"start", "/unix"} << pe;
    // Wine runs 16-bit Windows programs itself and hands DOS programs on.
    QTest::newRow("16-bit Windows (NE)")
        << "D:\\Programas\\Oru\\Oru_DOS\\SETUP.EXE"
        << "disc/programas/oru/oru_dos/setup.exe" << Style::MinimizedWithFocus
        << QStringList{"start", "/min", "/unix"} << windowsImage(QByteArray("NE\0\0", 4));
    QTest::newRow("plain DOS, header only")
        << "D:\\Programas\\Oru\\Oru_DOS\\SETUP.EXE"
        << "disc/programas/oru/oru_dos/setup.exe" << Style::MinimizedWithFocus
        << QStringList{"start", "/min", "/unix"} << QByteArray("MZ\x90\0\x03\0", 6);
    QTest::newRow("plain DOS, e_lfanew past the end")
        << "D:\\Programas\\Oru\\Oru_DOS\\SETUP.EXE"
        << "disc/programas/oru/oru_dos/setup.exe" << Style::MinimizedWithFocus
        << QStringList{"start", "/min", "/unix"}
        << windowsImage(QByteArray("PE\0\0", 4), 0x7FFFFFF0);
}

void tst_LinuxProcesses::startsWindowsProgramsThroughWine()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(Style, style);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, image);

    TestPrefix prefix;
    prefix.link(u'd', QStringLiteral("disc"));
    prefix.makeFile(file, image);
    const QString report = prefix.path(QStringLiteral("informe"));
    prefix.makeFile(QStringLiteral("bin/wine"), reportingScript(report));
    QVERIFY(QFile::setPermissions(prefix.path(QStringLiteral("bin/wine")), executable));
    prefix.makeFolder(QStringLiteral("vacio"));
    LinuxProcesses processes(prefix.prefix(), {prefix.path(QStringLiteral("vacio")),
                                               prefix.path(QStringLiteral("bin"))});

    processes.start(program, style);

    QTRY_VERIFY(QFile::exists(report));
    const QString folder = QFileInfo(prefix.path(file)).absolutePath();
    const QStringList expected = QStringList{folder, prefix.root()} + nullChannels() + options +
                                 QStringList{prefix.path(file)};
    QCOMPARE(lines(report), expected);
}

void tst_LinuxProcesses::refusesWhatItCannotStart_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("executableBit");
    QTest::addColumn<bool>("wineInstalled");
    QTest::addColumn<Readiness>("readiness");
    QTest::addColumn<QString>("reason");

    const QString setup = QStringLiteral("C:\\Zunel\\setup.exe");
    const QString neither = QStringLiteral("neither a Windows program nor executable");
    QTest::newRow("missing file") << QStringLiteral("C:\\Zunel\\nada.exe") << QByteArray() << false
                                  << true << Readiness::Missing << "there is no file";
    QTest::newRow("a folder") << QStringLiteral("C:\\Zunel") << QByteArray() << false << true
                              << Readiness::Missing << "there is no file";
    QTest::newRow("drive the prefix lacks") << QStringLiteral("Q:\\setup.exe") << QByteArray()
                                            << false << true << Readiness::Missing << "on no drive";
    QTest::newRow("Windows program without wine")
        << setup << windowsImage() << false << false << Readiness::WineMissing
        << "wine is not installed";
    QTest::newRow("DOS program without wine")
        << setup << QByteArray("MZ\x90\0", 4) << false << false << Readiness::WineMissing
        << "wine is not installed";
    QTest::newRow("text file") << setup << QByteArray("Léame\n") << false << true
                               << Readiness::NotAProgram << neither;
    QTest::newRow("executable the system cannot run")
        << setup
        << QByteArray("\x7F"
                      "ELF roto")
        << true << true << Readiness::Ready << "setup.exe \\(/";
}

void tst_LinuxProcesses::refusesWhatItCannotStart()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, contents);
    QFETCH(bool, executableBit);
    QFETCH(bool, wineInstalled);
    QFETCH(Readiness, readiness);
    QFETCH(QString, reason);

    TestPrefix prefix;
    const QString file = QStringLiteral("prefix/drive_c/Zunel/setup.exe");
    if (!contents.isEmpty())
        prefix.makeFile(file, contents);
    else
        prefix.makeFolder(QStringLiteral("prefix/drive_c/Zunel"));
    if (executableBit)
        QVERIFY(QFile::setPermissions(prefix.path(file), executable));
    // With a wine at hand, an image taken for a Windows program would start
    // instead of being refused.
    prefix.makeFile(QStringLiteral("bin/wine"),
                    reportingScript(prefix.path(QStringLiteral("informe"))));
    QVERIFY(QFile::setPermissions(prefix.path(QStringLiteral("bin/wine")), executable));
    prefix.makeFolder(QStringLiteral("vacio"));
    LinuxProcesses processes(
        prefix.prefix(),
        {prefix.path(wineInstalled ? QStringLiteral("bin") : QStringLiteral("vacio"))});

    const QRegularExpression logged(QStringLiteral("^Cannot start .*") + reason);
    if (readiness != Readiness::Ready)
        QTest::ignoreMessage(QtDebugMsg, logged);
    QCOMPARE(processes.readiness(program), readiness);
    QTest::ignoreMessage(QtDebugMsg, logged);
    QVERIFY_THROWS_EXCEPTION(PlatformError, processes.start(program, Style::NormalWithFocus));
}

void tst_LinuxProcesses::listsItsOwnFolders_data()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString parent = QFileInfo(folder).absolutePath();

    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("windowsPath");

    QTest::newRow("a drive on the launcher's folder") << folder << "E:\\";
    QTest::newRow("a drive on the folder above")
        << parent << QStringLiteral("E:\\") + QFileInfo(folder).fileName();
    QTest::newRow("Z: on the file system root")
        << "/" << QStringLiteral("Z:") + QString(folder).replace(u'/', u'\\');
    QTest::newRow("no drive holds it") << QString() << QString();
}

void tst_LinuxProcesses::listsItsOwnFolders()
{
    QFETCH(QString, target);
    QFETCH(QString, windowsPath);

    TestPrefix prefix;
    // The maker's discs come first, in drive order, ready or not.
    prefix.makeFile(QStringLiteral("cd1/LEAME.TXT"));
    prefix.link(u'f', QStringLiteral("cd1"));
    prefix.link(u'd', QStringLiteral("cd-vacio"));
    prefix.setDriveTypes("\"d:\"=\"cdrom\"\n\"f:\"=\"cdrom\"");
    if (!target.isEmpty())
        prefix.link(target == u'/' ? u'z' : u'e', target);
    LinuxProcesses processes(prefix.prefix(), {});

    QStringList expected{QStringLiteral("D:\\"), QStringLiteral("F:\\")};
    if (windowsPath.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("launcher's folder")));
    else
        expected.append(windowsPath);
    QCOMPARE(processes.ownFolders(), expected);
}

QTEST_GUILESS_MAIN(tst_LinuxProcesses)
#include "tst_linuxprocesses.moc"
