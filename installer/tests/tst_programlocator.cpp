/*
 * Tests how the program locator turns a click on a program into a decision: start a setup found on
 * CD, open a download, ask, say something or do nothing. Nothing real is touched, since drives,
 * folders, browsers and processes are fakes that log what is asked of them. Machine::click stands
 * in for the window: it takes the first decision and, if that is a question, feeds the chosen
 * answer back for the final one. Table-driven tests cover whole clicks and the separate searches
 * for CD and executable, and the last ones follow a decision into the starter.
 */
#include "FakePlatform.h"
#include "ProgramCatalogue.h"
#include "ProgramLocator.h"

#include <QTest>

using namespace Installer;
using Installer::Fakes::FakeDrive;
using Installer::Fakes::FakePlatform;

namespace {

// How the question is answered when it comes up. None marks rows that expect no question; should
// one come up anyway, click() answers it like a retry and the count of questions gives it away.
enum class Answer
{
    None,
    Download,
    Retry,
    Exit,
    CloseWithoutButton
};
// What the CD-ROM drive holds during the click. With AfterQuestion the drive is empty for the
// first search and gets its disc while the question is open, so that just a second search can find
// it.
enum class Disc
{
    None,
    WithSetup,
    WithoutSetup,
    AfterQuestion
};

// Lies on D:, the letter of the CD-ROM drive in Machine. The path is spelled out again in
// kNoSetupMessage, so the two must change together.
const QString kWinOruFolder = QStringLiteral("D:\\Programas\\Oru\\WinOru");
const QString kCdMessage = QStringLiteral("No se encontró el CD de Zunel Software en su CD-ROM");
const QString kNoSetupMessage = QStringLiteral(
    "No se encontró ningún programa de Instalación en la carpeta D:\\Programas\\Oru\\WinOru");

// The key is appended as it stands, with no encoding, so a space has to arrive already written as
// %20, as in "Supervisar%20MSDE.zip".
QString address(const char *downloadKey)
{
    return QStringLiteral("http://") + ProgramCatalogue::downloadHost() +
           QStringLiteral("/download.jsp?file=") + QString::fromLatin1(downloadKey);
}

using Action = ProgramLocator::Decision::Action;

// A fake machine with a fixed disk C: and an empty CD-ROM drive D:, and a
// locator whose question answers as told.
struct Machine
{
    Machine()
    {
        // insertDisc() reaches the CD-ROM drive by its position, 1, so it has to stay second in
        // this list.
        fakes.fileSystem.drives = {FakeDrive{Drive::Fixed, true, QStringLiteral("C:")},
                                   FakeDrive{Drive::CdRom, false, QStringLiteral("D:")}};
    }

    // Makes the drive ready and fills the program's folder in one go. The order of `files` is the
    // order in which the locator sees them.
    void insertDisc(const QStringList &files)
    {
        fakes.fileSystem.drives[1].ready = true;
        fakes.fileSystem.addFolder(kWinOruFolder, files);
    }

    // What a click on `key` comes to once the question, if asked, has been
    // answered with the flags its button leaves.
    ProgramLocator::Decision click(const QString &key)
    {
        // The locator doesn't wait for an answer: it returns Ask with the text, and the caller
        // comes back through fSegunLaRespuesta with two flags. Any other action is final already.
        const ProgramLocator::Decision first = locator.fUbicaElInstalador(key);
        if (first.action != Action::Ask)
            return first;
        questions.append(first.text);
        // Runs after the first search has failed and before the answer is handed in, the moment
        // when a user would put the disc in.
        if (whileAsking)
            whileAsking();
        // The flags are (retry, download): download gives (false, true), exit (false, false), and
        // the remaining answers fall through to (true, false). Closing the question without a
        // button thus counts as a retry.
        switch (answer) {
        case Answer::Download:
            return locator.fSegunLaRespuesta(key, false, true);
        case Answer::Exit:
            return locator.fSegunLaRespuesta(key, false, false);
        case Answer::Retry:
        case Answer::None:
        case Answer::CloseWithoutButton:
            break;
        }
        return locator.fSegunLaRespuesta(key, true, false);
    }

    // The order of these members matters, because they are initialised from top to bottom: the
    // platform comes from the fakes, the starter takes the platform, and the locator takes both.
    FakePlatform fakes;
    Platform platform = fakes.platform();
    ProgramStarter starter{platform};
    ProgramLocator locator{platform, starter};
    Answer answer = Answer::None;
    // Texts of the questions asked, in order; the tests check both their number and their wording.
    QStringList questions;
    // Optional: left empty, nothing changes between question and answer.
    std::function<void()> whileAsking;
};

} // namespace

// Qt Test carries the values of a data column in a QVariant, which needs these types known to the
// meta-type system. The declarations have to stand outside any namespace.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Disc)
Q_DECLARE_METATYPE(Installer::Fakes::FakeDrive)
Q_DECLARE_METATYPE(Installer::Processes::Readiness)

class tst_ProgramLocator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a test with the slot of the same name ending in _data and runs it once for
    // each row that slot adds. Renaming one of the two would cut the link.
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
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("opened");
    // The number of times the user is asked, 0 or 1 in these rows.
    QTest::addColumn<int>("questions");

    const QStringList none;
    // The disc is in and has a setup program, yet the download is opened without a question: a
    // utility doesn't go through the CD search.
    QTest::newRow("utility") << "abToolMHT" << Disc::WithSetup << Answer::None << Action::Open
                             << none << QStringList{address("MultiHerramienta.zip")} << 0;
    QTest::newRow("utility with a space in its key")
        << "abToolMsdeSup" << Disc::None << Answer::None << Action::Open << none
        << QStringList{address("Supervisar%20MSDE.zip")} << 0;
    QTest::newRow("CD found at once, setup found")
        << "WinOru" << Disc::WithSetup << Answer::None << Action::Start << none << none << 0;
    QTest::newRow("CD found at once, no setup")
        << "WinOru" << Disc::WithoutSetup << Answer::None << Action::Say
        << QStringList{kNoSetupMessage} << none << 0;
    QTest::newRow("CD missing, download")
        << "WinOru" << Disc::None << Answer::Download << Action::Open << none
        << QStringList{address("ac_oru_windows")} << 1;
    // The first search finds D: not ready and asks; the disc goes in; the retry searches again and
    // finds SETUP.EXE. Hence Start with one question and no message.
    QTest::newRow("CD missing, retry with the CD now in")
        << "WinOru" << Disc::AfterQuestion << Answer::Retry << Action::Start << none << none << 1;
    QTest::newRow("CD missing, retry, still no CD")
        << "WinOru" << Disc::None << Answer::Retry << Action::Say << QStringList{kCdMessage} << none
        << 1;
    QTest::newRow("CD missing, exit")
        << "WinOru" << Disc::None << Answer::Exit << Action::Nothing << none << none << 1;
    // Same outcome as a retry without a CD, since both leave the same flags.
    QTest::newRow("CD missing, question closed without a button")
        << "WinOru" << Disc::None << Answer::CloseWithoutButton << Action::Say
        << QStringList{kCdMessage} << none << 1;
}

void tst_ProgramLocator::decidesEverySituation()
{
    QFETCH(QString, key);
    QFETCH(Disc, disc);
    QFETCH(Answer, answer);
    QFETCH(Action, action);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, opened);
    QFETCH(int, questions);

    Machine machine;
    machine.answer = answer;
    // readme.txt is listed first, so the locator has to pass over a file that isn't a program.
    // Disc::None needs no branch, because the machine starts with an empty drive.
    if (disc == Disc::WithSetup)
        machine.insertDisc({QStringLiteral("readme.txt"), QStringLiteral("SETUP.EXE")});
    else if (disc == Disc::WithoutSetup)
        machine.insertDisc({QStringLiteral("readme.txt")});
    else if (disc == Disc::AfterQuestion)
        machine.whileAsking = [&] {
            machine.insertDisc({QStringLiteral("SETUP.EXE")});
        };

    const ProgramLocator::Decision decision = machine.click(key);
    QCOMPARE(decision.action, action);
    // The text counts just for Say. For other actions the left side is an empty list, which
    // requires the row to expect no message.
    QCOMPARE(action == Action::Say ? QStringList{decision.text} : QStringList{}, messages);
    QVERIFY(machine.fakes.messages.shown.isEmpty()); // the window says it
    // An Open decision opens nothing by itself; the download is a separate call made by whoever
    // receives the decision, here the test.
    if (action == Action::Open)
        ProgramLocator::DescargarPrograma(machine.fakes.browsers, key);
    QStringList navigated;
    for (const QString &call : machine.fakes.browsers.calls) {
        // "Navigate2 " is 10 characters long, so mid(10) leaves the address alone. The other
        // logged calls, such as placing the browser window, are not compared here.
        if (call.startsWith(QStringLiteral("Navigate2 ")))
            navigated.append(call.mid(10));
    }
    QCOMPARE(navigated, opened);
    QCOMPARE(machine.questions.size(), questions);
    // Reading the drives would show up as a "Drives" query, so its absence proves that no CD was
    // looked for.
    if (ProgramCatalogue::fEsUnUtilitario(key))
        QVERIFY(!machine.fakes.fileSystem.queries.contains(QStringLiteral("Drives")));
    // The start is planned once, for the setup program found.
    const QStringList planned{kWinOruFolder + QStringLiteral("\\SETUP.EXE")};
    QCOMPARE(machine.fakes.processes.planned, action == Action::Start ? planned : QStringList{});
    if (action == Action::Start) {
        QVERIFY(decision.start.problem.isEmpty());
        // The plan is dereferenced just for a Start decision, after the check that it carries no
        // problem.
        QCOMPARE(decision.start.plan->programPath, planned.first());
    }
    if (answer == Answer::Download) // no second search after choosing the download
        QCOMPARE(machine.fakes.fileSystem.queries.count(QStringLiteral("Drives")), 1);
}

void tst_ProgramLocator::looksForTheCdOnReadyCdRomDrives_data()
{
    QTest::addColumn<QList<FakeDrive>>("drives");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("found");
    // Whether the missing-CD message is expected. An empty result alone doesn't imply it: the rows
    // without a recognised CD-ROM drive expect silence.
    QTest::addColumn<bool>("message");

    const FakeDrive fixed{Drive::Fixed, true, QStringLiteral("C:")};
    const FakeDrive emptyD{Drive::CdRom, false, QStringLiteral("D:")};
    const FakeDrive readyD{Drive::CdRom, true, QStringLiteral("D:")};
    const FakeDrive readyE{Drive::CdRom, true, QStringLiteral("E:")};
    // The last two flags set apart a drive of unknown type (true, false) and one that throws when
    // it is read (false, true).
    const FakeDrive throwingD{Drive::CdRom, true, QStringLiteral("D:"), false, true};
    const FakeDrive unknownTypeD{Drive::CdRom, true, QStringLiteral("D:"), true, false};
    const QString onE = QStringLiteral("E:\\Programas\\Oru\\WinOru");

    QTest::newRow("second drive holds it, first empty")
        << QList<FakeDrive>{fixed, emptyD, readyE} << QStringList{onE} << onE << false;
    // Both discs hold the folder, so the order of the drives alone settles the result.
    QTest::newRow("first matching drive wins")
        << QList<FakeDrive>{readyD, readyE} << QStringList{kWinOruFolder, onE} << kWinOruFolder
        << false;
    // A ready CD-ROM drive was there but held the wrong disc, so the user is told. The next row
    // has no such drive and stays silent.
    QTest::newRow("disc without the folder")
        << QList<FakeDrive>{fixed, readyD} << QStringList{} << QString() << true;
    QTest::newRow("no CD-ROM drive, no message")
        << QList<FakeDrive>{fixed} << QStringList{} << QString() << false;
    QTest::newRow("folder on a fixed disk does not count")
        << QList<FakeDrive>{FakeDrive{Drive::Fixed, true, QStringLiteral("D:")}}
        << QStringList{kWinOruFolder} << QString() << false;
    // D: holds the folder as well, so finding E: shows that the failure of one drive is skipped
    // without ending the search.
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
    // The same file goes into each folder, as this search is about the folder and not its
    // contents.
    for (const QString &folder : folders)
        machine.fakes.fileSystem.addFolder(folder, {QStringLiteral("SETUP.EXE")});
    const QString key = QStringLiteral("WinOru");

    QString said;
    QCOMPARE(machine.locator.fBuscaElCD(key, &said), found);
    QCOMPARE(said, message ? kCdMessage : QString());

    // A drives collection that cannot be read finds nothing and says nothing.
    machine.fakes.fileSystem.throwsOnDrives = true;
    // After the row "disc without the folder" this still holds the message of the first search,
    // which would spoil the check for silence below.
    said.clear();
    QCOMPARE(machine.locator.fBuscaElCD(key, &said), QString());
    QCOMPARE(said, QString());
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
    // The match is on the last three letters, in either case and without asking for a dot, so
    // "DATOSEXE" counts as an executable.
    QTest::newRow("no dot") << QStringList{"DATOSEXE"} << "DATOSEXE";
    // "EX" is shorter than the three letters compared and has to be passed over without trouble.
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
    QString said;
    QCOMPARE(machine.locator.fBuscaElPrimerArchivoEjecutable(kWinOruFolder, &said), chosen);
    QCOMPARE(said, chosen.isEmpty() ? kNoSetupMessage : QString());
    // In the row "setup among others" SETUP.EXE has index 1, so 2 entries may be visited and
    // setup.lst is never reached.
    if (!chosen.isEmpty())
        QCOMPARE(machine.fakes.fileSystem.visited,
                 int(listing.indexOf(chosen)) + 1); // stops at the match

    // A folder that cannot be listed finds nothing.
    machine.fakes.fileSystem.throwingPaths.insert(kWinOruFolder.toUpper());
    // Called without a place for the message, which is optional.
    QCOMPARE(machine.locator.fBuscaElPrimerArchivoEjecutable(kWinOruFolder), QString());
}

void tst_ProgramLocator::asksWithTheProgramsName()
{
    // Compared character for character, including the space before the first \r\r, so a change of
    // wording in the locator has to be repeated here.
    const QString expected = QStringLiteral(
        "No fué encontrado el CD de instalación de los programas de Zunel Software. \r\r"
        "Usted puede descargar el instalador/actualizador para la última versión del programa "
        "Lúcora Zunel desde el la Página Web de Zunel Software haciendo click en el botón "
        "\"Descargar Archivo\". (Para hacerlo debe estar conectado a Internet)\r\r"
        "Recuerde que una vez descargado el programa, debe abrirlo haciendo doble click en el "
        "ícono del programa en la carpeta donde lo guardó.");
    QCOMPARE(ProgramLocator::fMensajeDePregunta(QStringLiteral("LUCW")), expected);

    // The same text must also come out of a real click. The drive is empty, which forces the
    // question, and Exit ends it without a further search.
    Machine machine;
    machine.answer = Answer::Exit;
    machine.click(QStringLiteral("LUCW"));
    QCOMPARE(machine.questions, QStringList{expected});
}

void tst_ProgramLocator::browserFailuresAreIgnored()
{
    Machine machine;
    const QString key = QStringLiteral("abToolMHT");
    // An exception that escaped DescargarPrograma would fail the test, so reaching the next line
    // is part of the check. With no browser created, there is nothing to log or release.
    machine.fakes.browsers.throwsOnCreate = true;
    ProgramLocator::DescargarPrograma(machine.fakes.browsers, key);
    QVERIFY(machine.fakes.browsers.calls.isEmpty());

    machine.fakes.browsers.throwsOnCreate = false;
    machine.fakes.browsers.throwsOnNavigate = true;
    ProgramLocator::DescargarPrograma(machine.fakes.browsers, key);
    // The steps after the failing one are skipped; the browser is let go.
    QCOMPARE(machine.fakes.browsers.calls, (QStringList{"Left 0", "Top 0", "released"}));

    machine.fakes.browsers.throwsOnNavigate = false;
    // The log keeps growing over calls, and the failed attempt above left entries in it.
    machine.fakes.browsers.calls.clear();
    ProgramLocator::DescargarPrograma(machine.fakes.browsers, QStringLiteral("WinOru"));
    // The order is part of the expectation: the window is placed, sent to the address and made
    // visible last.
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

    // Common opening of the refusals. It ends in a comma and a space, so each reason below
    // continues the sentence in lower case.
    const QString start = QStringLiteral("El programa de instalación de ORU Zunel (Windows), "
                                         "D:\\Programas\\Oru\\WinOru\\SETUP.EXE, ");
    // An empty message stands for no refusal; the test reads it as an expected Start.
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

    // The log gets the message with its \r turned into spaces. The expectation must be set before
    // the click, and the test fails if the warning never comes. A copy is changed, because
    // `message` is compared intact below.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QString(message).replace(u'\r', u' ')));
    const ProgramLocator::Decision decision = machine.click(QStringLiteral("WinOru"));
    // The disc and the setup program are found in each row, so readiness alone turns Start into
    // Say.
    QCOMPARE(decision.action, message.isEmpty() ? Action::Start : Action::Say);
    QCOMPARE(decision.text, message);
    // The reason for a refusal travels in the decision's text; the start's own problem stays
    // empty.
    QCOMPARE(decision.start.problem, QString());
    QVERIFY(machine.fakes.messages.shown.isEmpty()); // the window says it
}

void tst_ProgramLocator::saysWhoTurnedTheStartDown_data()
{
    // One of "started", "wine" or "system": it picks which fake failure, if any, the test stages.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("message");

    const QString start =
        QStringLiteral("No se pudo iniciar el programa de instalación de ORU "
                       "Zunel (Windows), D:\\Programas\\Oru\\WinOru\\SETUP.EXE, ");
    const QString remedy = QStringLiteral("\r\rCompruebe que el CD de Zunel Software está en la "
                                          "unidad y se lee bien, y vuelva a hacer click en el "
                                          "programa.");
    QTest::newRow("started") << "started" << QString();
    QTest::newRow("Wine refused it")
        << "wine" << start + "porque Wine no pudo ejecutarlo." + remedy;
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
    // Makes the fake throw at the start itself. The click just plans, so its decision is still
    // Start.
    machine.fakes.processes.throwsOnStart = outcome == u"system";
    const ProgramLocator::Decision decision = machine.click(QStringLiteral("WinOru"));
    QCOMPARE(decision.action, Action::Start);
    QStringList answers;
    machine.starter.start(decision.start, Processes::WindowStyle::MinimizedWithFocus,
                          [&](const QString &problem) { answers.append(problem); });
    // When the start throws, the answer has come already. Otherwise the test plays the ending of
    // the process: an empty problem means it started, and the text about status 1 must not reach
    // the user, who gets the sentence about Wine instead.
    if (outcome != u"system")
        machine.fakes.processes.answerLastStart(
            outcome == u"wine" ? QStringLiteral("wine ended with status 1") : QString());

    QCOMPARE(answers, QStringList{message}); // heard once, empty when started
    // Starting uses the plan made at the click and doesn't make a second one.
    QCOMPARE(machine.fakes.processes.planned.size(), 1);
}

// Runs the tests without an application object, so nothing added here may depend on an event loop.
QTEST_APPLESS_MAIN(tst_ProgramLocator)
#include "tst_programlocator.moc"
