#include "frmMainInstalador.h"

#include "ComponentCheck.h"
#include "Control.h"
#include "ControlRegistry.h"
#include "frmPregunta.h"
#include "InstallerLog.h"
#include "ProgramCatalogue.h"
#include "SideBar.h"
#include "Trapped.h"
#include "WindowKit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

namespace Installer {

using namespace WindowKit;

namespace {

// The bar takes the rest of the window's width: 8550 - 5800 = 2750 twips.
constexpr int kBandLeft = 5800; // twips; the side bar stands right of the texts
constexpr QSize kWindowSize(8550, 4680);
constexpr QChar kCarriageReturn = u'\r';

const QString kVersion = QStringLiteral("4.01.0000");

QLabel *makeLabel(QWidget *parent, const char16_t *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf16(name));
    return label;
}

// The controls of the maker's libraries the window holds, hidden.
ControlKit::Control *hiddenControl(const ControlKit::ControlRegistry &registry,
                                   const ControlKit::ControlInfo &info, const char16_t *name,
                                   const QRect &twips, QWidget *parent)
{
    ControlKit::Control *control = registry.create(info, parent);
    control->setObjectName(QString::fromUtf16(name));
    // Done before the geometry is set and the control hidden, so both of those apply to a control
    // that already has its initial properties.
    control->initProperties();
    setGeometryInTwips(*control, twips);
    control->hide();
    return control;
}

} // namespace

frmMainInstalador::frmMainInstalador(Platform &platform,
                                     const ControlKit::ControlRegistry &registry, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_messages(platform.messages),
      m_platform(WindowMessageBox::platformShowingThrough(platform, m_messages)),
      m_starter(m_platform), m_locator(m_platform, m_starter), m_registry(registry),
      // Found now, so that a missing one keeps the window from existing,
      // as creating them would; their plugins load once it is on screen.
      m_hiddenControls{registry.require(QStringLiteral("QVTextMultiline.QVTextArea")),
                       registry.require(QStringLiteral("QVTextBox.QVText"))}
{
    setObjectName(QStringLiteral("frmMainInstalador"));
    setWindowTitle(QStringLiteral("Instalador de Programas Zunel"));
    applyFont(*this, QStringLiteral("Tahoma"), 9);
    setFixedSizeInTwips(*this, kWindowSize);

    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setAccessibleName(QStringLiteral("Salir"));
    applyFont(*cmdSalir, QStringLiteral("MS Sans Serif"), 8.25);
    setGeometryInTwips(*cmdSalir, QRect(240, 240, 1240, 375));
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cmdSalir, [this] {
        if (cmdSalir->isEnabled() && cmdSalir->isVisible())
            cmdSalir->click();
    });

    lblInstaladorDeProgramas[1] = makeLabel(this, u"lblInstaladorDeProgramas_1");
    lblInstaladorDeProgramas[0] = makeLabel(this, u"lblInstaladorDeProgramas_0");
    setTextColor(*lblInstaladorDeProgramas[1], Qt::black);
    setTextColor(*lblInstaladorDeProgramas[0], QColor(255, 128, 128));
    setGeometryInTwips(*lblInstaladorDeProgramas[1], QRect(225, 1545, 5535, 375));
    setGeometryInTwips(*lblInstaladorDeProgramas[0], QRect(240, 1560, 5535, 495));
    for (QLabel *title : lblInstaladorDeProgramas) {
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        applyFont(*title, QStringLiteral("Arial"), 15.75);
    }
    lblInstaladorDeProgramas[0]->raise(); // above its shadow

    lblProgramasDOS = makeLabel(this, u"lblProgramasDOS");
    lblProgramasDOS->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblProgramasDOS->setWordWrap(true);
    applyFont(*lblProgramasDOS, QStringLiteral("Verdana"), 8.25);

    lblIniciandoElProgramaInstalador = makeLabel(this, u"lblIniciandoElProgramaInstalador");
    lblIniciandoElProgramaInstalador->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblIniciandoElProgramaInstalador->setWordWrap(true);
    setTextColor(*lblIniciandoElProgramaInstalador, Qt::black);
    applyFont(*lblIniciandoElProgramaInstalador, QStringLiteral("Arial"), 12, true);
    setGeometryInTwips(*lblIniciandoElProgramaInstalador, QRect(1560, 1200, 4095, 3135));

    ab = new SideBar(this);
    ab->setObjectName(QStringLiteral("ab"));
    setGeometryInTwips(*ab,
                       QRect(kBandLeft, 0, kWindowSize.width() - kBandLeft, kWindowSize.height()));
    connect(ab, &SideBar::toolClicked, this, &frmMainInstalador::ab_ToolClick);
    setTabOrder(cmdSalir, ab);

    // Loading the window.
    const QString title = QStringLiteral("Instalador de Programas v-") + kVersion;
    setLabelText(*lblInstaladorDeProgramas[1], title);
    setLabelText(*lblInstaladorDeProgramas[0], title);
    setLabelText(
        *lblProgramasDOS,
        QStringLiteral("Escoja el programa que desea instalar de la barra ") +
            QStringLiteral("de la derecha haciendo click en el ícono si es un programa para ") +
            QStringLiteral("Windows. ") + QString(2, kCarriageReturn) +
            QStringLiteral(
                "Si es un programa en ambiente DOS o un utilitario, haga click sobre el nombre ") +
            QStringLiteral("del programa."));
    // Placed before it is shown: a label shown without a size of its own
    // first takes its text's size, which lays the text out in a font the
    // window does not paint yet.
    setGeometryInTwips(*lblProgramasDOS, QRect(1610, 2140, 4000, 1415));
    lblProgramasDOS->setVisible(true);
    lblProgramasDOS->setEnabled(true);
    lblIniciandoElProgramaInstalador->setVisible(true);
    setLabelText(*lblIniciandoElProgramaInstalador, QString());
    centreOnScreen(*this);
}

frmMainInstalador::~frmMainInstalador() = default;

void frmMainInstalador::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Nothing shows the hidden controls, and a text box lays its text out
    // as it is built, in the window's own font, which nothing else on the
    // window paints with: they are built once the window is on screen. So
    // is Wine probed, so that what it can run is known by the first click.
    if (!std::exchange(m_hiddenControlsPosted, true)) {
        QMetaObject::invokeMethod(this, &frmMainInstalador::createHiddenControls,
                                  Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            this, [this] { trapped("probing Wine", [this] { m_platform.processes.prepare(); }); },
            Qt::QueuedConnection);
    }
}

void frmMainInstalador::createHiddenControls()
{
    try {
        qvtGenQVTextArea = hiddenControl(m_registry, m_hiddenControls[0], u"qvtGenQVTextArea",
                                         QRect(3840, 840, 495, 255), this);
        qvtGenQvText = hiddenControl(m_registry, m_hiddenControls[1], u"qvtGenQvText",
                                     QRect(4680, 960, 375, 255), this);
    } catch (const ControlKit::ControlRegistryError &error) {
        // Installed but broken (it does not load): the window cannot hold
        // its controls, and goes as one it could not create would.
        const QString message = ComponentCheck::fMensajeSinVentanaPrincipal(error.message());
        qCWarning(lcInstaller).noquote() << QString(message).replace(kCarriageReturn, u' ');
        showMessage(message);
        Q_EMIT launcherFinished(1);
        close();
        return;
    }
    qvtGenQvText->setProperty("BackColor", quint32(0x00FFFFFF));
    qvtGenQvText->setProperty("ForeColor", quint32(0x00FFFFFF));
}

void frmMainInstalador::SetInstalarDesdeElCD(bool value)
{
    m_instalarDesdeElCD = value;
}

void frmMainInstalador::SetHacerDownload(bool value)
{
    m_hacerDownload = value;
}

QString frmMainInstalador::fNombreInformaticaZunel()
{
    return ProgramLocator::fNombreInformaticaZunel();
}

QString frmMainInstalador::fBuscaElPrimerArchivoEjecutableEnElPath(QString &valArchivo,
                                                                   const QString &valCarpeta,
                                                                   bool valMostrarMensaje)
{
    QString mensaje;
    const QString found = m_locator.fBuscaElPrimerArchivoEjecutable(valCarpeta, &mensaje);
    if (!found.isEmpty())
        valArchivo = found;
    else if (valMostrarMensaje)
        showMessage(mensaje);
    return found.isEmpty() ? QStringLiteral("False") : QStringLiteral("True");
}

void frmMainInstalador::LaunchIE(const QString &valDireccion, WebBrowser &valNavegador)
{
    ProgramLocator::LaunchIE(valDireccion, valNavegador);
}

void frmMainInstalador::ab_ToolClick(const QString &toolName)
{
    if (m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    m_nombreDeLaHerramienta = toolName;
    DeshabilitaBarra();
    ProgramStarter::Start start;
    bool found = false;
    trapped("locating the setup program", [&] { found = fUbicaElInstalador(start); });
    if (found) {
        trapped("showing the starting text", [&] { MuestraInicioDeInstalacion(); });
        IniciaLaInstalacion(start);
    }
    HabilitaBarra();
}

bool frmMainInstalador::fUbicaElInstalador(ProgramStarter::Start &start)
{
    const QString &key = m_nombreDeLaHerramienta;
    if (ProgramCatalogue::fEsUnUtilitario(key)) {
        SetInstalarDesdeElCD(false);
        SetHacerDownload(true);
    } else {
        SetInstalarDesdeElCD(true);
    }
    ProgramLocator::Decision decision = m_locator.fUbicaElInstalador(key);
    if (decision.action == ProgramLocator::Decision::Action::Ask) {
        fPreguntaQueHacer(decision.text);
        decision = m_locator.fSegunLaRespuesta(key, m_instalarDesdeElCD, m_hacerDownload);
    }
    switch (decision.action) {
    case ProgramLocator::Decision::Action::Start:
        start = std::move(decision.start);
        return true;
    case ProgramLocator::Decision::Action::Say:
        showMessage(decision.text);
        break;
    case ProgramLocator::Decision::Action::Open:
        ProgramLocator::DescargarPrograma(m_platform.browsers, key);
        break;
    case ProgramLocator::Decision::Action::Ask: // asked once per click
    case ProgramLocator::Decision::Action::Nothing:
        break;
    }
    return false;
}

bool frmMainInstalador::fPreguntaQueHacer(const QString &message)
{
    SetHacerDownload(false);
    std::optional<frmPregunta::Respuesta> respuesta;
    trapped("asking what to do", [&] { respuesta = frmPregunta::fPregunta(message, this); });
    if (respuesta) {
        SetInstalarDesdeElCD(respuesta->instalarDesdeElCD);
        SetHacerDownload(respuesta->hacerDownload);
    }
    return m_hacerDownload;
}

void frmMainInstalador::IniciaLaInstalacion(const ProgramStarter::Start &start)
{
    // Wine's refusal comes after the click, while the window is idle.
    m_starter.start(start, Processes::WindowStyle::MinimizedWithFocus,
                    [this](const QString &problem) {
                        if (!problem.isEmpty())
                            showMessage(problem);
                    });
}

void frmMainInstalador::showMessage(const QString &text)
{
    trapped("message box", [&] { m_messages.show(text, ProgramLocator::fTituloDeMensajes()); });
}

void frmMainInstalador::closeEvent(QCloseEvent *event)
{
    // The window has no close button, but a window manager may close it
    // anyway. While a click is handled (the question, a message, the
    // pause) the window stays: closing it then would pull it from under
    // the click, as the hidden exit button and Esc cannot. So it does
    // while a message is open that came later, when Wine refused a start.
    if (m_busy || m_messages.isOpen()) {
        qCDebug(lcInstaller, "Ignored closing the main window while busy");
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmMainInstalador::DeshabilitaBarra()
{
    ab->setEnabled(false);
}

void frmMainInstalador::HabilitaBarra()
{
    ab->setEnabled(true);
}

void frmMainInstalador::MuestraInicioDeInstalacion()
{
    cmdSalir->setEnabled(false);
    cmdSalir->hide();
    lblProgramasDOS->hide();
    lblInstaladorDeProgramas[0]->hide();
    lblInstaladorDeProgramas[1]->hide();

    const QString twoBreaks(2, kCarriageReturn);
    lblIniciandoElProgramaInstalador->show();
    setLabelText(*lblIniciandoElProgramaInstalador,
                 QStringLiteral("Iniciando la instalación del programa ") + twoBreaks +
                     ProgramCatalogue::fNombreDelPrograma(m_nombreDeLaHerramienta) + twoBreaks +
                     QStringLiteral("Espere, por favor...."));
    const float seconds = ProgramCatalogue::fSegundosDeEspera(m_nombreDeLaHerramienta);
    trapped("pausing", [&] { m_platform.pause.pause(seconds); });

    setLabelText(*lblIniciandoElProgramaInstalador, QString());
    lblProgramasDOS->show();
    lblInstaladorDeProgramas[0]->show();
    lblInstaladorDeProgramas[1]->show();
    cmdSalir->setEnabled(true);
    cmdSalir->show();
}

} // namespace Installer
