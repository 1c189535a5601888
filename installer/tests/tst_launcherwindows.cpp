// The launcher's three windows on a fake machine, shown and driven as a
// user would: one file, as each test walks from one window into the next
// (the waiting window opens the main one, whose clicks ask the question).

#include "Control.h"
#include "ControlRegistry.h"
#include "FakePlatform.h"
#include "frmInicioDelPrograma.h"
#include "frmMainInstalador.h"
#include "frmPregunta.h"
#include "SideBar.h"
#include "WindowKit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

using namespace Installer;

// The readiness test carries this enum through a data column, so Qt's meta-type system has to know
// it. The macro specialises a Qt template and therefore stands outside any namespace, ahead of the
// first addColumn with the type.
Q_DECLARE_METATYPE(Installer::Processes::Readiness)
using Installer::Fakes::FakeDrive;
using Installer::Fakes::FakePlatform;

namespace {

// Counts the paints of the widgets it filters.
class PaintCounter : public QObject
{
public:
    // Keeps a reference to the caller's counter, which must outlive this object. Paint events of
    // child widgets go to the children themselves, so a filter installed on a window counts the
    // window's own paints and not those of its labels.
    explicit PaintCounter(int &paints) : m_paints(paints) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        // False passes the event on; returning true would swallow the paint and leave the widget
        // blank.
        return false;
    }

private:
    int &m_paints;
};

// grab() renders the widget itself rather than copying the screen, so this also works on a window
// that has not been shown yet. The result of save() is not looked at: a picture that cannot be
// written does not fail a test.
void saveScreenshot(QWidget &window, const char *name)
{
    QDir().mkpath(QStringLiteral(ZUNEL_SCREENSHOT_DIR));
    window.grab().save(QStringLiteral(ZUNEL_SCREENSHOT_DIR "/") + QString::fromLatin1(name) +
                       QStringLiteral(".png"));
}

// Shows the window and waits until it is active, as key presses and focus depend on that. Returns
// false when activation does not come within Qt Test's default time, so callers wrap it in
// QVERIFY.
bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The main window on a fake machine whose CD-ROM drive D: is empty.
struct Launcher
{
    // Runs after the members below are built, the window included, so the drives are filled in
    // under a window that already exists. D: must stay the second entry: insertDisc() reaches it
    // by index.
    Launcher()
    {
        fakes.fileSystem.drives = {FakeDrive{Drive::Fixed, true, QStringLiteral("C:")},
                                   FakeDrive{Drive::CdRom, false, QStringLiteral("D:")}};
    }

    // Can be called while the window is open: the disc is found by the next click on a program.
    // Without this call D: stays not ready and a click on a setup ends in the question.
    void insertDisc(const QString &folder, const QStringList &files)
    {
        fakes.fileSystem.drives[1].ready = true;
        fakes.fileSystem.addFolder(folder, files);
    }

    // Answers the next question by clicking one of its buttons.
    void answerWith(QPushButton *frmPregunta::*button)
    {
        // Must be called before the click that raises the question. That click does not return
        // until the question is answered, so the zero timer is left to fire inside the question's
        // own event loop. If no question is up by then, it does nothing and questionText keeps its
        // old value.
        QTimer::singleShot(0, [this, button] {
            auto *question = qobject_cast<frmPregunta *>(QApplication::activeModalWidget());
            if (!question)
                return;
            // Text and picture are taken first, because the click closes the question.
            questionText = WindowKit::labelText(*question->lblTexto1);
            saveScreenshot(*question, "frmPregunta");
            (question->*button)->click();
        });
    }

    // The order of these members matters: the platform is made from the fakes, and the window from
    // the platform and the registry. Destruction runs backwards, so the window goes while what it
    // was given still exists.
    FakePlatform fakes;
    Platform platform = fakes.platform();
    ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    frmMainInstalador window{platform, registry};
    QString questionText;
};

} // namespace

// Each test builds its own fakes, so no state passes from one test to the next. Qt Test calls a
// slot ending in _data before its namesake and then runs the namesake once for every row.
class tst_LauncherWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitingWindowOpensTheMainWindowOrTheInstaller_data();
    void waitingWindowOpensTheMainWindowOrTheInstaller();
    void waitingWindowReportsWhatItCouldNotOpen();
    void waitingWindowTellsWhenWineRefusesTheInstaller();
    void waitingWindowStaysUnderItsMessage();
    void waitingWindowPaintsOnceBeforeTheCheck();
    void windowsAskForTheirDecorations();
    void mainWindowShowsTitlesAndSideBar();
    void clickStartsTheSetupAfterTheStartingText_data();
    void clickStartsTheSetupAfterTheStartingText();
    void missingCdAsksAndDownloads();
    void failuresLeaveTheSideBarEnabled();
    void whatCannotRunIsSaidBeforeThePause_data();
    void whatCannotRunIsSaidBeforeThePause();
    void refusedStartIsSaidOnceWineAnswers();
    void mainWindowStaysUnderALaterMessage();
    void closingWhileBusyIsIgnored_data();
    void closingWhileBusyIsIgnored();
    void escapeEndsTheLauncher();
    void mainWindowNeedsItsControls();
    void brokenControlPluginClosesTheShownWindow();
    void questionButtonsSetTheFlags_data();
    void questionButtonsSetTheFlags();
    void questionAnswersByKeyboard_data();
    void questionAnswersByKeyboard();
};

void tst_LauncherWindows::waitingWindowOpensTheMainWindowOrTheInstaller_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("components installed") << true;
    QTest::newRow("components missing") << false;
}

// Shows the waiting window and lets its check decide. With both .ocx files present the callback
// runs and nothing is started; without them the installer is started and the callback stays
// unused.
void tst_LauncherWindows::waitingWindowOpensTheMainWindowOrTheInstaller()
{
    QFETCH(bool, installed);

    FakePlatform fakes;
    if (installed) {
        fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\QVTextBox.ocx"));
        fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\KMTextBox.ocx"));
    }
    // Present in both rows, so the installed row also shows that an available installer is left
    // alone when the components are there.
    fakes.fileSystem.addFile(QStringLiteral("C:\\Zunel\\Instalar Componentes Zunel.exe"));
    Platform platform = fakes.platform();
    bool opened = false;
    // Made with new and never deleted here: the window deletes itself after closing, and the
    // QPointer turning null is how the test notices.
    QPointer<frmInicioDelPrograma> waiting =
        new frmInicioDelPrograma(platform, [&] { opened = true; });
    // Set up before show(), so that no emission can be missed. The recorded arguments stay
    // readable after the window is gone.
    QSignalSpy finished(waiting.data(), &frmInicioDelPrograma::launcherFinished);
    QCOMPARE(waiting->lblTitulo->text(), QStringLiteral("Iniciando el programa instalador."));
    QCOMPARE(waiting->Label1->text(), QStringLiteral("Espere un momento, por favor...."));
    if (installed)
        saveScreenshot(*waiting, "frmInicioDelPrograma");

    waiting->show();
    QApplication::setActiveWindow(waiting);
    if (!installed) {
        // It stays, unclosable, until Wine has answered for the installer.
        QTRY_COMPARE(fakes.processes.started.size(), 1);
        QVERIFY(!waiting->close());
        QVERIFY(waiting->isVisible());
        // An empty answer means that the start went through; a text is the reason for a refusal.
        fakes.processes.answerLastStart(QString());
    }
    QTRY_VERIFY(waiting.isNull()); // it closes itself once the check ran
    QCOMPARE(opened, installed);
    QCOMPARE(fakes.processes.started.size(), installed ? 0 : 1);
    // With the main window open, closing that ends the launcher; otherwise
    // the launcher ends here, having started the installer.
    QCOMPARE(finished, installed ? QList<QVariantList>{} : QList<QVariantList>{{0}});
}

// Follows the refusal from start to end: the installer is started, nothing is said while the
// answer is outstanding, then the refusal gives one message, closes the window and finishes with
// status 1.
void tst_LauncherWindows::waitingWindowTellsWhenWineRefusesTheInstaller()
{
    FakePlatform fakes;
    fakes.fileSystem.addFile(QStringLiteral("C:\\Zunel\\Instalar Componentes Zunel.exe"));
    Platform platform = fakes.platform();
    // Opening the main window here would be wrong, so the callback fails the test if it is ever
    // called.
    QPointer<frmInicioDelPrograma> waiting =
        new frmInicioDelPrograma(platform, [] { QFAIL("the components are missing"); });
    QSignalSpy finished(waiting.data(), &frmInicioDelPrograma::launcherFinished);
    waiting->show();
    QApplication::setActiveWindow(waiting);
    QTRY_COMPARE(fakes.processes.started.size(), 1);
    QVERIFY(fakes.messages.shown.isEmpty());

    // Announced before the answer, since the warning is logged while the refusal is handled. Qt
    // Test also fails the test if an announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo iniciar")));
    fakes.processes.answerLastStart(QStringLiteral("wine ended with status 1"));
    QTRY_VERIFY(waiting.isNull());
    QCOMPARE(finished, (QList<QVariantList>{{1}}));
    QCOMPARE(fakes.messages.shown.size(), 1);
    QVERIFY(fakes.messages.shown.first().first.contains(QStringLiteral("no se pudo iniciar")));
}

// Covers the overlap of three things: a refusal being shown, the answer timer running out and an
// attempt to close the window. The window has to survive until the message is over, and must
// report its end once, with status 1, not once for the message and again for the timer.
void tst_LauncherWindows::waitingWindowStaysUnderItsMessage()
{
    FakePlatform fakes;
    fakes.fileSystem.addFile(QStringLiteral("C:\\Zunel\\Instalar Componentes Zunel.exe"));
    Platform platform = fakes.platform();
    QPointer<frmInicioDelPrograma> waiting =
        new frmInicioDelPrograma(platform, [] { QFAIL("the components are missing"); });
    QSignalSpy finished(waiting.data(), &frmInicioDelPrograma::launcherFinished);
    // Checks the normal wait of 60 s before cutting it to 10 ms, which lets the test outlast it
    // without a long run.
    QCOMPARE(waiting->installerAnswerTimeout(), 60'000);
    waiting->setInstallerAnswerTimeout(10);
    waiting->show();
    QApplication::setActiveWindow(waiting);
    QTRY_COMPARE(fakes.processes.started.size(), 1);

    // Wine refuses just before the wait for its answer runs out, and the
    // user reads the message for longer than that wait, then tries to
    // close the window under it.
    auto *answerTimer = waiting->findChild<QTimer *>(QStringLiteral("installerAnswer"));
    // The timer is found by its object name, so renaming it in the window breaks this test. It has
    // to be running here, or the overlap would not be tested at all.
    QVERIFY(answerTimer && answerTimer->isActive());
    // Runs while the message counts as open, inside answerLastStart(). It waits in the event loop
    // until the timer no longer runs, then tries to close the window.
    fakes.messages.during = [&] {
        QTRY_VERIFY(!answerTimer->isActive());
        QVERIFY(!waiting->close());
        // Lets queued events run, a deferred deletion among them, so that a window wrongly
        // scheduled for deletion would be gone before the next check.
        QTest::qWait(0);
        QVERIFY(waiting);
        QVERIFY(waiting->isVisible());
        QVERIFY(finished.isEmpty());
    };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo iniciar")));
    fakes.processes.answerLastStart(QStringLiteral("wine ended with status 1"));

    // Already true without waiting, because the message is shown from within the answer. The
    // window's deletion comes later, through the event loop, and is waited for.
    QCOMPARE(fakes.messages.shown.size(), 1);
    QTRY_VERIFY(waiting.isNull());
    QCOMPARE(finished, (QList<QVariantList>{{1}}));
}

// Takes the paint count at the moment the check hands over to the main window. A count of 0 would
// mean that the check blocked before the text was drawn, and 2 that the window was drawn again for
// nothing.
void tst_LauncherWindows::waitingWindowPaintsOnceBeforeTheCheck()
{
    FakePlatform fakes;
    fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\QVTextBox.ocx"));
    fakes.fileSystem.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM32\\KMTextBox.ocx"));
    Platform platform = fakes.platform();
    int paints = 0;
    // Starts at -1 so that a callback that never ran cannot be mistaken for one that ran before
    // the first paint.
    int paintsBeforeTheCheck = -1;
    QPointer<frmInicioDelPrograma> waiting =
        new frmInicioDelPrograma(platform, [&] { paintsBeforeTheCheck = paints; });
    PaintCounter counter(paints);
    waiting->installEventFilter(&counter);

    waiting->show();
    QApplication::setActiveWindow(waiting);
    QTRY_VERIFY(waiting.isNull());
    // Its text is on screen while the check blocks, painted only once.
    QCOMPARE(paintsBeforeTheCheck, 1);
}

// With neither the components nor their installer, there is nothing to start: the window shows one
// message and finishes with status 1.
void tst_LauncherWindows::waitingWindowReportsWhatItCouldNotOpen()
{
    FakePlatform fakes; // no components, no installer
    Platform platform = fakes.platform();
    QPointer<frmInicioDelPrograma> waiting =
        new frmInicioDelPrograma(platform, [] { QFAIL("the components are missing"); });
    QSignalSpy finished(waiting.data(), &frmInicioDelPrograma::launcherFinished);

    // The window manager cannot close it before the check has run.
    waiting->show();
    // Tried straight after show(), before the event loop has had a chance to run the check.
    QVERIFY(!waiting->close());
    QVERIFY(waiting->isVisible());

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Faltan los componentes")));
    QApplication::setActiveWindow(waiting);
    QTRY_VERIFY(waiting.isNull());
    QCOMPARE(finished, (QList<QVariantList>{{1}}));
    QCOMPARE(fakes.messages.shown.size(), 1);
    QVERIFY(fakes.processes.started.isEmpty());
}

// Checks window types and flags without showing anything, so the result does not depend on the
// window manager.
void tst_LauncherWindows::windowsAskForTheirDecorations()
{
    FakePlatform fakes;
    Platform platform = fakes.platform();
    // Splash and frameless windows carry no title bar, so no title text
    // and no buttons, cannot be moved and stay out of the window lists.
    const frmInicioDelPrograma waiting(platform, [] {});
    QCOMPARE(waiting.windowType(), Qt::SplashScreen);
    const frmPregunta question;
    QCOMPARE(question.windowType(), Qt::Dialog);
    QVERIFY(question.windowFlags().testFlag(Qt::FramelessWindowHint));

    Launcher launcher;
    const Qt::WindowFlags main = launcher.window.windowFlags();
    // CustomizeWindowHint switches off the default decorations, after which the title hint alone
    // gives a title bar without buttons. The loop below makes sure that none of the button hints
    // was added back.
    QVERIFY(main.testFlag(Qt::CustomizeWindowHint) && main.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        QVERIFY(!main.testFlag(button));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(launcher.window.minimumSize(), launcher.window.maximumSize());
}

// Checks the window in two stages: texts, pages and tools before it is shown, then what may appear
// only after its first paint, namely the two hidden controls and the Wine probe.
void tst_LauncherWindows::mainWindowShowsTitlesAndSideBar()
{
    Launcher launcher;
    frmMainInstalador &window = launcher.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Instalador de Programas Zunel"));
    for (QLabel *title : window.lblInstaladorDeProgramas)
        QCOMPARE(title->text(), QStringLiteral("Instalador de Programas v-4.01.0000"));
    // Texts are written with \r as the line break, while a QLabel needs \n. labelText() gives the
    // \r form back, so \r\r here and \n\n in the label's own text() below are the same paragraph
    // break.
    QCOMPARE(
        WindowKit::labelText(*window.lblProgramasDOS),
        QStringLiteral(
            "Escoja el programa que desea instalar de la barra de la derecha haciendo click en "
            "el ícono si es un programa para Windows. \r\rSi es un programa en ambiente DOS o "
            "un utilitario, haga click sobre el nombre del programa."));
    QVERIFY(window.lblProgramasDOS->text().contains(QStringLiteral("Windows. \n\nSi es")));
    QCOMPARE(window.lblIniciandoElProgramaInstalador->text(), QString());
    QCOMPARE(window.cmdSalir->text(), QStringLiteral("&Salir"));

    // The expected list stands in its own parentheses because the preprocessor does not treat
    // braces as grouping: its commas would otherwise split the macro's arguments.
    QCOMPARE(window.ab->pageCaptions(),
             (QStringList{"Programas en ambiente DOS", "Programas para Windows", "Default",
                          QStringLiteral("Utilitarios (" ZUNEL_DOWNLOAD_HOST ")")}));
    // The page named Default holds no tools but still takes its place, at index 2, between the
    // Windows programs and the utilities.
    QCOMPARE(window.ab->toolNames(QStringLiteral("Default")), QStringList());
    QCOMPARE(window.ab->pages()->widget(2)->objectName(), QStringLiteral("Default"));
    QCOMPARE(window.ab->toolNames(QStringLiteral("Programas en ambiente DOS")),
             (QStringList{"CXE", "LEXQUIN", "ORU", "LUCORA", "RXT", "TLA", "TLE"}));
    QCOMPARE(window.ab->toolNames(QStringLiteral("Programas para Windows")),
             (QStringList{"WinOru", "WinMar", "WinQuin", "GVW", "PDC", "LUCW"}));
    // The ampersand marks the keyboard shortcut in the visible text and must not reach the
    // accessible name, which screen readers speak.
    QCOMPARE(window.ab->tool(QStringLiteral("LUCORA"))->text(), QStringLiteral("&Lúcora"));
    QCOMPARE(window.ab->tool(QStringLiteral("LUCORA"))->accessibleName(), QStringLiteral("Lúcora"));
    QVERIFY(!window.ab->tool(QStringLiteral("WinOru"))->icon().isNull());
    QVERIFY(window.ab->tool(QStringLiteral("CXE"))->icon().isNull());

    // The hidden controls come once the window has first painted.
    QVERIFY(!window.qvtGenQvText && !window.qvtGenQVTextArea);
    // Together with the check for 1 further down, this shows that the probe runs once and waits
    // for the window.
    QCOMPARE(launcher.fakes.processes.prepared, 0);
    QVERIFY(showActive(window));
    QTRY_VERIFY(window.qvtGenQvText && window.qvtGenQVTextArea);
    // Wine is probed once the window is on screen, not before.
    QTRY_COMPARE(launcher.fakes.processes.prepared, 1);
    // The class names prove that the controls came from the plugins. Asking the meta object avoids
    // needing the plugins' headers here.
    QCOMPARE(window.qvtGenQvText->metaObject()->className(), "QVTextBox::QVText");
    QCOMPARE(window.qvtGenQVTextArea->metaObject()->className(), "QVTextMultiline::QVTextArea");
    QVERIFY(window.qvtGenQvText->isHidden() && window.qvtGenQVTextArea->isHidden());
    // As children of the window the controls are deleted with it.
    QCOMPARE(window.qvtGenQvText->parentWidget(), &window);
    QCOMPARE(window.qvtGenQvText->property("BackColor").toUInt(), 0x00FFFFFFu);
    QCOMPARE(window.qvtGenQvText->property("ForeColor").toUInt(), 0x00FFFFFFu);
    saveScreenshot(window, "frmMainInstalador");
}

void tst_LauncherWindows::clickStartsTheSetupAfterTheStartingText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("program");
    QTest::addColumn<double>("pause");

    QTest::newRow("WinOru pauses 5 s") << "WinOru"
                                       << "D:\\Programas\\Oru\\WinOru"
                                       << "ORU Zunel (Windows)" << 5.0;
    QTest::newRow("LUCORA pauses 2 s") << "LUCORA"
                                       << "D:\\Programas\\Lucora\\LUC_DOS"
                                       << "Lúcora" << 2.0;
    QTest::newRow("path with spaces") << "CXE"
                                      << "D:\\Programas\\Cierre por Estacion"
                                      << "Cierre por Estación" << 2.0;
}

// Walks one click through to the start: the search finds the setup on the disc, the window
// switches to its starting text, the pause runs, the setup is started and the window returns to
// its idle look. For CXE the path is D:\Programas\Cierre por Estacion\Instalar Programa.EXE,
// spaces in folder and file name included and without quotes.
void tst_LauncherWindows::clickStartsTheSetupAfterTheStartingText()
{
    QFETCH(QString, key);
    QFETCH(QString, folder);
    QFETCH(QString, program);
    QFETCH(double, pause);

    Launcher launcher;
    frmMainInstalador &window = launcher.window;
    // The text file comes first, so the search has to pass over it. The capital .EXE shows that
    // the case of the extension does not matter.
    launcher.insertDisc(folder,
                        {QStringLiteral("leame.txt"), QStringLiteral("Instalar Programa.EXE")});
    QVERIFY(showActive(window));
    // The checks in the callback could be skipped unnoticed if no pause took place, and a QVERIFY
    // that fails in there returns from the callback alone. The flag, set on its last line, shows
    // that the callback ran to the end.
    bool checkedDuringPause = false;
    // Called by the fake during the launcher's pause, the one moment at which the busy look can be
    // examined.
    launcher.fakes.pause.during = [&] {
        QVERIFY(!window.ab->isEnabled());
        QVERIFY(window.cmdSalir->isHidden() && !window.cmdSalir->isEnabled());
        QVERIFY(window.lblProgramasDOS->isHidden() &&
                window.lblInstaladorDeProgramas[0]->isHidden());
        QCOMPARE(WindowKit::labelText(*window.lblIniciandoElProgramaInstalador),
                 QStringLiteral("Iniciando la instalación del programa \r\r") + program +
                     QStringLiteral("\r\rEspere, por favor...."));
        if (key == QStringLiteral("WinOru"))
            saveScreenshot(window, "frmMainInstalador-iniciando");
        checkedDuringPause = true;
    };

    window.ab->tool(key)->click();

    QVERIFY(checkedDuringPause);
    // Compares the whole list, so a second pause would fail as well as one of the wrong length.
    QCOMPARE(launcher.fakes.pause.pauses, QList<double>{pause});
    QCOMPARE(launcher.fakes.processes.started.size(), 1);
    QCOMPARE(launcher.fakes.processes.started.first().first,
             folder + QStringLiteral("\\Instalar Programa.EXE"));
    QCOMPARE(launcher.fakes.processes.started.first().second,
             Processes::WindowStyle::MinimizedWithFocus);
    // Planned once, before the pause, and that plan started.
    QCOMPARE(launcher.fakes.processes.planned,
             QStringList{launcher.fakes.processes.started.first().first});
    QVERIFY(window.InstalarDesdeElCD());
    QVERIFY(!window.HacerDownload());
    QVERIFY(window.ab->isEnabled());
    QVERIFY(window.cmdSalir->isVisible() && window.cmdSalir->isEnabled());
    QVERIFY(window.lblProgramasDOS->isVisible());
    QCOMPARE(window.lblIniciandoElProgramaInstalador->text(), QString());
    QVERIFY(window.isVisible()); // ready for the next program
}

// Clicks with D: empty. The first question is answered with the download, the second with no
// action, and the utility then goes straight to its download. The flags are read after each click
// to show that no answer leaks into the next.
void tst_LauncherWindows::missingCdAsksAndDownloads()
{
    Launcher launcher;
    QVERIFY(showActive(launcher.window));
    launcher.answerWith(&frmPregunta::cmdDescargar);
    launcher.window.ab->tool(QStringLiteral("WinOru"))->click();

    QVERIFY(
        launcher.questionText.contains(QStringLiteral("del programa ORU Zunel (Windows) desde")));
    QVERIFY(launcher.fakes.browsers.calls.contains(QStringLiteral(
        "Navigate2 http://" ZUNEL_DOWNLOAD_HOST "/download.jsp?file=ac_oru_windows")));
    // The download replaces the installation: nothing may be started.
    QVERIFY(launcher.fakes.processes.started.isEmpty());
    QVERIFY(launcher.window.ab->isEnabled());
    QVERIFY(!launcher.window.InstalarDesdeElCD());
    QVERIFY(launcher.window.HacerDownload());

    // Each question starts cleared; "Salir" leaves both flags down.
    launcher.answerWith(&frmPregunta::cmdSalir);
    // The click before left HacerDownload() true, so finding it false here proves the reset.
    launcher.window.ab->tool(QStringLiteral("WinOru"))->click();
    QVERIFY(!launcher.window.InstalarDesdeElCD());
    QVERIFY(!launcher.window.HacerDownload());

    // A utility sets them as a download, the search answers in text form.
    launcher.window.ab->tool(QStringLiteral("abToolMHT"))->click();
    QVERIFY(!launcher.window.InstalarDesdeElCD());
    QVERIFY(launcher.window.HacerDownload());
    launcher.fakes.fileSystem.addFolder(QStringLiteral("C:\\Setup"), {"SETUP.EXE"});
    // The search returns its result as text and the file name through its first argument. The
    // starting value shows that a search without a result leaves that argument alone: it is still
    // "previous" after C:\Vacia and becomes SETUP.EXE after C:\Setup.
    QString file = QStringLiteral("previous");
    QCOMPARE(launcher.window.fBuscaElPrimerArchivoEjecutableEnElPath(file, "C:\\Vacia", false),
             QStringLiteral("False"));
    QCOMPARE(file, QStringLiteral("previous"));
    QCOMPARE(launcher.window.fBuscaElPrimerArchivoEjecutableEnElPath(file, "C:\\Setup", true),
             QStringLiteral("True"));
    QCOMPARE(file, QStringLiteral("SETUP.EXE"));
    QVERIFY(launcher.fakes.messages.shown.isEmpty());
}

// Whatever the platform throws during a click, the window has to come back usable. First the pause
// throws, with the start set to throw as well; then the listing of the drives does.
void tst_LauncherWindows::failuresLeaveTheSideBarEnabled()
{
    Launcher launcher;
    launcher.insertDisc(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                        {QStringLiteral("SETUP.EXE")});
    launcher.fakes.processes.throwsOnStart = true;
    launcher.fakes.pause.during = [] {
        throw PlatformError(QStringLiteral("no clock"));
    };
    // The handler is called directly, so an exception escaping it would surface in this test
    // instead of passing through Qt's signal delivery.
    launcher.window.ab_ToolClick(QStringLiteral("WinOru"));
    QVERIFY(launcher.window.ab->isEnabled());

    launcher.fakes.fileSystem.throwsOnDrives = true;
    // A question left open would block the test for good, so its answer is queued before the
    // click.
    launcher.answerWith(&frmPregunta::cmdSalir);
    launcher.window.ab_ToolClick(QStringLiteral("WinOru"));
    QVERIFY(launcher.window.ab->isEnabled());
    QVERIFY(launcher.window.cmdSalir->isEnabled());
}

// Pairs every refusal with a piece of the advice that belongs to it. The commands are matched with
// their surrounding \r, so each has to stand on a line of its own.
void tst_LauncherWindows::whatCannotRunIsSaidBeforeThePause_data()
{
    using Readiness = Processes::Readiness;
    QTest::addColumn<Readiness>("readiness");
    QTest::addColumn<QString>("advice");

    QTest::newRow("Wine missing") << Readiness::WineMissing << "Instale Wine";
    QTest::newRow("no 32-bit Wine")
        << Readiness::Needs32BitWine
        << "sudo dpkg --add-architecture i386\rsudo apt update\rsudo apt install wine32:i386\r";
    QTest::newRow("no DOSBox") << Readiness::NeedsDosBox << "\rsudo apt install dosbox\r";
    QTest::newRow("no 16-bit Wine") << Readiness::Needs16BitWine << "modo WoW64";
    QTest::newRow("DOS path") << Readiness::DosBoxCannotReachIt << "nombre corto";
    QTest::newRow("Wine runs nothing") << Readiness::WineCannotRunIt << "winecfg";
    QTest::newRow("not a program") << Readiness::NotAProgram << "se lee bien";
}

// A program that cannot run here is reported straight from the click. The user is told why without
// first sitting through the starting text and its 5 s pause, and nothing is started.
void tst_LauncherWindows::whatCannotRunIsSaidBeforeThePause()
{
    QFETCH(Processes::Readiness, readiness);
    QFETCH(QString, advice);

    Launcher launcher;
    launcher.insertDisc(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                        {QStringLiteral("SETUP.EXE")});
    launcher.fakes.processes.ready = readiness;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^El programa de")));
    launcher.window.ab->tool(QStringLiteral("WinOru"))->click();

    QCOMPARE(launcher.fakes.messages.shown.size(), 1);
    const auto &[text, caption] = launcher.fakes.messages.shown.first();
    // The beginning is common to the refusals and names the program and its full path; the advice
    // checked next is what tells them apart.
    QVERIFY2(text.startsWith(QStringLiteral("El programa de instalación de ORU Zunel (Windows), "
                                            "D:\\Programas\\Oru\\WinOru\\SETUP.EXE, ")),
             qPrintable(text));
    QVERIFY2(text.contains(advice), qPrintable(text));
    QCOMPARE(caption, QStringLiteral("InstZunel"));
    QVERIFY(launcher.fakes.pause.pauses.isEmpty());
    QVERIFY(launcher.fakes.processes.started.isEmpty());
    QVERIFY(launcher.window.ab->isEnabled());
}

// The answer to a start arrives after the click has finished, so the message comes from a later
// call. Until then the side bar is already enabled again and no message has been shown.
void tst_LauncherWindows::refusedStartIsSaidOnceWineAnswers()
{
    Launcher launcher;
    launcher.insertDisc(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                        {QStringLiteral("SETUP.EXE")});
    launcher.window.ab->tool(QStringLiteral("WinOru"))->click();
    QCOMPARE(launcher.fakes.processes.started.size(), 1);
    QVERIFY(launcher.fakes.messages.shown.isEmpty());
    QVERIFY(launcher.window.ab->isEnabled());

    launcher.fakes.processes.answerLastStart(QStringLiteral("wine ended with status 1"));
    // The full text and caption are compared, which also proves that the program's name and path
    // were kept from the click until the answer came.
    QCOMPARE(launcher.fakes.messages.shown,
             (QList<std::pair<QString, QString>>{
                 {QStringLiteral("No se pudo iniciar el programa de instalación de ORU Zunel "
                                 "(Windows), D:\\Programas\\Oru\\WinOru\\SETUP.EXE, porque Wine "
                                 "no pudo ejecutarlo.\r\rCompruebe que el CD de Zunel Software "
                                 "está en la unidad y se lee bien, y vuelva a hacer click en el "
                                 "programa."),
                  QStringLiteral("InstZunel")}}));

    // A start that went through is not mentioned.
    launcher.window.ab->tool(QStringLiteral("WinOru"))->click();
    // The count stays at 1, the message of the refused start before.
    launcher.fakes.processes.answerLastStart(QString());
    QCOMPARE(launcher.fakes.messages.shown.size(), 1);
}

// The busy state of the click has ended by the time Wine refuses, so the window needs a separate
// guard while this later message is open. Without one, closing would delete the window beneath its
// own message.
void tst_LauncherWindows::mainWindowStaysUnderALaterMessage()
{
    // As instalar opens it: deleted once closed.
    Launcher launcher;
    QPointer<frmMainInstalador> window =
        new frmMainInstalador(launcher.platform, launcher.registry);
    window->setAttribute(Qt::WA_DeleteOnClose);
    launcher.insertDisc(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                        {QStringLiteral("SETUP.EXE")});
    QVERIFY(showActive(*window));
    window->ab->tool(QStringLiteral("WinOru"))->click();

    // The click is over when Wine refuses; the window manager closes the
    // window while the user reads why.
    bool closed = true;
    // Runs inside the message. The variable starts as true so that a close() that was never tried
    // cannot pass for one that was turned down.
    launcher.fakes.messages.during = [&] {
        closed = window->close();
        QTest::qWait(0);
        QVERIFY(window);
    };
    launcher.fakes.processes.answerLastStart(QStringLiteral("wine ended with status 1"));
    QCOMPARE(launcher.fakes.messages.shown.size(), 1);
    QVERIFY(!closed);
    QVERIFY(window && window->isVisible());
    // With the message answered the guard must be lifted again; a window left unclosable would
    // fail here.
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
}

// The disc decides where the click is held up: with it the launcher reaches the pause, without it
// the question.
void tst_LauncherWindows::closingWhileBusyIsIgnored_data()
{
    QTest::addColumn<bool>("discInserted");
    QTest::newRow("during the pause") << true;
    QTest::newRow("during the question") << false;
}

// Tries to close the window while a click is still being handled. A window with WA_DeleteOnClose
// would otherwise be deleted while its own handler is further up the call stack and still going to
// use it.
void tst_LauncherWindows::closingWhileBusyIsIgnored()
{
    QFETCH(bool, discInserted);

    // As instalar opens it: deleted once closed.
    Launcher launcher;
    QPointer<frmMainInstalador> window =
        new frmMainInstalador(launcher.platform, launcher.registry);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(showActive(*window));
    bool closed = true;
    // The window manager closes it, and events run on as they do inside the
    // pause's and the question's event loops.
    const auto closeFromTheWindowManager = [&] {
        // Runs in the middle of the click. The wait after it gives a deferred deletion time to
        // happen, so the later check of the QPointer means something.
        closed = window->close();
        QTest::qWait(20);
    };
    if (discInserted) {
        launcher.insertDisc(QStringLiteral("D:\\Programas\\Oru\\WinOru"),
                            {QStringLiteral("SETUP.EXE")});
        launcher.fakes.pause.during = closeFromTheWindowManager;
    } else {
        // Queued before the click, to run inside the question. It has to press a button at the
        // end, because the click below returns only when the question is answered.
        QTimer::singleShot(0, [&] {
            auto *question = qobject_cast<frmPregunta *>(QApplication::activeModalWidget());
            QVERIFY(question);
            closeFromTheWindowManager();
            question->cmdSalir->click();
        });
    }

    window->ab->tool(QStringLiteral("WinOru"))->click();

    QVERIFY(!closed);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->ab->isEnabled());
    // The refused close does not cancel the click: with the disc in, the setup is still started
    // after the pause.
    QCOMPARE(launcher.fakes.processes.started.size(), discInserted ? 1 : 0);
    // Idle again, it closes as ever.
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
}

// Esc on the idle window closes it. The question, by contrast, ignores the same key.
void tst_LauncherWindows::escapeEndsTheLauncher()
{
    Launcher launcher;
    QVERIFY(showActive(launcher.window));
    QTest::keyClick(&launcher.window, Qt::Key_Escape);
    QTRY_VERIFY(!launcher.window.isVisible());
}

// With no plugins in the folder the constructor itself throws, so the caller learns of it before
// there is a window to show. A plugin that is listed but cannot be loaded is found out later, as
// the next test shows.
void tst_LauncherWindows::mainWindowNeedsItsControls()
{
    FakePlatform fakes;
    Platform platform = fakes.platform();
    const ControlKit::ControlRegistry nowhere{
        {QDir::tempPath() + QStringLiteral("/zunel-no-controls")}};
    QVERIFY_THROWS_EXCEPTION(ControlKit::ControlRegistryError,
                             frmMainInstalador(platform, nowhere));
}

// Damages a copy of one plugin so that the registry still lists it but loading fails. The
// constructor therefore succeeds, and the error comes after show(), when the controls are created:
// one message, status 1 and the window gone.
void tst_LauncherWindows::brokenControlPluginClosesTheShownWindow()
{
    // Both plugins are listed, but one needs a library that is not there.
    QTemporaryDir folder;
    for (const char *plugin : {"libQVTextAreaPlugin.so", "libQVTextBoxPlugin.so"}) {
        QVERIFY(QFile::copy(QStringLiteral(ZUNEL_CONTROL_DIR "/") + QLatin1StringView(plugin),
                            folder.filePath(QLatin1StringView(plugin))));
    }
    QFile broken(folder.filePath(QStringLiteral("libQVTextBoxPlugin.so")));
    // ReadWrite keeps the contents, which are read, altered and written back over themselves.
    QVERIFY(broken.open(QIODevice::ReadWrite));
    QByteArray bytes = broken.readAll();
    const qsizetype needed = bytes.indexOf("libQVTextBox.so.1");
    QVERIFY(needed > 0);
    // Offset 11 in libQVTextBox.so.1 is the x of Box, so the plugin now asks for
    // libQVTextBoX.so.1, which does not exist. Changing one byte keeps the length, and with it
    // every offset in the file.
    bytes[needed + 11] = 'X';
    QVERIFY(broken.seek(0) && broken.write(bytes) == bytes.size());
    // Closed before the registry is used, so that buffered bytes have reached the file when the
    // loader opens it.
    broken.close();

    FakePlatform fakes;
    Platform platform = fakes.platform();
    const ControlKit::ControlRegistry registry{{folder.path()}};
    QPointer<frmMainInstalador> window = new frmMainInstalador(platform, registry);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy finished(window.data(), &frmMainInstalador::launcherFinished);
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^No se pudo abrir la ventana principal")));
    window->show();

    QTRY_VERIFY(window.isNull());
    QCOMPARE(finished, (QList<QVariantList>{{1}}));
    QCOMPARE(fakes.messages.shown.size(), 1);
    const QString text = fakes.messages.shown.first().first;
    QVERIFY2(text.startsWith(QStringLiteral("No se pudo abrir la ventana principal del "
                                            "instalador:\rNo se pudo cargar el control "
                                            "\"QVTextBox.QVText\"")),
             qPrintable(text));
    QVERIFY(
        text.endsWith(QStringLiteral("\r\rVuelva a instalar el instalador de programas Zunel.")));
}

// The number is an index into the array of buttons in the test below; both must keep the same
// order.
void tst_LauncherWindows::questionButtonsSetTheFlags_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("instalarDesdeElCD");
    QTest::addColumn<bool>("hacerDownload");

    QTest::newRow("Descargar Archivo") << 0 << false << true;
    QTest::newRow("Re-intentar desde CD") << 1 << true << false;
    QTest::newRow("Salir") << 2 << false << false;
}

// Shows the question with show() instead of exec(), so the test goes on running and can press the
// buttons itself.
void tst_LauncherWindows::questionButtonsSetTheFlags()
{
    QFETCH(int, button);
    QFETCH(bool, instalarDesdeElCD);
    QFETCH(bool, hacerDownload);

    frmPregunta question;
    QCOMPARE(question.lblAdvertencia->text(), QStringLiteral("Advertencia"));
    QCOMPARE(question.cmdDescargar->text(), QStringLiteral("Descargar Archivo"));
    QCOMPARE(question.cmdInstalarDesdeElCD->text(), QStringLiteral("Re-intentar desde CD"));
    QCOMPARE(question.cmdSalir->text(), QStringLiteral("Salir"));
    // The message takes \r as its line break and the label receives \n.
    question.setMensaje(QStringLiteral("uno\r\rdos"));
    QCOMPARE(question.lblTexto1->text(), QStringLiteral("uno\n\ndos"));
    QVERIFY(showActive(question));

    // Esc normally rejects a QDialog. Here it must leave the question open and unanswered, so that
    // the user has to choose.
    QTest::keyClick(&question, Qt::Key_Escape); // no answer
    QVERIFY(question.isVisible());
    QVERIFY(!question.respuesta());

    QPushButton *buttons[] = {question.cmdDescargar, question.cmdInstalarDesdeElCD,
                              question.cmdSalir};
    buttons[button]->click();
    QVERIFY(!question.isVisible());
    // Every button accepts the dialog, "Salir" included, so result() cannot tell the answers
    // apart; the flags in respuesta() do.
    QCOMPARE(question.result(), int(QDialog::Accepted));
    QVERIFY(question.respuesta());
    QCOMPARE(question.respuesta()->instalarDesdeElCD, instalarDesdeElCD);
    QCOMPARE(question.respuesta()->hacerDownload, hacerDownload);
}

// Focus starts on the first of three buttons and wraps: three Tabs return to the download, and one
// Shift+Tab goes back to the last, "Salir".
void tst_LauncherWindows::questionAnswersByKeyboard_data()
{
    QTest::addColumn<int>("tabs"); // Shift+Tab when negative
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("answer");

    // A named constant of the flags type, since a bare Qt::NoModifier is an enumerator and would
    // not match the column's type.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter on the first button") << 0 << int(Qt::Key_Return) << none << "download";
    QTest::newRow("Tab, Enter") << 1 << int(Qt::Key_Return) << none << "retry";
    QTest::newRow("Tab, Tab, Enter") << 2 << int(Qt::Key_Return) << none << "exit";
    QTest::newRow("Tab, Tab, keypad Enter")
        << 2 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "exit";
    QTest::newRow("Shift+Tab, Enter") << -1 << int(Qt::Key_Return) << none << "exit";
    QTest::newRow("Tab, Space") << 1 << int(Qt::Key_Space) << none << "retry";
    QTest::newRow("Tab, Tab, Tab, Space") << 3 << int(Qt::Key_Space) << none << "download";
    QTest::newRow("Tab, Esc") << 1 << int(Qt::Key_Escape) << none << "none";
}

void tst_LauncherWindows::questionAnswersByKeyboard()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, answer);

    frmPregunta question;
    QVERIFY(showActive(question));
    // As on Windows: no button is the default, none becomes it with the focus.
    for (const QPushButton *button : question.findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
    // The counting of Tabs in the rows relies on this starting point.
    QCOMPARE(QApplication::focusWidget(), question.cmdDescargar);

    // The focused widget is asked for again on every round because each Tab moves it. A count of
    // -1 gives one round with Shift held.
    for (int i = 0; i < std::abs(tabs); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    // "exit" is a list with one empty text, an answer with both flags down, while "none" is an
    // empty list, no answer at all. A single string could not keep these two apart.
    const QHash<QString, QStringList> expected{{QStringLiteral("download"), {"download"}},
                                               {QStringLiteral("retry"), {"cd"}},
                                               {QStringLiteral("exit"), {""}},
                                               {QStringLiteral("none"), {}}};
    QStringList answers;
    if (const auto given = question.respuesta())
        answers.append((given->instalarDesdeElCD ? QStringLiteral("cd") : QString()) +
                       (given->hacerDownload ? QStringLiteral("download") : QString()));
    QCOMPARE(answers, expected.value(answer));
    // Any answer closes the question; only the Esc row leaves it open.
    QCOMPARE(question.isVisible(), answer == u"none");
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_LauncherWindows)
#include "tst_launcherwindows.moc"
