/*
 * Checks how ComponentCheck chooses between opening the main window, starting the components'
 * installer and telling the user what is missing. The first tests take the helpers alone: which
 * characters a directory may hold and how the Windows directory is cleaned. The later ones run the
 * whole decision over a FakePlatform, set up beforehand and read afterwards through its recorded
 * queries, starts and messages. Tests that need fakes build their own, so no state passes between
 * them. The fake file system compares paths as text apart from letter case, so the number of
 * backslashes matters.
 */
#include "ComponentCheck.h"
#include "FakePlatform.h"

#include <QTest>

using namespace Installer;
using Installer::Fakes::FakePlatform;

// Qt Test takes a slot ending in _data as the table for the test of the same name, so the two
// names must change together.
class tst_ComponentCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsDirectoryCharacters_data();
    void acceptsDirectoryCharacters();
    void removesRejectedCharacters();
    void cleansTheWindowsDirectory_data();
    void cleansTheWindowsDirectory();
    void makesAllEightTestsInOrder();
    void decidesWhereTheComponentsLie_data();
    void decidesWhereTheComponentsLie();
    void installerFromADriveRootHasTwoBackslashes();
    void failuresAreIgnored();
    void looksForTheInstallerInEveryOwnFolder();
    void tellsWhatIsMissing_data();
    void tellsWhatIsMissing();
};

namespace {

// Must match the name ComponentCheck looks for, apart from letter case, or the fake file is never
// found.
const QString kInstaller = QStringLiteral("Instalar Componentes Zunel.exe");

} // namespace

void tst_ComponentCheck::acceptsDirectoryCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // The text doubles as the row name. "C:\x" passes on its first character, the counterpart of "
    // a" below.
    for (const char *accepted :
         {"~", "-", ".", "_", ":", "\\", "A", "Z", "a", "z", "0", "9", "\b", "C:\\x"})
        QTest::addRow("'%s'", accepted) << QString::fromLatin1(accepted) << true;
    QTest::newRow("space") << " " << false;
    QTest::newRow("accented letter") << QStringLiteral("á") << false;
    QTest::newRow("n tilde") << QStringLiteral("ñ") << false;
    QTest::newRow("empty") << "" << false;
    // One character long, unlike the empty row, which has no first character to judge.
    QTest::newRow("NUL") << QString(QChar(u'\0')) << false;
    QTest::newRow("slash") << "/" << false;
    QTest::newRow("only the first counts") << " a" << false;
}

void tst_ComponentCheck::acceptsDirectoryCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(EsUnCaracterValidoParaDirectorio(text), accepted);
}

void tst_ComponentCheck::removesRejectedCharacters()
{
    // The ñ and the space go, the backslash, tilde and dot stay: 12 characters become 10.
    const QString original = QStringLiteral("C:\\Año 2~1.x");
    QCOMPARE(QuitaCaracteresInvalidosParaDirectorio(original), QStringLiteral("C:\\Ao2~1.x"));
    // The caller's string must keep its ñ and space, so cleaning may not edit it in place.
    QCOMPARE(original, QStringLiteral("C:\\Año 2~1.x"));
    QCOMPARE(QuitaCaracteresInvalidosParaDirectorio(QString()), QString());
}

void tst_ComponentCheck::cleansTheWindowsDirectory_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("plain") << QByteArray("C:\\WINDOWS") << "C:\\WINDOWS";
    QTest::newRow("space inside") << QByteArray("C:\\MI WIN") << "C:\\MIWIN";
    // The escape ends at N, which is no hexadecimal digit, so a single byte above 127 stands
    // between W and N. The QByteArray column carries it to the fake undecoded.
    QTest::newRow("accented letter in the ANSI code page") << QByteArray("C:\\W\xcdN") << "C:\\WN";
    QTest::newRow("leading spaces") << QByteArray("  C:\\WIN") << "C:\\WIN";
}

void tst_ComponentCheck::cleansTheWindowsDirectory()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, cleaned);

    FakePlatform fakes;
    fakes.windowsDirectory.directory = written;
    Platform platform = fakes.platform();
    ComponentCheck check(platform);
    QCOMPARE(check.getDirectorioDeWindows(), cleaned);
}

void tst_ComponentCheck::makesAllEightTestsInOrder()
{
    FakePlatform fakes;
    // Both files lie in the first place tried, so the full list of queries below proves that a hit
    // doesn't cut the search short.
    fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM\\QVTextBox.ocx"));
    fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM\\KMTextBox.ocx"));
    Platform platform = fakes.platform();
    ComponentCheck check(platform);

    QVERIFY(check.fComponentesInstalados());
    QStringList expected;
    // Two files by four places give the eight queries, grouped by file.
    for (const char *file : {"QVTextBox.ocx", "KMTextBox.ocx"}) {
        const QString name = QString::fromLatin1(file);
        expected << QStringLiteral("FileExists C:\\WINDOWS\\SYSTEM\\") + name
                 << QStringLiteral("FileExists C:\\WINDOWS\\SYSTEM32\\") + name
                 << QStringLiteral("FileExists C:\\Archivos de Programa\\Zunel\\Bin\\Comun\\") +
                        name
                 << QStringLiteral("FileExists C:\\Program Files\\Zunel\\Bin\\Comun\\") + name;
    }
    // The fake logs folder, drive and listing queries in the same list, so equality also rules
    // those out.
    QCOMPARE(fakes.fileSystem.queries, expected);
    QCOMPARE(fakes.windowsDirectory.calls, 8); // every path built afresh
    // All in one run of lookups, which resolves the drive once.
    QCOMPARE(fakes.fileSystem.lookupRuns, 1);
    // Back at 0: the run that was begun has also been ended.
    QCOMPARE(fakes.fileSystem.openRuns, 0);
    QCOMPARE(fakes.fileSystem.queriesOutsideRuns, QStringList());
}

void tst_ComponentCheck::decidesWhereTheComponentsLie_data()
{
    QTest::addColumn<QByteArray>("windows");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("mainWindowOpened");

    QTest::newRow("only the first edition, in SYSTEM32")
        << QByteArray("C:\\WINDOWS") << QStringList{"C:\\WINDOWS\\SYSTEM32\\QVTextBox.ocx"}
        << false;
    QTest::newRow("in Program Files and in SYSTEM")
        << QByteArray("C:\\WINDOWS")
        << QStringList{"C:\\Program Files\\Zunel\\Bin\\Comun\\QVTextBox.ocx",
                       "C:\\WINDOWS\\SYSTEM\\KMTextBox.ocx"}
        << true;
    QTest::newRow("in Archivos de Programa and SYSTEM32")
        << QByteArray("C:\\WINDOWS")
        << QStringList{"C:\\Archivos de Programa\\Zunel\\Bin\\Comun\\QVTextBox.ocx",
                       "C:\\WINDOWS\\SYSTEM32\\KMTextBox.ocx"}
        << true;
    QTest::newRow("none") << QByteArray("C:\\WINDOWS") << QStringList{} << false;
    // The files lie under "C:\MIWIN" because the search uses the directory with its space removed.
    QTest::newRow("directory with a space looks in the cleaned one")
        << QByteArray("C:\\MI WIN")
        << QStringList{"C:\\MIWIN\\SYSTEM\\QVTextBox.ocx", "C:\\MIWIN\\SYSTEM32\\KMTextBox.ocx"}
        << true;
    // The drive of Program Files follows the Windows directory: "E:\WINNT" leads to "E:\Program
    // Files".
    QTest::newRow("on another drive")
        << QByteArray("E:\\WINNT")
        << QStringList{"E:\\WINNT\\SYSTEM\\QVTextBox.ocx",
                       "E:\\Program Files\\Zunel\\Bin\\Comun\\KMTextBox.ocx"}
        << true;
}

void tst_ComponentCheck::decidesWhereTheComponentsLie()
{
    QFETCH(QByteArray, windows);
    QFETCH(QStringList, files);
    QFETCH(bool, mainWindowOpened);

    FakePlatform fakes;
    fakes.windowsDirectory.directory = windows;
    for (const QString &file : files)
        fakes.fileSystem.addFile(file);
    // Present for all rows, so a missing component ends in a start and not in the message about a
    // missing installer.
    fakes.fileSystem.addFile(QStringLiteral("C:\\Zunel\\") + kInstaller);
    Platform platform = fakes.platform();
    ComponentCheck check(platform);
    bool opened = false;
    const ComponentCheck::Outcome outcome = check.VerificaComponentes([&] { opened = true; });

    QCOMPARE(opened, mainWindowOpened);
    QCOMPARE(outcome, mainWindowOpened ? ComponentCheck::Outcome::MainWindowOpened
                                       : ComponentCheck::Outcome::InstallerStarting);
    QVERIFY(fakes.messages.shown.isEmpty());
    if (mainWindowOpened) {
        QVERIFY(fakes.processes.started.isEmpty());
    } else {
        // QCOMPARE leaves the test on a mismatch, which keeps first() below from reading an empty
        // list.
        QCOMPARE(fakes.processes.started.size(), 1);
        QCOMPARE(fakes.processes.started.first().first,
                 QStringLiteral("C:\\Zunel\\Instalar Componentes Zunel.exe"));
        QCOMPARE(fakes.processes.started.first().second, Processes::WindowStyle::NormalWithFocus);
    }
}

void tst_ComponentCheck::installerFromADriveRootHasTwoBackslashes()
{
    FakePlatform fakes;
    fakes.processes.folders = {QStringLiteral("D:\\")};
    // The folder already ends in a backslash and another is put before the file name. The fake
    // doesn't fold the two into one, so the file has to be registered in the same form to be
    // found.
    fakes.fileSystem.addFile(QStringLiteral("D:\\\\") + kInstaller);
    Platform platform = fakes.platform();
    ComponentCheck check(platform);
    check.VerificaComponentes([] {});
    QCOMPARE(fakes.processes.started.first().first,
             QStringLiteral("D:\\\\Instalar Componentes Zunel.exe"));
}

void tst_ComponentCheck::failuresAreIgnored()
{
    FakePlatform fakes;
    Platform platform = fakes.platform();
    ComponentCheck check(platform);

    // A file system that fails every test lets the main window open.
    for (const char *place : {"C:\\WINDOWS\\SYSTEM\\", "C:\\WINDOWS\\SYSTEM32\\",
                              "C:\\Archivos de Programa\\Zunel\\Bin\\Comun\\",
                              "C:\\Program Files\\Zunel\\Bin\\Comun\\"}) {
        // Written in upper case because throwingPaths is searched for upper-cased paths; a
        // mixed-case entry would never match. Two files in four places cover the eight lookups.
        for (const char *file : {"QVTEXTBOX.OCX", "KMTEXTBOX.OCX"})
            fakes.fileSystem.throwingPaths.insert(QString::fromLatin1(place).toUpper() +
                                                  QString::fromLatin1(file));
    }
    bool opened = false;
    // No component was added to the fake, so the window opens solely because a failed lookup
    // doesn't count as a missing file.
    check.VerificaComponentes([&] { opened = true; });
    QVERIFY(opened);

    // No Windows directory: the buffer's spaces trim away to nothing.
    fakes.windowsDirectory.throws = true;
    QCOMPARE(check.getDirectorioDeWindows(), QString());
    QCOMPARE(check.fPathEnSystem(QStringLiteral("x.ocx")), QStringLiteral("\\SYSTEM\\x.ocx"));
}

void tst_ComponentCheck::looksForTheInstallerInEveryOwnFolder()
{
    FakePlatform fakes;
    // The first folder has no installer and the other two do, so the start from "E:\" shows that
    // the search keeps this order and the first hit wins.
    fakes.processes.folders = {QStringLiteral("D:\\"), QStringLiteral("E:\\"),
                               QStringLiteral("C:\\Zunel")};
    fakes.fileSystem.addFile(QStringLiteral("E:\\\\") + kInstaller);
    fakes.fileSystem.addFile(QStringLiteral("C:\\Zunel\\") + kInstaller);
    Platform platform = fakes.platform();
    ComponentCheck check(platform);

    QList<ComponentCheck::Outcome> answers;
    // The return value comes at once; the final outcome reaches the second callback after the
    // start's watcher is answered.
    QCOMPARE(check.VerificaComponentes([] {}, [&](auto outcome) { answers.append(outcome); }),
             ComponentCheck::Outcome::InstallerStarting);
    QCOMPARE(fakes.processes.started.size(), 1);
    QCOMPARE(fakes.processes.started.first().first, QStringLiteral("E:\\\\") + kInstaller);
    QVERIFY(answers.isEmpty());
    fakes.processes.answerLastStart(QString());
    QCOMPARE(answers, QList{ComponentCheck::Outcome::InstallerStarted});
}

void tst_ComponentCheck::tellsWhatIsMissing_data()
{
    // Picks the branches taken in tellsWhatIsMissing. A key unknown there leaves the installer
    // present and startable, so the row would fail on its outcome.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");

    QTest::newRow("no Wine prefix")
        << "noPrefix"
        << "No se encontró la configuración de Wine de su usuario, donde se instalan los programas "
           "de Windows.\r\rInstale Wine si aún no lo tiene, ejecute winecfg una vez para crear la "
           "configuración y vuelva a abrir el instalador.";
    QTest::newRow("no installer in any own folder")
        << "noInstaller"
        << "Faltan los componentes QVTextBox.ocx y KMTextBox.ocx y no se encontró su instalador, "
           "\"Instalar Componentes Zunel.exe\".\r\rInserte el CD de Zunel Software en la unidad "
           "de CD-ROM y vuelva a abrir el instalador.";
    // With one edition present, the text turns to the singular and names just the other.
    QTest::newRow("one edition missing, no installer")
        << "oneMissing"
        << "Falta el componente KMTextBox.ocx y no se encontró su instalador, \"Instalar "
           "Componentes Zunel.exe\".\r\rInserte el CD de Zunel Software en la unidad de CD-ROM y "
           "vuelva a abrir el instalador.";
    QTest::newRow("Wine missing")
        << "noWine"
        << "Faltan los componentes QVTextBox.ocx y KMTextBox.ocx. Su instalador, D:\\Instalar "
           "Componentes Zunel.exe, es un programa de Windows y Wine no está instalado.\r\rInstale "
           "Wine, ejecute winecfg una vez y vuelva a abrir el instalador.";
    QTest::newRow("no 32-bit Wine")
        << "no32Bit"
        << "Faltan los componentes QVTextBox.ocx y KMTextBox.ocx. Su instalador, D:\\Instalar "
           "Componentes Zunel.exe, es un programa de Windows de 32 bits (o de 16) y en este equipo "
           "falta el soporte de 32 bits de Wine.\r\rEn Debian, Ubuntu y sus derivados se instala "
           "con estas órdenes, en una terminal:\r\rsudo dpkg --add-architecture i386\rsudo apt "
           "update\rsudo apt install wine32:i386\r\rDespués vuelva a abrir el instalador.";
    QTest::newRow("installer does not start")
        << "noStart"
        << "Faltan los componentes QVTextBox.ocx y KMTextBox.ocx y no se pudo iniciar su "
           "instalador, D:\\Instalar Componentes Zunel.exe.\r\rCompruebe que el CD de Zunel "
           "Software está en la unidad y se lee bien, y vuelva a abrir el instalador.";
    // The text after the first \r is that of the PlatformError thrown by the test's callback, so
    // the two must change together.
    QTest::newRow("main window cannot be created")
        << "noMainWindow"
        << "No se pudo abrir la ventana principal del instalador:\rNo se encontró el control "
           "\"QVTextBox.QVText\"\r\rVuelva a instalar el instalador de programas Zunel.";
}

void tst_ComponentCheck::tellsWhatIsMissing()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);

    // The disc's root, as the launcher's folder: the installer's command
    // line holds two backslashes in a row, a message one.
    FakePlatform fakes;
    fakes.processes.folders = {QStringLiteral("D:\\")};
    if (situation != u"noInstaller" && situation != u"oneMissing")
        fakes.fileSystem.addFile(QStringLiteral("D:\\\\") + kInstaller);
    // The fake then writes just a NUL and returns a length of 0, without throwing.
    if (situation == u"noPrefix")
        fakes.windowsDirectory.directory.clear();
    if (situation == u"noWine")
        fakes.processes.ready = Processes::Readiness::WineMissing;
    if (situation == u"no32Bit")
        fakes.processes.ready = Processes::Readiness::Needs32BitWine;
    if (situation == u"noStart")
        fakes.processes.throwsOnStart = true;
    // oneMissing gets this file alone; noMainWindow also gets the next one, so that both
    // components are found and the window callback is reached.
    if (situation == u"oneMissing" || situation == u"noMainWindow")
        fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\QVTextBox.ocx"));
    if (situation == u"noMainWindow")
        fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\KMTextBox.ocx"));
    Platform platform = fakes.platform();
    ComponentCheck check(platform);

    // Has to precede the run. ignoreMessage also fails the test when the warning never comes, so
    // this checks that the message is logged with spaces for \r. The copy is needed because
    // replace edits in place and message is compared below.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QString(message).replace(u'\r', u' ')));
    // Meant for noMainWindow. If another row got here, this text would show up in its message and
    // fail the comparison.
    const ComponentCheck::Outcome outcome = check.VerificaComponentes([] {
        throw PlatformError(QStringLiteral("No se encontró el control \"QVTextBox.QVText\""));
    });

    QCOMPARE(outcome, ComponentCheck::Outcome::Failed);
    // Exactly one message, with this caption. The outer parentheses keep the macro from splitting
    // the value at its commas.
    QCOMPARE(fakes.messages.shown,
             (QList<std::pair<QString, QString>>{{message, QStringLiteral("InstZunel")}}));
    // The fake records a start after its checks pass, so this holds in noStart too, where start()
    // throws.
    QVERIFY(fakes.processes.started.isEmpty());
}

// Creates no application object; the fakes answer by direct calls and need no event loop. The moc
// include has to follow the class, whose Q_OBJECT sits in a .cpp file.
QTEST_APPLESS_MAIN(tst_ComponentCheck)
#include "tst_componentcheck.moc"
