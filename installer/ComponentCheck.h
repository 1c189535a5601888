#pragma once

// The start-up check: are both editions of the maker's text box control
// libraries installed? Each is looked for in four places built from the
// Windows directory; when either is missing the components installer that
// stands beside the launcher is started instead of the main window.

#include "Platform.h"

#include <QString>

#include <functional>

namespace Installer {

// True when the first character's ANSI code is accepted in a directory
// text: letters, digits, ":" "\" "_" "-" "." "~" and backspace.
bool EsUnCaracterValidoParaDirectorio(const QString &valTexto);
// The accepted characters of the text, in their order.
QString QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto);

class ComponentCheck
{
public:
    explicit ComponentCheck(Platform &platform) : m_platform(platform) {}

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
    // main window.
    bool fComponentesInstalados();
    // The components installer beside the launcher, as a Windows path.
    QString fPathDelInstaladorDeComponentes();

    // Opens the main window when the components are installed, else starts
    // the components installer. Failures are logged and passed over.
    void VerificaComponentes(const std::function<void()> &openMainWindow);

private:
    Platform &m_platform;
};

} // namespace Installer
