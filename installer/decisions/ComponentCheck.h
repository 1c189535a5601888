#pragma once

// The start-up check: are both editions of the maker's text box control
// libraries installed? Each is looked for in four places built from the
// Windows directory; when either is missing the components installer that
// stands in the launcher's own folder is started instead of the main
// window. When neither can happen the user is told what is missing.

#include "Platform.h"
#include "ProgramStarter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Installer {

// True when the first character's ANSI code is accepted in a directory
// text: letters, digits, ":" "\" "_" "-" "." "~" and backspace.
bool EsUnCaracterValidoParaDirectorio(const QString &valTexto);
// The accepted characters of the text, in their order.
QString QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto);

class ComponentCheck
{
public:
    enum class Outcome
    {
        MainWindowOpened,
        InstallerStarting, // started; Wine's answer is still to come
        InstallerStarted,
        Failed // the user was told why, and nothing else is on screen
    };
    // Hears how a start that was InstallerStarting ended: InstallerStarted,
    // or Failed once the user has been told.
    using InstallerWatcher = std::function<void(Outcome)>;

    explicit ComponentCheck(Platform &platform) : m_platform(platform), m_starter(platform) {}

    static QString fNombreArchivoQVTextBox();
    static QString fNombreArchivoKMTextBox();
    static QString fNombreDelInstaladorDeComponentes();

    // The Windows directory, cleaned: "C:\MI WIN" gives "C:\MIWIN".
    QString getDirectorioDeWindows();
    QString fUnidadDeWindows();
    QString fPathEnSystem(const QString &valArchivo);
    QString fPathEnSystem32(const QString &valArchivo);
    QString fPathEnArchivosDePrograma(const QString &valArchivo);
    QString fPathEnProgramFiles(const QString &valArchivo);

    // The eight existence tests, all made, in order; an existence test that
    // fails counts as passed, so a broken file system never blocks the
    // main window. Gives the names of the editions not found.
    QStringList fComponentesQueFaltan();
    bool fComponentesInstalados() { return fComponentesQueFaltan().isEmpty(); }
    // The components installer in the first of the launcher's own folders
    // that holds it, as a Windows path; empty when none does.
    QString fPathDelInstaladorDeComponentes();

    // What the user is told when the main window cannot hold its controls;
    // `reason` says why, when known.
    static QString fMensajeSinVentanaPrincipal(const QString &reason);

    // Opens the main window when the components are installed, else starts
    // the components installer, whose fate `installerWatcher` hears later.
    // What cannot be done is shown in one message and logged; a machine
    // that cannot run the installer is told so before it is started.
    Outcome VerificaComponentes(const std::function<void()> &openMainWindow,
                                InstallerWatcher installerWatcher = {});

private:
    Outcome fail(const QString &message);

    Platform &m_platform;
    ProgramStarter m_starter;
};

} // namespace Installer
