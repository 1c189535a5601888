#include "ProgramLocator.h"

#include "ProgramCatalogue.h"
#include "StartProblemTexts.h"
#include "Trapped.h"

namespace Installer {

namespace {

constexpr QChar kCarriageReturn = u'\r';
const QString kEnding = QStringLiteral("EXE");

using Action = ProgramLocator::Decision::Action;

} // namespace

QString ProgramLocator::fNombreInformaticaZunel()
{
    return QStringLiteral("Zunel Software");
}

QString ProgramLocator::fTituloDeMensajes()
{
    return QStringLiteral("InstZunel");
}

ProgramLocator::Decision ProgramLocator::fUbicaElInstalador(const QString &key)
{
    if (ProgramCatalogue::fEsUnUtilitario(key))
        return {Action::Open, {}, {}};
    if (fBuscaElCD(key).isEmpty())
        return {Action::Ask, fMensajeDePregunta(key), {}};
    return fDesdeElCD(key);
}

ProgramLocator::Decision
ProgramLocator::fSegunLaRespuesta(const QString &key, bool instalarDesdeElCD, bool hacerDownload)
{
    // No button leaves both set.
    if (hacerDownload)
        return {Action::Open, {}, {}};
    if (instalarDesdeElCD)
        return fDesdeElCD(key);
    return {};
}

ProgramLocator::Decision ProgramLocator::fDesdeElCD(const QString &key)
{
    // The CD is looked for again, now with its message: it may have gone
    // since the first look, or come after the question.
    QString mensaje;
    const QString carpeta = fBuscaElCD(key, &mensaje);
    if (carpeta.isEmpty())
        return {mensaje.isEmpty() ? Action::Nothing : Action::Say, mensaje, {}};
    const QString archivo = fBuscaElPrimerArchivoEjecutable(carpeta, &mensaje);
    if (archivo.isEmpty())
        return {Action::Say, mensaje, {}};

    const QString program = carpeta + u'\\' + archivo;
    const QString name = ProgramCatalogue::fNombreDelPrograma(key);
    ProgramStarter::Start start = m_starter.plan(
        program,
        {QStringLiteral("El programa de instalación de ") + name + QStringLiteral(", ") + program,
         [name, program](StartProblemTexts::Refuser refuser) {
             return QStringLiteral("No se pudo iniciar el programa de instalación de ") + name +
                    QStringLiteral(", ") + program + StartProblemTexts::because(refuser);
         },
         QStringLiteral("vuelva a hacer click en el programa")});
    if (!start.problem.isEmpty()) {
        // Nobody is made to wait for a start that cannot happen.
        qCWarning(lcInstaller).noquote() << QString(start.problem).replace(kCarriageReturn, u' ');
        return {Action::Say, start.problem, {}};
    }
    return {Action::Start, {}, std::move(start)};
}

QString ProgramLocator::fBuscaElCD(const QString &key, QString *mensaje)
{
    bool rejected = false;
    std::vector<std::unique_ptr<Drive>> drives;
    trapped("listing the drives", [&] { drives = m_platform.fileSystem.Drives(); });
    for (const std::unique_ptr<Drive> &drive : drives) {
        bool isCdRom = false;
        trapped("DriveType", [&] { isCdRom = drive->DriveType() == Drive::CdRom; });
        if (!isCdRom)
            continue;
        QString folder;
        bool holdsFolder = false;
        trapped("looking at a CD-ROM drive", [&] {
            if (!drive->IsReady())
                return;
            folder = ProgramCatalogue::fCarpetaEnElCD(drive->Path(), key);
            holdsFolder = !folder.isEmpty() && m_platform.fileSystem.FolderExists(folder);
        });
        if (holdsFolder)
            return folder;
        rejected = true;
    }
    if (rejected && mensaje)
        *mensaje = QStringLiteral("No se encontró el CD de ") + fNombreInformaticaZunel() +
                   QStringLiteral(" en su CD-ROM");
    return {};
}

QString ProgramLocator::fBuscaElPrimerArchivoEjecutable(const QString &carpeta, QString *mensaje)
{
    QString found;
    trapped("listing the setup folder", [&] {
        m_platform.fileSystem.ForEachFileName(carpeta, [&](const QString &name) {
            if (name.right(kEnding.size()).toUpper() != kEnding)
                return true;
            found = name;
            return false;
        });
    });
    if (found.isEmpty() && mensaje)
        *mensaje = QStringLiteral("No se encontró ningún programa de Instalación en la ") +
                   QStringLiteral("carpeta ") + carpeta;
    return found;
}

QString ProgramLocator::fMensajeDePregunta(const QString &key)
{
    const QString twoBreaks = QString(2, kCarriageReturn);
    return QStringLiteral("No fué encontrado el CD de instalación de los programas de ") +
           fNombreInformaticaZunel() + QStringLiteral(". ") + twoBreaks +
           QStringLiteral(
               "Usted puede descargar el instalador/actualizador para la última versión ") +
           QStringLiteral("del programa ") + ProgramCatalogue::fNombreDelPrograma(key) +
           QStringLiteral(" desde el la Página Web de ") + fNombreInformaticaZunel() +
           QStringLiteral(" haciendo click en el ") +
           QStringLiteral("botón \"Descargar Archivo\". (Para hacerlo debe estar ") +
           QStringLiteral("conectado a Internet)") + twoBreaks +
           QStringLiteral("Recuerde que una vez descargado el programa, debe abrirlo ") +
           QStringLiteral("haciendo doble click en el ícono del programa en la ") +
           QStringLiteral("carpeta donde lo guardó.");
}

void ProgramLocator::DescargarPrograma(WebBrowserFactory &browsers, const QString &key)
{
    const QString address = ProgramCatalogue::fDireccionDeDescarga(key);
    std::unique_ptr<WebBrowser> browser;
    trapped("creating the browser", [&] { browser = browsers.create(); });
    if (browser)
        trapped("opening the download page", [&] { LaunchIE(address, *browser); });
}

void ProgramLocator::LaunchIE(const QString &valDireccion, WebBrowser &valNavegador)
{
    valNavegador.setLeft(0);
    valNavegador.setTop(0);
    valNavegador.Navigate2(valDireccion);
    // Shown last, so the window is already placed and has been given its address when it appears.
    valNavegador.setVisible(true);
}

} // namespace Installer
