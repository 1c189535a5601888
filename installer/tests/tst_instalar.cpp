// The real `instalar` as a process, on a display with a window manager,
// driven by real key presses (xdotool): every message and the question are
// left open longer than any timer the launcher has, and are then answered
// by keyboard; the launcher must neither crash nor close a window under
// them, and ends with the status described. Wine is a script that says
// what a refusing Wine says (status 1 for `wine start`), and a browser a
// script that writes a marker; the processes run side by side, so the long
// wait is waited once.

#include "FakePlatform.h"
#include "frmInicioDelPrograma.h"
#include "WineProbe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

using namespace Installer;
using Installer::Fakes::FakePlatform;

namespace {

const QString kMainTitle = QStringLiteral("Instalador de Programas Zunel");
const QString kMessageTitle = QStringLiteral("InstZunel");
// The question has no title; the window system is given the program's name.
const QString kQuestionTitle = QStringLiteral("instalar");

// A 64-bit Windows program as far as the launcher looks: the DOS header,
// then the PE header for x86-64.
QByteArray windowsProgram()
{
    QByteArray program(64, '\0');
    program[0] = 'M';
    program[1] = 'Z';
    program[0x3c] = 64;
    program += QByteArray("PE\0\0\x64\x86", 6) + QByteArray(18, '\0');
    return program;
}

bool writeFile(const QString &path, const QByteArray &contents, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return true;
}

// One launcher on a machine of its own.
struct Run
{
    QTemporaryDir folder;
    QProcess process;
    QString prefix() const { return folder.filePath(QStringLiteral("prefix")); }
    QString disc() const { return folder.filePath(QStringLiteral("disco")); }
    QString marker() const { return folder.filePath(QStringLiteral("navegador.txt")); }
    // All it has written so far.
    QString output()
    {
        m_output += process.readAll();
        return QString::fromUtf8(m_output);
    }

private:
    QByteArray m_output;
};

} // namespace

class tst_Instalar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUpMessageOutlastsEveryTimer_data();
    void startUpMessageOutlastsEveryTimer();
    void refusedStartAfterAClickOutlastsEveryTimer();
    void questionOutlastsEveryTimerAndAnswersByKeyboard();
    void cleanupTestCase();

private:
    Run &start(const QString &name, bool components, bool installer, bool discFolder,
               const QString &bin, bool hideControls = false);
    QStringList xdotool(const QStringList &arguments);
    // The visible window of the run's process titled `title`, now or once
    // it opens.
    QString findWindow(Run &run, const QString &title);
    QString waitForWindow(Run &run, const QString &title);
    void press(const QString &window, const QStringList &keys);
    void waitPastEveryTimer();

    std::map<QString, std::unique_ptr<Run>> m_runs;
    QProcess m_windowManager;
    QString m_xdotool;
    QString m_emptyFolder;
    QTemporaryDir m_shared;
    QElapsedTimer m_allOpen;
    qint64 m_longestTimerMs = 0;
};

QStringList tst_Instalar::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(m_xdotool, arguments);
    tool.waitForFinished(30'000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString tst_Instalar::findWindow(Run &run, const QString &title)
{
    const QString pid = QString::number(run.process.processId());
    for (const QString &window :
         xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})) {
        const QStringList name = xdotool({QStringLiteral("getwindowname"), window});
        if (name.value(0) == title)
            return window;
    }
    return {};
}

QString tst_Instalar::waitForWindow(Run &run, const QString &title)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000 && run.process.state() == QProcess::Running) {
        if (const QString window = findWindow(run, title); !window.isEmpty())
            return window;
        QTest::qWait(100);
    }
    return {};
}

void tst_Instalar::press(const QString &window, const QStringList &keys)
{
    xdotool(QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                        QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                        QStringLiteral("--delay"), QStringLiteral("100")} +
            keys);
}

Run &tst_Instalar::start(const QString &name, bool components, bool installer, bool discFolder,
                         const QString &bin, bool hideControls)
{
    auto &run = m_runs[name];
    run = std::make_unique<Run>();
    const QString prefix = run->prefix();
    QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
    QDir().mkpath(prefix + QStringLiteral("/drive_c/windows/system32"));
    QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));
    QFile::link(run->disc(), prefix + QStringLiteral("/dosdevices/d:"));
    writeFile(prefix + QStringLiteral("/system.reg"),
              "WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drives] 1700000000\n"
              "\"d:\"=\"cdrom\"\n");
    writeFile(prefix + QStringLiteral("/.update-timestamp"), "1700000000\n"); // set up by Wine
    if (components) {
        for (const char *file : {"QVTextBox.ocx", "KMTextBox.ocx"})
            writeFile(prefix + QStringLiteral("/drive_c/windows/system32/") +
                          QLatin1StringView(file),
                      "componente\n");
    }
    if (discFolder) {
        writeFile(run->disc() + QStringLiteral("/LEAME.TXT"), "Disco de Zunel Software\n");
        writeFile(run->disc() + QStringLiteral("/programas/oru/winoru/SETUP.EXE"),
                  windowsProgram());
    }
    if (installer)
        writeFile(run->disc() + QStringLiteral("/Instalar Componentes Zunel.exe"),
                  windowsProgram());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    environment.insert(QStringLiteral("PATH"), bin);
    environment.insert(QStringLiteral("ZUNEL_BROWSER_MARKER"), run->marker());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zunel.*=true"));
    run->process.setProcessEnvironment(environment);
    run->process.setProcessChannelMode(QProcess::MergedChannels);
    if (!hideControls) {
        run->process.start(QStringLiteral(ZUNEL_INSTALAR), {});
        run->process.waitForStarted();
        return *run;
    }
    // The control plugins' folder hidden under an empty one, in a mount
    // namespace of the launcher's own; it keeps its process id through the
    // exec's.
    run->process.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
                       {QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                        QStringLiteral("-c"),
                        QStringLiteral(R"("$0" --bind "$1" "$2" && exec "$3")"),
                        QStandardPaths::findExecutable(QStringLiteral("mount")), m_emptyFolder,
                        QStringLiteral(ZUNEL_CONTROL_DIR), QStringLiteral(ZUNEL_INSTALAR)});
    run->process.waitForStarted();
    return *run;
}

void tst_Instalar::initTestCase()
{
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (m_xdotool.isEmpty() || openbox.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs a display, xdotool and openbox (scripts/bootstrap installs them; the test "
              "runs under xvfb-run)");
    m_windowManager.start(openbox, {});
    QVERIFY(m_windowManager.waitForStarted());
    QTest::qWait(500);

    // The longest timer: the wait for Wine's answer, or for the Wine probe,
    // or the longest pause before a start.
    FakePlatform fakes;
    Platform platform = fakes.platform();
    const frmInicioDelPrograma waiting(platform, [] {});
    m_longestTimerMs =
        std::max<qint64>({waiting.installerAnswerTimeout(), WineProbe::kTimeoutMs, 5'000});

    // A Wine that runs its probe and refuses every start; a browser that
    // leaves a marker.
    const QString refusing = m_shared.filePath(QStringLiteral("wine-que-rechaza"));
    QVERIFY(writeFile(refusing + QStringLiteral("/wine"),
                      "#!/bin/sh\n[ \"$1\" = start ] && exit 1\nexit " +
                          QByteArray::number(WineProbe::kProbeExitCode) + "\n",
                      true));
    QVERIFY(writeFile(refusing + QStringLiteral("/xdg-open"),
                      "#!/bin/sh\necho \"$1\" > \"$ZUNEL_BROWSER_MARKER\"\n", true));
    m_emptyFolder = m_shared.filePath(QStringLiteral("sin-programas"));
    QVERIFY(QDir().mkpath(m_emptyFolder));

    start(QStringLiteral("Wine refuses the components installer"), false, true, false, refusing);
    start(QStringLiteral("no components installer"), false, false, false, refusing);
    start(QStringLiteral("no Wine for the components installer"), false, true, false,
          m_emptyFolder);
    start(QStringLiteral("a control plugin missing"), true, false, false, refusing, true);
    start(QStringLiteral("no Wine prefix"), false, true, false, refusing);
    QDir(m_runs[QStringLiteral("no Wine prefix")]->prefix()).removeRecursively();
    Run &refused = start(QStringLiteral("refused click"), true, false, true, refusing);
    Run &question = start(QStringLiteral("question"), true, false, false, refusing);

    // The two clicks, by keyboard: "&O.R.U Zunel" on the Windows page.
    for (Run *run : {&refused, &question}) {
        const QString main = waitForWindow(*run, kMainTitle);
        QVERIFY2(!main.isEmpty(), qPrintable(run->output()));
        QTest::qWait(500); // the hidden controls and the Wine probe, after the first paint
        press(main, {QStringLiteral("alt+o")});
    }
    QVERIFY(!waitForWindow(question, kQuestionTitle).isEmpty());
    QVERIFY(!waitForWindow(refused, kMessageTitle).isEmpty()); // after the 5 s pause
    m_allOpen.start();
}

void tst_Instalar::waitPastEveryTimer()
{
    const qint64 left = m_longestTimerMs + 3'000 - m_allOpen.elapsed();
    if (left > 0)
        QTest::qWait(int(left));
}

void tst_Instalar::startUpMessageOutlastsEveryTimer_data()
{
    QTest::addColumn<QString>("says");
    QTest::newRow("Wine refuses the components installer")
        << "no se pudo iniciar su instalador, D:\\Instalar Componentes Zunel.exe.";
    QTest::newRow("no components installer") << "no se encontró su instalador";
    QTest::newRow("no Wine for the components installer") << "Wine no está instalado";
    QTest::newRow("no Wine prefix") << "No se encontró la configuración de Wine";
    QTest::newRow("a control plugin missing")
        << "No se pudo abrir la ventana principal del instalador: No se encontró el control";
}

void tst_Instalar::startUpMessageOutlastsEveryTimer()
{
    QFETCH(QString, says);
    Run &run = *m_runs.at(QString::fromLatin1(QTest::currentDataTag()));
    const QString message = waitForWindow(run, kMessageTitle);
    if (message.isEmpty() && run.process.exitCode() != 1) {
        const QString log = run.output();
        if (log.contains(QStringLiteral("unshare:")) || log.contains(QStringLiteral("mount:")))
            QSKIP(qPrintable(QStringLiteral("cannot hide the control plugins here: ") +
                             log.trimmed()));
    }
    QVERIFY2(!message.isEmpty(), qPrintable(run.output()));
    waitPastEveryTimer();

    QCOMPARE(run.process.state(), QProcess::Running);
    QCOMPARE(findWindow(run, kMessageTitle), message);
    press(message, {QStringLiteral("Return")});
    QVERIFY(run.process.waitForFinished(30'000));
    const QString log = run.output();
    QVERIFY2(log.contains(says), qPrintable(log));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 1);
}

void tst_Instalar::refusedStartAfterAClickOutlastsEveryTimer()
{
    Run &run = *m_runs.at(QStringLiteral("refused click"));
    waitPastEveryTimer();
    const QString main = waitForWindow(run, kMainTitle);
    const QString message = waitForWindow(run, kMessageTitle);
    QVERIFY(!main.isEmpty() && !message.isEmpty());

    // The window manager closes the main window under the message.
    press(main, {QStringLiteral("alt+F4")});
    QTest::qWait(500);
    QCOMPARE(findWindow(run, kMainTitle), main);
    press(message, {QStringLiteral("Return")});
    QTRY_VERIFY(findWindow(run, kMessageTitle).isEmpty());
    QCOMPARE(run.process.state(), QProcess::Running);

    // Idle again, Esc ends the launcher.
    press(main, {QStringLiteral("Escape")});
    QVERIFY(run.process.waitForFinished(30'000));
    const QString log = run.output();
    QVERIFY2(log.contains(QStringLiteral("Wine refused a start")), qPrintable(log));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
}

void tst_Instalar::questionOutlastsEveryTimerAndAnswersByKeyboard()
{
    Run &run = *m_runs.at(QStringLiteral("question"));
    waitPastEveryTimer();
    const QString main = waitForWindow(run, kMainTitle);
    QString question = waitForWindow(run, kQuestionTitle);
    QVERIFY(!main.isEmpty() && !question.isEmpty());

    // Esc answers nothing; Tab, Tab, Enter: "Salir" closes only the question.
    press(question, {QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                     QStringLiteral("Return")});
    QTRY_VERIFY(findWindow(run, kQuestionTitle).isEmpty());
    QVERIFY(findWindow(run, kMessageTitle).isEmpty());
    QVERIFY(!QFileInfo::exists(run.marker()));

    // Tab, Enter: "Re-intentar desde CD" looks again and says the CD is not there.
    press(main, {QStringLiteral("alt+o")});
    question = waitForWindow(run, kQuestionTitle);
    QVERIFY(!question.isEmpty());
    press(question, {QStringLiteral("Tab"), QStringLiteral("Return")});
    const QString message = waitForWindow(run, kMessageTitle);
    QVERIFY(!message.isEmpty());
    QVERIFY(!QFileInfo::exists(run.marker()));
    press(message, {QStringLiteral("Return")});
    QTRY_VERIFY(findWindow(run, kMessageTitle).isEmpty());

    // Enter on the first button: "Descargar Archivo" opens the page.
    press(main, {QStringLiteral("alt+o")});
    question = waitForWindow(run, kQuestionTitle);
    QVERIFY(!question.isEmpty());
    press(question, {QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(run.marker()), 20'000);
    QFile marker(run.marker());
    QVERIFY(marker.open(QIODevice::ReadOnly));
    QVERIFY(marker.readAll().contains("download.jsp?file=ac_oru_windows"));

    press(main, {QStringLiteral("Escape")});
    QVERIFY(run.process.waitForFinished(30'000));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
}

void tst_Instalar::cleanupTestCase()
{
    for (auto &[name, run] : m_runs) {
        if (run->process.state() != QProcess::NotRunning) {
            run->process.kill();
            run->process.waitForFinished(5'000);
        }
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5'000);
    }
}

QTEST_MAIN(tst_Instalar)
#include "tst_instalar.moc"
