#include "ProgramLocator.h"

#include "ProgramCatalogue.h"
#include "StartProblemTexts.h"
#include "Trapped.h"

namespace Installer {

namespace {

constexpr QChar kCarriageReturn = u'\r';
const QString kEnding = QStringLiteral("EXE");
const QString kClickAgain = QStringLiteral("vuelva a hacer click en el programa");

} // namespace

ProgramLocator::ProgramLocator(Platform &platform, std::function<void(const QString &)> askQuestion)
    : m_platform(platform), m_askQuestion(std::move(askQuestion))
{}

QString ProgramLocator::fNombreInformaticaZunel()
{
    return QStringLiteral("Zunel Software");
}

QString ProgramLocator::fTituloDeMensajes()
{
    return QStringLiteral("InstZunel");
}

QString ProgramLocator::fTextoDeBooleano(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void ProgramLocator::showMessage(const QString &text)
{
    trapped("message box", [&] { m_platform.messages.show(text, fTituloDeMensajes()); });
}

bool ProgramLocator::fBuscaElCD(bool valMostrarMensaje)
{
    bool found = false;
    bool rejected = false;
    QString foundFolder;
    m_carpetaEnElCD.clear();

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
            folder = ProgramCatalogue::fCarpetaEnElCD(drive->Path(), m_nombreDeLaHerramienta);
            holdsFolder = !folder.isEmpty() && m_platform.fileSystem.FolderExists(folder);
        });
        if (!holdsFolder) {
            rejected = true;
            continue;
        }
        foundFolder = folder;
        found = true;
        break;
    }
    m_carpetaEnElCD = foundFolder;

    if (foundFolder.isEmpty() && rejected && valMostrarMensaje)
        showMessage(QStringLiteral("No se encontró el CD de ") + fNombreInformaticaZunel() +
                    QStringLiteral(" en su CD-ROM"));
    return found;
}

QString ProgramLocator::fBuscaElPrimerArchivoEjecutableEnElPath(QString &valArchivo,
                                                                const QString &valCarpeta,
                                                                bool valMostrarMensaje)
{
    bool found = false;
    trapped("listing the setup folder", [&] {
        m_platform.fileSystem.ForEachFileName(valCarpeta, [&](const QString &name) {
            if (name.right(kEnding.size()).toUpper() != kEnding)
                return true;
            found = true;
            valArchivo = name;
            return false;
        });
    });
    if (!found && valMostrarMensaje)
        showMessage(QStringLiteral("No se encontró ningún programa de Instalación en la ") +
                    QStringLiteral("carpeta ") + valCarpeta);
    return fTextoDeBooleano(found);
}

bool ProgramLocator::fUbicaElInstalador()
{
    bool result = false;
    if (ProgramCatalogue::fEsUnUtilitario(m_nombreDeLaHerramienta)) {
        SetInstalarDesdeElCD(false);
        SetHacerDownload(true);
        DescargarPrograma(m_nombreDeLaHerramienta);
    } else {
        SetInstalarDesdeElCD(true);
        if (!fBuscaElCD(false) && fPreguntaQueHacer())
            DescargarPrograma(m_nombreDeLaHerramienta);
    }
    if (m_instalarDesdeElCD && fBuscaElCD(true)) {
        const QString answer =
            fBuscaElPrimerArchivoEjecutableEnElPath(m_archivoDeInstalacion, m_carpetaEnElCD, true);
        result = answer == fTextoDeBooleano(true);
    }
    return result;
}

bool ProgramLocator::fPreguntaQueHacer()
{
    SetHacerDownload(false);
    const QString message = fMensajeDePregunta();
    trapped("asking what to do", [&] { m_askQuestion(message); });
    return m_hacerDownload;
}

QString ProgramLocator::fMensajeDePregunta() const
{
    const QString twoBreaks = QString(2, kCarriageReturn);
    return QStringLiteral("No fué encontrado el CD de instalación de los programas de ") +
           fNombreInformaticaZunel() + QStringLiteral(". ") + twoBreaks +
           QStringLiteral(
               "Usted puede descargar el instalador/actualizador para la última versión ") +
           QStringLiteral("del programa ") +
           ProgramCatalogue::fNombreDelPrograma(m_nombreDeLaHerramienta) +
           QStringLiteral(" desde el la Página Web de ") + fNombreInformaticaZunel() +
           QStringLiteral(" haciendo click en el ") +
           QStringLiteral("botón \"Descargar Archivo\". (Para hacerlo debe estar ") +
           QStringLiteral("conectado a Internet)") + twoBreaks +
           QStringLiteral("Recuerde que una vez descargado el programa, debe abrirlo ") +
           QStringLiteral("haciendo doble click en el ícono del programa en la ") +
           QStringLiteral("carpeta donde lo guardó.");
}

void ProgramLocator::DescargarPrograma(const QString &key)
{
    const QString address = ProgramCatalogue::fDireccionDeDescarga(key);
    std::unique_ptr<WebBrowser> browser;
    trapped("creating the browser", [&] { browser = m_platform.browsers.create(); });
    if (browser)
        trapped("opening the download page", [&] { LaunchIE(address, *browser); });
}

void ProgramLocator::LaunchIE(const QString &valDireccion, WebBrowser &valNavegador)
{
    valNavegador.setLeft(0);
    valNavegador.setTop(0);
    valNavegador.Navigate2(valDireccion);
    valNavegador.setVisible(true);
}

QString ProgramLocator::fProgramaDeInstalacion() const
{
    return m_carpetaEnElCD + u'\\' + m_archivoDeInstalacion;
}

bool ProgramLocator::fPuedeIniciarLaInstalacion()
{
    Processes::Readiness readiness = Processes::Readiness::Ready;
    trapped("checking the setup program",
            [&] { readiness = m_platform.processes.readiness(fProgramaDeInstalacion()); });
    if (readiness == Processes::Readiness::Ready)
        return true;
    const QString text = QStringLiteral("El programa de instalación de ") +
                         ProgramCatalogue::fNombreDelPrograma(m_nombreDeLaHerramienta) +
                         QStringLiteral(", ") + fProgramaDeInstalacion() + QStringLiteral(", ") +
                         StartProblemTexts::obstacle(readiness) + QString(2, kCarriageReturn) +
                         StartProblemTexts::remedy(readiness, kClickAgain);
    qCWarning(lcInstaller).noquote() << QString(text).replace(kCarriageReturn, u' ');
    showMessage(text);
    return false;
}

void ProgramLocator::IniciaLaInstalacion()
{
    const QString program = fProgramaDeInstalacion();
    const QString name = ProgramCatalogue::fNombreDelPrograma(m_nombreDeLaHerramienta);
    // The answer comes from the event loop, maybe after this locator is gone.
    const std::weak_ptr<bool> alive = m_alive;
    // Who turned the start down: Wine, once it has answered, or the system,
    // which may not run the file at all (a native program it may not
    // execute); each is named as what it is.
    const auto tell = [this, program, name](const QString &because) {
        showMessage(QStringLiteral("No se pudo iniciar el programa de instalación de ") + name +
                    QStringLiteral(", ") + program + because + QString(2, kCarriageReturn) +
                    StartProblemTexts::remedy(Processes::Readiness::NotAProgram, kClickAgain));
    };
    const auto refused = [tell, alive](const QString &refusal) {
        if (refusal.isEmpty() || alive.expired())
            return;
        tell(QStringLiteral(", porque Wine no pudo ejecutarlo."));
    };
    if (!trapped("starting the setup program", [&] {
            m_platform.processes.start(program, Processes::WindowStyle::MinimizedWithFocus,
                                       refused);
        }))
        tell(QStringLiteral(", porque el sistema no pudo ejecutarlo."));
}

} // namespace Installer
