#pragma once

// What a click on a side-bar tool decides, without any window: open a
// utility's download page, ask when the program's CD is missing, or look
// for the setup program on the CD and plan its start. Each decision is a
// value the main window acts on.

#include "Platform.h"
#include "ProgramStarter.h"

#include <QString>

namespace Installer {

class ProgramLocator
{
public:
    // What the window does next for the click.
    struct Decision
    {
        enum class Action
        {
            Nothing,
            Start, // show the starting text, pause, then start `start`
            Ask,   // the missing-CD question, with `text` as its message
            Say,   // a message with `text`
            Open   // the tool's download page
        };
        Action action = Action::Nothing;
        QString text;
        ProgramStarter::Start start;
    };

    ProgramLocator(Platform &platform, ProgramStarter &starter)
        : m_platform(platform), m_starter(starter)
    {}

    static QString fNombreInformaticaZunel();
    static QString fTituloDeMensajes(); // "InstZunel"

    // The first decision for a click on the tool `key`.
    Decision fUbicaElInstalador(const QString &key);
    // After the question, as its answer left the window's two flags.
    Decision fSegunLaRespuesta(const QString &key, bool instalarDesdeElCD, bool hacerDownload);

    // The tool's CD folder on the first ready CD-ROM drive that holds it,
    // or empty; then, when some CD-ROM drive was turned down, `mensaje`
    // gets the CD message. A query that fails passes its drive over.
    QString fBuscaElCD(const QString &key, QString *mensaje = nullptr);
    // The first file of the folder, in listing order, whose name ends in
    // "EXE" (any case), or empty, and then `mensaje` gets the no-program
    // message. A listing that fails finds nothing.
    QString fBuscaElPrimerArchivoEjecutable(const QString &carpeta, QString *mensaje = nullptr);
    static QString fMensajeDePregunta(const QString &key);
    // Failures of the browser are ignored.
    static void DescargarPrograma(WebBrowserFactory &browsers, const QString &key);
    static void LaunchIE(const QString &valDireccion, WebBrowser &valNavegador);

private:
    Decision fDesdeElCD(const QString &key);

    Platform &m_platform;
    ProgramStarter &m_starter;
};

} // namespace Installer
