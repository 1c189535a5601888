#include "FakePlatform.h"
#include "ProgramCatalogue.h"
#include "ProgramLocator.h"

#include <QTest>

using namespace Installer;
using Installer::Fakes::FakeDrive;
using Installer::Fakes::FakePlatform;

namespace {

enum class Answer
{
    None,
    Download,
    Retry,
    Exit,
    CloseWithoutButton
};
enum class Disc
{
    None,
    WithSetup,
    WithoutSetup,
    AfterQuestion
};

const QString kWinOruFolder = QStringLiteral("D:\\Programas\\Oru\\WinOru");
const QString kCdMessage = QStringLiteral("No se encontró el CD de Zunel Software en su CD-ROM");
const QString kNoSetupMessage = QStringLiteral(
    "No se encontró ningún programa de Instalación en la carpeta D:\\Programas\\Oru\\WinOru");

QString address(const char *downloadKey)
{
    return QStringLiteral("http://") + ProgramCatalogue::downloadHost() +
           QStringLiteral("/download.jsp?file=") + QString::fromLatin1(downloadKey);
}

// A fake machine with a fixed disk C: and an empty CD-ROM drive D:, and a
// locator whose question answers as told.
struct Machine
{
    Machine()
    {
        fakes.fileSystem.drives = {FakeDrive{Drive::Fixed, true, QStringLiteral("C:")},
                                   FakeDrive{Drive::CdRom, false, QStringLiteral("D:")}};
    }

    void insertDisc(const QStringList &files)
    {
        fakes.fileSystem.drives[1].ready = true;
        fakes.fileSystem.addFolder(kWinOruFolder, files);
    }

    FakePlatform fakes;
    Platform platform = fakes.platform();
    Answer answer = Answer::None;
    QStringList questions;
    std::function<void()> whileAsking;
    ProgramLocator locator{platform, [this](const QString &message) {
                               questions.append(message);
                               if (whileAsking)
                                   whileAsking();
                               switch (answer) {
                               case Answer::Download:
                                   locator.SetInstalarDesdeElCD(false);
                                   locator.SetHacerDownload(true);
                                   break;
                               case Answer::Retry:
                                   locator.SetInstalarDesdeElCD(true);
                                   locator.SetHacerDownload(false);
                                   break;
                               case Answer::Exit:
                                   locator.SetInstalarDesdeElCD(false);
                                   locator.SetHacerDownload(false);
                                   break;
                               case Answer::None:
                               case Answer::CloseWithoutButton:
                                   break;
                               }
                           }};
};

QStringList messageTexts(const Machine &machine)
{
    QStringList texts;
    for (const auto &[text, caption] : machine.fakes.messages.shown) {
        if (caption != QStringLiteral("InstZunel"))
            texts.append(QStringLiteral("wrong caption: ") + caption);
        texts.append(text);
    }
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Disc)
Q_DECLARE_METATYPE(Installer::Fakes::FakeDrive)
Q_DECLARE_METATYPE(Installer::Processes::Readiness)

class tst_ProgramLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesEverySituation_data();
    void decidesEverySituation();
    void looksForTheCdOnReadyCdRomDrives_data();
    void looksForTheCdOnReadyCdRomDrives();
    void takesTheFirstExeInListingOrder_data();
    void takesTheFirstExeInListingOrder();
    void asksWithTheProgramsName();
    void browserFailuresAreIgnored();
    void saysWhatKeepsTheSetupFromStarting_data();
    void saysWhatKeepsTheSetupFromStarting();
    void saysWhoTurnedTheStartDown_data();
    void saysWhoTurnedTheStartDown();
};

void tst_ProgramLocator::decidesEverySituation_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Disc>("disc");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("instalarDesdeElCD");
    QTest::addColumn<bool>("hacerDownload");

    const QStringList none;
    QTest::newRow("utility") << "abToolMHT" << Disc::WithSetup << Answer::None << false << none
                             << QStringList{address("MultiHerramienta.zip")} << 0 << false << true;
    QTest::newRow("utility with a space in its key")
        << "abToolMsdeSup" << Disc::None << Answer::None << false << none
        << QStringList{address("Supervisar%20MSDE.zip")} << 0 << false << true;
    QTest::newRow("CD found at once, setup found") << "WinOru" << Disc::WithSetup << Answer::None
                                                   << true << none << none << 0 << true << false;
    QTest::newRow("CD found at once, no setup")
        << "WinOru" << Disc::WithoutSetup << Answer::None << false << QStringList{kNoSetupMessage}
        << none << 0 << true << false;
    QTest::newRow("CD missing, download")
        << "WinOru" << Disc::None << Answer::Download << false << none
        << QStringList{address("ac_oru_windows")} << 1 << false << true;
    QTest::newRow("CD missing, retry with the CD now in")
        << "WinOru" << Disc::AfterQuestion << Answer::Retry << true << none << none << 1 << true
        << false;
    QTest::newRow("CD missing, retry, still no CD")
        << "WinOru" << Disc::None << Answer::Retry << false << QStringList{kCdMessage} << none << 1
        << true << false;
    QTest::newRow("CD missing, exit")
        << "WinOru" << Disc::None << Answer::Exit << false << none << none << 1 << false << false;
    QTest::newRow("CD missing, question closed without a button")
        << "WinOru" << Disc::None << Answer::CloseWithoutButton << false << QStringList{kCdMessage}
        << none << 1 << true << false;
}

void tst_ProgramLocator::decidesEverySituation()
{
    QFETCH(QString, key);
    QFETCH(Disc, disc);
    QFETCH(Answer, answer);
    QFETCH(bool, found);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, opened);
    QFETCH(int, questions);
    QFETCH(bool, instalarDesdeElCD);
    QFETCH(bool, hacerDownload);

    Machine machine;
    machine.answer = answer;
    if (disc == Disc::WithSetup)
        machine.insertDisc({QStringLiteral("readme.txt"), QStringLiteral("SETUP.EXE")});
    else if (disc == Disc::WithoutSetup)
        machine.insertDisc({QStringLiteral("readme.txt")});
    else if (disc == Disc::AfterQuestion)
        machine.whileAsking = [&] {
            machine.insertDisc({QStringLiteral("SETUP.EXE")});
        };
    machine.locator.setNombreDeLaHerramienta(key);

    QCOMPARE(machine.locator.fUbicaElInstalador(), found);
    QCOMPARE(messageTexts(machine), messages);
    QStringList navigated;
    for (const QString &call : machine.fakes.browsers.calls) {
        if (call.startsWith(QStringLiteral("Navigate2 ")))
            navigated.append(call.mid(10));
    }
    QCOMPARE(navigated, opened);
    QCOMPARE(machine.questions.size(), questions);
    QCOMPARE(machine.locator.InstalarDesdeElCD(), instalarDesdeElCD);
    QCOMPARE(machine.locator.HacerDownload(), hacerDownload);
    if (ProgramCatalogue::fEsUnUtilitario(key))
        QVERIFY(!machine.fakes.fileSystem.queries.contains(QStringLiteral("Drives")));
    if (found) {
        QCOMPARE(machine.locator.CarpetaEnElCD(), kWinOruFolder);
        QCOMPARE(machine.locator.fProgramaDeInstalacion(),
                 kWinOruFolder + QStringLiteral("\\SETUP.EXE"));
    }
    if (answer == Answer::Download) // no second search after choosing the download
        QCOMPARE(machine.fakes.fileSystem.queries.count(QStringLiteral("Drives")), 1);
}

void tst_ProgramLocator::looksForTheCdOnReadyCdRomDrives_data()
{
    QTest::addColumn<QList<FakeDrive>>("drives");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("message");

    const FakeDrive fixed{Drive::Fixed, true, QStringLiteral("C:")};
    const FakeDrive emptyD{Drive::CdRom, false, QStringLiteral("D:")};
    const FakeDrive readyD{Drive::CdRom, true, QStringLiteral("D:")};
    const FakeDrive readyE{Drive::CdRom, true, QStringLiteral("E:")};
    const FakeDrive throwingD{Drive::CdRom, true, QStringLiteral("D:"), false, true};
    const FakeDrive unknownTypeD{Drive::CdRom, true, QStringLiteral("D:"), true, false};
    const QString onE = QStringLiteral("E:\\Programas\\Oru\\WinOru");

    QTest::newRow("second drive holds it, first empty")
        << QList<FakeDrive>{fixed, emptyD, readyE} << QStringList{onE} << onE << false;
    QTest::newRow("first matching drive wins")
        << QList<FakeDrive>{readyD, readyE} << QStringList{kWinOruFolder, onE} << kWinOruFolder
        << false;
    QTest::newRow("disc without the folder")
        << QList<FakeDrive>{fixed, readyD} << QStringList{} << QString() << true;
    QTest::newRow("no CD-ROM drive, no message")
        << QList<FakeDrive>{fixed} << QStringList{} << QString() << false;
    QTest::newRow("folder on a fixed disk does not count")
        << QList<FakeDrive>{FakeDrive{Drive::Fixed, true, QStringLiteral("D:")}}
        << QStringList{kWinOruFolder} << QString() << false;
    QTest::newRow("failing drive is passed over")
        << QList<FakeDrive>{throwingD, readyE} << QStringList{kWinOruFolder, onE} << onE << false;
    QTest::newRow("drive of unknown type is passed over")
        << QList<FakeDrive>{unknownTypeD} << QStringList{kWinOruFolder} << QString() << false;
}

void tst_ProgramLocator::looksForTheCdOnReadyCdRomDrives()
{
    QFETCH(QList<FakeDrive>, drives);
    QFETCH(QStringList, folders);
    QFETCH(QString, found);
    QFETCH(bool, message);

    Machine machine;
    machine.fakes.fileSystem.drives = drives;
    for (const QString &folder : folders)
        machine.fakes.fileSystem.addFolder(folder, {QStringLiteral("SETUP.EXE")});
    machine.locator.setNombreDeLaHerramienta(QStringLiteral("WinOru"));

    QCOMPARE(machine.locator.fBuscaElCD(true), !found.isEmpty());
    QCOMPARE(machine.locator.CarpetaEnElCD(), found);
    QCOMPARE(messageTexts(machine), message ? QStringList{kCdMessage} : QStringList{});

    // A drives collection that cannot be read finds nothing and says nothing.
    machine.fakes.fileSystem.throwsOnDrives = true;
    machine.fakes.messages.shown.clear();
    QCOMPARE(machine.locator.fBuscaElCD(true), false);
    QCOMPARE(machine.locator.CarpetaEnElCD(), QString());
    QVERIFY(machine.fakes.messages.shown.isEmpty());
}

void tst_ProgramLocator::takesTheFirstExeInListingOrder_data()
{
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("setup among others")
        << QStringList{"readme.txt", "SETUP.EXE", "setup.lst"} << "SETUP.EXE";
    QTest::newRow("listing order, not name order")
        << QStringList{"INSTALAR.EXE", "SETUP.EXE"} << "INSTALAR.EXE";
    QTest::newRow("lower case") << QStringList{"setup.exe"} << "setup.exe";
    QTest::newRow("no dot") << QStringList{"DATOSEXE"} << "DATOSEXE";
    QTest::newRow("short name") << QStringList{"EX", "a.Exe"} << "a.Exe";
    QTest::newRow("no executable") << QStringList{"readme.txt", "setup.ex_"} << "";
    QTest::newRow("empty folder") << QStringList{} << "";
}

void tst_ProgramLocator::takesTheFirstExeInListingOrder()
{
    QFETCH(QStringList, listing);
    QFETCH(QString, chosen);

    Machine machine;
    machine.fakes.fileSystem.addFolder(kWinOruFolder, listing);
    QString file;
    const QString answer =
        machine.locator.fBuscaElPrimerArchivoEjecutableEnElPath(file, kWinOruFolder, true);

    QCOMPARE(answer, chosen.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
    QCOMPARE(file, chosen);
    QCOMPARE(messageTexts(machine),
             chosen.isEmpty() ? QStringList{kNoSetupMessage} : QStringList{});
    if (!chosen.isEmpty())
        QCOMPARE(machine.fakes.fileSystem.visited,
                 int(listing.indexOf(chosen)) + 1); // stops at the match

    // A folder that cannot be listed finds nothing, and leaves the name alone.
    machine.fakes.fileSystem.throwingPaths.insert(kWinOruFolder.toUpper());
    QString untouched = QStringLiteral("previous");
    QCOMPARE(
        machine.locator.fBuscaElPrimerArchivoEjecutableEnElPath(untouched, kWinOruFolder, false),
        QStringLiteral("False"));
    QCOMPARE(untouched, QStringLiteral("previous"));
}

void tst_ProgramLocator::asksWithTheProgramsName()
{
    Machine machine;
    machine.locator.setNombreDeLaHerramienta(QStringLiteral("LUCW"));
    const QString expected = QStringLiteral(
        "No fué encontrado el CD de instalación de los programas de Zunel Software. \r\r"
        "Usted puede descargar el instalador/actualizador para la última versión del programa "
        "Lúcora Zunel desde el la Página Web de Zunel Software haciendo click en el botón "
        "\"Descargar Archivo\". (Para hacerlo debe estar conectado a Internet)\r\r"
        "Recuerde que una vez descargado el programa, debe abrirlo haciendo doble click en el "
        "ícono del programa en la carpeta donde lo guardó.");
    QCOMPARE(machine.locator.fMensajeDePregunta(), expected);

    machine.answer = Answer::Exit;
    machine.locator.SetHacerDownload(true);
    QCOMPARE(machine.locator.fPreguntaQueHacer(), false); // each question starts cleared
    QCOMPARE(machine.questions, QStringList{expected});
}

void tst_ProgramLocator::browserFailuresAreIgnored()
{
    Machine machine;
    machine.locator.setNombreDeLaHerramienta(QStringLiteral("abToolMHT"));
    machine.fakes.browsers.throwsOnCreate = true;
    QCOMPARE(machine.locator.fUbicaElInstalador(), false);
    QVERIFY(machine.fakes.browsers.calls.isEmpty());

    machine.fakes.browsers.throwsOnCreate = false;
    machine.fakes.browsers.throwsOnNavigate = true;
    QCOMPARE(machine.locator.fUbicaElInstalador(), false);
    // The steps after the failing one are skipped; the browser is let go.
    QCOMPARE(machine.fakes.browsers.calls, (QStringList{"Left 0", "Top 0", "released"}));

    machine.fakes.browsers.throwsOnNavigate = false;
    machine.fakes.browsers.calls.clear();
    machine.locator.DescargarPrograma(QStringLiteral("WinOru"));
    QCOMPARE(
        machine.fakes.browsers.calls,
        (QStringList{"Left 0", "Top 0", QStringLiteral("Navigate2 ") + address("ac_oru_windows"),
                     "Visible true", "released"}));
}

void tst_ProgramLocator::saysWhatKeepsTheSetupFromStarting_data()
{
    using Readiness = Processes::Readiness;
    QTest::addColumn<Readiness>("readiness");
    QTest::addColumn<QString>("message");

    const QString start = QStringLiteral("El programa de instalación de ORU Zunel (Windows), "
                                         "D:\\Programas\\Oru\\WinOru\\SETUP.EXE, ");
    QTest::newRow("ready") << Readiness::Ready << QString();
    QTest::newRow("Wine missing")
        << Readiness::WineMissing
        << start + "es un programa de Windows y Wine no está instalado.\r\rInstale Wine, ejecute "
                   "winecfg una vez y vuelva a hacer click en el programa.";
    QTest::newRow("no DOSBox")
        << Readiness::NeedsDosBox
        << start + "es un programa de DOS, que se ejecuta con DOSBox, y DOSBox no está "
                   "instalado.\r\rEn Debian, Ubuntu y sus derivados se instala con estas órdenes, "
                   "en una terminal:\r\rsudo apt install dosbox\r\rDespués vuelva a hacer click "
                   "en el programa.";
    QTest::newRow("16-bit program, WoW64 Wine")
        << Readiness::Needs16BitWine
        << start +
               "es un programa de Windows de 16 bits, y el Wine de este equipo, que ejecuta los "
               "de 32 bits en modo WoW64, no ejecuta los de 16 bits.\r\rLos ejecuta un Wine con "
               "su propia parte de 32 bits. En Debian, Ubuntu y sus derivados se instala con "
               "estas órdenes, en una terminal:\r\rsudo dpkg --add-architecture i386\rsudo apt "
               "update\rsudo apt install wine32:i386\r\rDespués vuelva a hacer click en el "
               "programa.";
    QTest::newRow("DOS path DOSBox cannot take")
        << Readiness::DosBoxCannotReachIt
        << start + "es un programa de DOS que DOSBox no puede abrir: en DOS su nombre o el de "
                   "una de sus carpetas se confunde con el de otro archivo, o la ruta es más "
                   "larga de lo que DOS admite.\r\rCopie la carpeta del programa en una carpeta "
                   "de nombre corto, como C:\\ZUNEL, y ejecútelo desde allí con DOSBox.";
    QTest::newRow("not a program")
        << Readiness::NotAProgram
        << start + "no es un programa que este equipo pueda ejecutar.\r\rCompruebe que el CD de "
                   "Zunel Software está en la unidad y se lee bien, y vuelva a hacer click en el "
                   "programa.";
    QTest::newRow("gone from the disc")
        << Readiness::Missing
        << start + "no se encuentra.\r\rCompruebe que el CD de Zunel Software está en la unidad "
                   "y se lee bien, y vuelva a hacer click en el programa.";
}

void tst_ProgramLocator::saysWhatKeepsTheSetupFromStarting()
{
    QFETCH(Processes::Readiness, readiness);
    QFETCH(QString, message);

    Machine machine;
    machine.insertDisc({QStringLiteral("SETUP.EXE")});
    machine.fakes.processes.ready = readiness;
    machine.locator.setNombreDeLaHerramienta(QStringLiteral("WinOru"));
    QVERIFY(machine.locator.fUbicaElInstalador());

    if (!message.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QString(message).replace(u'\r', u' ')));
    QCOMPARE(machine.locator.fPuedeIniciarLaInstalacion(), message.isEmpty());
    if (message.isEmpty())
        QVERIFY(machine.fakes.messages.shown.isEmpty());
    else
        QCOMPARE(machine.fakes.messages.shown,
                 (QList<std::pair<QString, QString>>{{message, QStringLiteral("InstZunel")}}));
}

void tst_ProgramLocator::saysWhoTurnedTheStartDown_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("message");

    const QString start = QStringLiteral("No se pudo iniciar el programa de instalación de ORU "
                                         "Zunel (Windows), D:\\Programas\\Oru\\WinOru\\SETUP.EXE, ");
    const QString remedy = QStringLiteral("\r\rCompruebe que el CD de Zunel Software está en la "
                                          "unidad y se lee bien, y vuelva a hacer click en el "
                                          "programa.");
    QTest::newRow("started") << "started" << QString();
    QTest::newRow("Wine refused it") << "wine" << start + "porque Wine no pudo ejecutarlo." + remedy;
    // Such as a native program on an image mounted without execution.
    QTest::newRow("the system could not start it")
        << "system" << start + "porque el sistema no pudo ejecutarlo." + remedy;
}

void tst_ProgramLocator::saysWhoTurnedTheStartDown()
{
    QFETCH(QString, outcome);
    QFETCH(QString, message);

    Machine machine;
    machine.insertDisc({QStringLiteral("SETUP.EXE")});
    machine.fakes.processes.throwsOnStart = outcome == u"system";
    machine.locator.setNombreDeLaHerramienta(QStringLiteral("WinOru"));
    QVERIFY(machine.locator.fUbicaElInstalador());
    machine.locator.IniciaLaInstalacion();
    if (outcome != u"system")
        machine.fakes.processes.answerLastStart(
            outcome == u"wine" ? QStringLiteral("wine ended with status 1") : QString());

    if (message.isEmpty())
        QVERIFY(machine.fakes.messages.shown.isEmpty());
    else
        QCOMPARE(machine.fakes.messages.shown,
                 (QList<std::pair<QString, QString>>{{message, QStringLiteral("InstZunel")}}));
}

QTEST_APPLESS_MAIN(tst_ProgramLocator)
#include "tst_programlocator.moc"
