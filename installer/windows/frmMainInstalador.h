#pragma once

// The launcher's main window: the title, the instruction, the exit button
// and the side bar of the maker's programs. A click on a program finds its
// setup program on the CD and starts it after a short starting text, or
// asks and opens the program's download page. The window stays open for the
// next program; "&Salir" (or Esc) ends the launcher.

#include "ControlRegistry.h"
#include "Platform.h"
#include "ProgramLocator.h"
#include "ProgramStarter.h"
#include "WindowMessageBox.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace ControlKit {
class Control;
} // namespace ControlKit

namespace Installer {

class SideBar;

class frmMainInstalador : public QWidget
{
    Q_OBJECT

public:
    // Throws ControlKit::ControlRegistryError when a control the window
    // holds is not installed: the window then does not exist. The hidden
    // controls themselves are built once the window has first painted;
    // should a plugin not load then, the user is told, the window closes
    // and launcherFinished(1) is emitted.
    frmMainInstalador(Platform &platform, const ControlKit::ControlRegistry &registry,
                      QWidget *parent = nullptr);
    ~frmMainInstalador() override;

    void SetInstalarDesdeElCD(bool value);
    void SetHacerDownload(bool value);
    static QString fNombreInformaticaZunel();
    QString fBuscaElPrimerArchivoEjecutableEnElPath(QString &valArchivo, const QString &valCarpeta,
                                                    bool valMostrarMensaje);
    static void LaunchIE(const QString &valDireccion, WebBrowser &valNavegador);

    bool InstalarDesdeElCD() const { return m_instalarDesdeElCD; }
    bool HacerDownload() const { return m_hacerDownload; }

    SideBar *ab = nullptr;
    QPushButton *cmdSalir = nullptr;
    // Index 1 is the shadow, index 0 the title above it.
    std::array<QLabel *, 2> lblInstaladorDeProgramas{};
    QLabel *lblProgramasDOS = nullptr;
    QLabel *lblIniciandoElProgramaInstalador = nullptr;
    // Null until the window has first painted.
    ControlKit::Control *qvtGenQVTextArea = nullptr;
    ControlKit::Control *qvtGenQvText = nullptr;

    // A click on the side-bar tool of that name.
    void ab_ToolClick(const QString &toolName);

Q_SIGNALS:
    // The window could not hold its controls, and the user has been told:
    // the launcher ends with this status.
    void launcherFinished(int exitStatus);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createHiddenControls();
    void DeshabilitaBarra();
    void HabilitaBarra();
    // What the locator decided, done: true when the setup program found
    // on a CD is ready to start, as `start`.
    bool fUbicaElInstalador(ProgramStarter::Start &start);
    bool fPreguntaQueHacer(const QString &message);
    void MuestraInicioDeInstalacion();
    void IniciaLaInstalacion(const ProgramStarter::Start &start);
    void showMessage(const QString &text);

    WindowMessageBox m_messages;
    Platform m_platform; // showing its messages through m_messages
    ProgramStarter m_starter;
    ProgramLocator m_locator;
    const ControlKit::ControlRegistry m_registry; // a copy shares what it loaded
    const std::array<ControlKit::ControlInfo, 2> m_hiddenControls;
    bool m_hiddenControlsPosted = false;
    bool m_busy = false; // handling a click, from its first step to its last
    QString m_nombreDeLaHerramienta;
    bool m_instalarDesdeElCD = false;
    bool m_hacerDownload = false;
};

} // namespace Installer
