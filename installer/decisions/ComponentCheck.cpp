/*
 * Decides at start-up between opening the main window and starting the components installer, and
 * turns what goes wrong into one message. The Windows directory is read through the platform,
 * trimmed and cleaned, and the candidate control paths are built from it. The names not found in
 * any place steer VerificaComponentes: none missing opens the window, otherwise the installer is
 * located, planned and started. A start can be reported before or after the method returns, so its
 * result reaches the caller either as the return value or through the watcher.
 */
#include "ComponentCheck.h"

#include "AnsiCodePage.h"
#include "ProgramLocator.h"
#include "Trapped.h"

#include <QRegularExpression>

namespace Installer {

namespace {

// Serves both as the buffer's size and as the length told to the call, so the two cannot disagree.
constexpr quint32 kBufferLength = 255;

bool isAcceptedCode(qint16 code)
{
    // Space (32), "/" (47), "?" (63) and NUL (0) fall outside these ranges, and cleaning relies on
    // that for the last two.
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) ||
           (code >= 48 && code <= 57) || code == 58 || code == 92 || code == 95 || code == 45 ||
           code == 46 || code == 126 || code == 8;
}

qint16 ansiCodeOf(QChar character)
{
    return ZunelCore::AnsiCodePage::typedCode(character.unicode());
}

QString fromAnsi(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Going through quint8 keeps high bytes positive: 0xF1 is looked up as 241, not as -15
        // where char is signed. A byte without a character becomes "?", which cleaning later
        // drops.
        const auto character = ZunelCore::AnsiCodePage::character(qint16(quint8(byte)));
        text.append(character ? QChar(char16_t(*character)) : QChar(u'?'));
    }
    return text;
}

// Strips spaces only, so a NUL ends the trimming. Text made of spaces alone leaves begin equal to
// end and gives an empty string.
QString trimmedSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// A path as a user writes it. The launcher's folder at a drive's root
// already ends in a backslash, and the installer's command line keeps the
// two in a row; a message shows one.
QString asWritten(const QString &path)
{
    static const QRegularExpression doubled(QStringLiteral(R"(\\{2,})"));
    return QString(path).replace(doubled, QStringLiteral("\\"));
}

} // namespace

bool EsUnCaracterValidoParaDirectorio(const QString &valTexto)
{
    // The emptiness test must come first, as front() needs at least one character.
    return !valTexto.isEmpty() && isAcceptedCode(ansiCodeOf(valTexto.front()));
}

QString QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto)
{
    QString cleaned;
    cleaned.reserve(valTexto.size());
    for (const QChar character : valTexto) {
        if (isAcceptedCode(ansiCodeOf(character)))
            cleaned.append(character);
    }
    return cleaned;
}

QString ComponentCheck::fNombreArchivoQVTextBox()
{
    return QStringLiteral("QVTextBox.ocx");
}

QString ComponentCheck::fNombreArchivoKMTextBox()
{
    return QStringLiteral("KMTextBox.ocx");
}

QString ComponentCheck::fNombreDelInstaladorDeComponentes()
{
    return QStringLiteral("Instalar Componentes Zunel.exe");
}

QString ComponentCheck::getDirectorioDeWindows()
{
    // Filled with spaces so that whatever the call leaves untouched is trimmed away. If the call
    // fails without writing, the result is an empty string, which callers take as no Windows
    // directory.
    QByteArray buffer(kBufferLength, ' ');
    trapped("GetWindowsDirectoryA",
            [&] { m_platform.windowsDirectory.GetWindowsDirectoryA(buffer, kBufferLength); });
    // Trimming keeps the NUL after the directory; cleaning removes it.
    return QuitaCaracteresInvalidosParaDirectorio(trimmedSpaces(fromAnsi(buffer)));
}

QString ComponentCheck::fUnidadDeWindows()
{
    // "C:\WINDOWS" gives "C:"; an empty directory gives an empty drive, and the paths built on it
    // then start with a backslash.
    return getDirectorioDeWindows().left(2);
}

QString ComponentCheck::fPathEnSystem(const QString &valArchivo)
{
    return getDirectorioDeWindows() + QStringLiteral("\\SYSTEM\\") + valArchivo;
}

QString ComponentCheck::fPathEnSystem32(const QString &valArchivo)
{
    return getDirectorioDeWindows() + QStringLiteral("\\SYSTEM32\\") + valArchivo;
}

QString ComponentCheck::fPathEnArchivosDePrograma(const QString &valArchivo)
{
    return fUnidadDeWindows() + QStringLiteral("\\Archivos de Programa\\Zunel\\Bin\\Comun") +
           u'\\' + valArchivo;
}

QString ComponentCheck::fPathEnProgramFiles(const QString &valArchivo)
{
    return fUnidadDeWindows() + QStringLiteral("\\Program Files\\Zunel\\Bin\\Comun\\") + valArchivo;
}

// Every path is built anew, so the Windows directory is asked for again on each of the tests.
QStringList ComponentCheck::fComponentesQueFaltan()
{
    // The file-system object of the check: the prefix is resolved once.
    const FileSystem::LookupRun lookups(m_platform.fileSystem);
    const auto foundInAnyPlace = [this](const QString &file) {
        bool found = false;
        for (const auto place :
             {&ComponentCheck::fPathEnSystem, &ComponentCheck::fPathEnSystem32,
              &ComponentCheck::fPathEnArchivosDePrograma, &ComponentCheck::fPathEnProgramFiles}) {
            bool exists = true; // a failing test lets the check pass
            trapped("FileExists",
                    [&] { exists = m_platform.fileSystem.FileExists((this->*place)(file)); });
            // The test has already run by this point, so a hit in an early place does not skip the
            // later ones.
            found = found || exists;
        }
        return found;
    };
    QStringList missing;
    for (const QString &file : {fNombreArchivoQVTextBox(), fNombreArchivoKMTextBox()}) {
        if (!foundInAnyPlace(file))
            missing.append(file);
    }
    return missing;
}

QString ComponentCheck::fPathDelInstaladorDeComponentes()
{
    QStringList folders;
    // If the listing fails the list stays empty, and the caller gets the same empty path as when
    // no folder holds the installer.
    trapped("listing the launcher's folders", [&] { folders = m_platform.processes.ownFolders(); });
    for (const QString &folder : std::as_const(folders)) {
        const QString path = folder + u'\\' + fNombreDelInstaladorDeComponentes();
        // Starts false, the opposite of the component tests: a failing test here must not name an
        // installer that was never found.
        bool exists = false;
        trapped("FileExists", [&] { exists = m_platform.fileSystem.FileExists(path); });
        if (exists)
            return path;
    }
    return {};
}

QString ComponentCheck::fMensajeSinVentanaPrincipal(const QString &reason)
{
    // The reason goes on a line of its own after a colon; without one the sentence just ends in a
    // full stop.
    return QStringLiteral("No se pudo abrir la ventana principal del instalador") +
           (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\r") + reason) +
           QStringLiteral("\r\rVuelva a instalar el instalador de programas Zunel.");
}

ComponentCheck::Outcome ComponentCheck::fail(const QString &message)
{
    // The message's carriage returns become spaces so that the log entry stays on one line.
    qCWarning(lcInstaller).noquote() << QString(message).replace(u'\r', u' ');
    // Trapped, so that Failed is still returned when the box itself cannot be shown.
    trapped("message box",
            [&] { m_platform.messages.show(message, ProgramLocator::fTituloDeMensajes()); });
    return Outcome::Failed;
}

ComponentCheck::Outcome
ComponentCheck::VerificaComponentes(const std::function<void()> &openMainWindow,
                                    InstallerWatcher installerWatcher)
{
    const QStringList missing = fComponentesQueFaltan();
    if (missing.isEmpty()) {
        try {
            openMainWindow();
            return Outcome::MainWindowOpened;
        } catch (const std::exception &error) {
            return fail(fMensajeSinVentanaPrincipal(QString::fromUtf8(error.what())));
        } catch (...) {
            // Catches what does not derive from std::exception; there is no text to quote, so the
            // message goes without a reason.
            return fail(fMensajeSinVentanaPrincipal(QString()));
        }
    }

    // Without a Windows directory there is no Wine prefix to install into.
    if (getDirectorioDeWindows().isEmpty()) {
        return fail(
            QStringLiteral("No se encontró la configuración de Wine de su usuario, donde se "
                           "instalan los programas de Windows.\r\r") +
            QStringLiteral("Instale Wine si aún no lo tiene, ejecute winecfg una vez para "
                           "crear la configuración y vuelva a abrir el instalador."));
    }

    // One name gives "Falta el componente KMTextBox.ocx"; two give "Faltan los componentes
    // QVTextBox.ocx y KMTextBox.ocx".
    const QString missingText = (missing.size() == 1 ? QStringLiteral("Falta el componente ")
                                                     : QStringLiteral("Faltan los componentes ")) +
                                missing.join(QStringLiteral(" y "));
    const QString installer = fPathDelInstaladorDeComponentes();
    if (installer.isEmpty()) {
        return fail(missingText + QStringLiteral(" y no se encontró su instalador, \"") +
                    fNombreDelInstaladorDeComponentes() + QStringLiteral("\".\r\r") +
                    QStringLiteral("Inserte el CD de ") +
                    ProgramLocator::fNombreInformaticaZunel() +
                    QStringLiteral(" en la unidad de CD-ROM y vuelva a abrir el instalador."));
    }

    // For the texts only; the plan below receives the path as it was found.
    const QString written = asWritten(installer);
    // The lambda captures both texts by value, so it does not depend on this method's locals.
    const ProgramStarter::Start start = m_starter.plan(
        installer, {missingText + QStringLiteral(". Su instalador, ") + written,
                    [missingText, written](StartProblemTexts::Refuser) {
                        return missingText +
                               QStringLiteral(" y no se pudo iniciar su instalador, ") + written +
                               QStringLiteral(".");
                    },
                    QStringLiteral("vuelva a abrir el instalador")});
    // A plan with a problem is never started; its text is shown as it stands.
    if (!start.problem.isEmpty())
        return fail(start.problem);
    // A refusal from the system is heard before start() returns, and is
    // this check's outcome; Wine's comes later, to the watcher.
    auto deciding = std::make_shared<std::optional<Outcome>>(Outcome::InstallerStarting);
    // While the optional holds a value, a report is stored in it as the return value; once it is
    // empty, reports go to the watcher. The callback also holds this and may call fail, so the
    // ComponentCheck must outlive the last report.
    m_starter.start(start, Processes::WindowStyle::NormalWithFocus,
                    [this, deciding, installerWatcher](const QString &problem) {
                        const Outcome outcome =
                            problem.isEmpty() ? Outcome::InstallerStarted : fail(problem);
                        if (*deciding)
                            *deciding = outcome;
                        else if (installerWatcher)
                            installerWatcher(outcome);
                    });
    // Takes the outcome and empties the optional in one step, which switches later reports to the
    // watcher. With no report during start() this returns InstallerStarting; a problem heard
    // during it returns Failed and the watcher is not called for it.
    return *std::exchange(*deciding, std::nullopt);
}

} // namespace Installer
