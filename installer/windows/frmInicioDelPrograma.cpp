#include "frmInicioDelPrograma.h"

#include "InstallerLog.h"
#include "WindowKit.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace Installer {

using namespace WindowKit;

namespace {

// How long Wine gets to say whether it started the components installer.
constexpr int kInstallerAnswerMs = 60'000;

} // namespace

frmInicioDelPrograma::frmInicioDelPrograma(Platform &platform, std::function<void()> openMainWindow,
                                           QWidget *parent)
    // A splash window: no title bar, no buttons, centred, kept out of the
    // task bar and the window lists.
    : QWidget(parent, Qt::SplashScreen), m_messages(platform.messages),
      m_platform(WindowMessageBox::platformShowingThrough(platform, m_messages)),
      m_check(m_platform), m_installerAnswer(new QTimer(this)),
      m_openMainWindow(std::move(openMainWindow))
{
    m_installerAnswer->setObjectName(QStringLiteral("installerAnswer"));
    m_installerAnswer->setSingleShot(true);
    m_installerAnswer->setInterval(kInstallerAnswerMs);
    connect(m_installerAnswer, &QTimer::timeout, this,
            &frmInicioDelPrograma::installerAnswerTimedOut);

    setObjectName(QStringLiteral("frmInicioDelPrograma"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSizeInTwips(*this, QSize(4935, 1800));

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    applyFont(*lblTitulo, QStringLiteral("Verdana"), 8.25, true);
    setGeometryInTwips(*lblTitulo, QRect(240, 360, 4455, 375));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    setTextColor(*Label1, QColor(192, 64, 0));
    applyFont(*Label1, QStringLiteral("MS Sans Serif"), 8.25, true);
    setGeometryInTwips(*Label1, QRect(240, 1200, 4455, 375));
    setLabelText(*Label1, QStringLiteral("Espere un momento, por favor...."));

    setLabelText(*lblTitulo, QStringLiteral("Iniciando el programa instalador."));
    setAccessibleName(lblTitulo->text());
    centreOnScreen(*this);
}

bool frmInicioDelPrograma::EsUnCaracterValidoParaDirectorio(const QString &valTexto)
{
    return Installer::EsUnCaracterValidoParaDirectorio(valTexto);
}

QString frmInicioDelPrograma::QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto)
{
    return Installer::QuitaCaracteresInvalidosParaDirectorio(valTexto);
}

QString frmInicioDelPrograma::getDirectorioDeWindows()
{
    return m_check.getDirectorioDeWindows();
}

int frmInicioDelPrograma::installerAnswerTimeout() const
{
    return m_installerAnswer->interval();
}

void frmInicioDelPrograma::setInstallerAnswerTimeout(int milliseconds)
{
    m_installerAnswer->setInterval(milliseconds);
}

bool frmInicioDelPrograma::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Runs once, when the window first becomes active; a window manager
    // that never activates it still gets the check right after the show.
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &frmInicioDelPrograma::VerificaComponentes);
    else if (event->type() == QEvent::Show)
        QTimer::singleShot(250, this, &frmInicioDelPrograma::VerificaComponentes);
    return handled;
}

void frmInicioDelPrograma::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager before the check ended, the launcher
    // would end having shown and started nothing; under a message, it would
    // take with it what the message's caller returns to.
    if (!m_finished || m_messages.isOpen()) {
        qCDebug(lcInstaller, "Ignored closing the waiting window before the check");
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmInicioDelPrograma::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    paintDialogBorder(*this);
    m_painted = true;
}

void frmInicioDelPrograma::VerificaComponentes()
{
    if (std::exchange(m_checked, true))
        return;
    // The check blocks: the window shows its text first, but only once.
    if (!m_painted)
        repaint();
    const QPointer<frmInicioDelPrograma> self(this);
    const ComponentCheck::Outcome outcome =
        m_check.VerificaComponentes(m_openMainWindow, [self](ComponentCheck::Outcome answer) {
            if (self)
                self->finish(answer);
        });
    if (outcome != ComponentCheck::Outcome::InstallerStarting) {
        finish(outcome);
        return;
    }
    // The window stays while Wine starts the installer, so that a refusal
    // can still be told; a Wine that never answers does not keep it.
    qCDebug(lcInstaller, "Waiting up to %d ms for Wine's answer", m_installerAnswer->interval());
    m_installerAnswer->start();
}

void frmInicioDelPrograma::installerAnswerTimedOut()
{
    // Wine has answered and the user is reading why the installer did not
    // start: the window closes once the message has.
    if (m_messages.isOpen())
        return;
    finish(ComponentCheck::Outcome::InstallerStarted);
}

void frmInicioDelPrograma::finish(ComponentCheck::Outcome outcome)
{
    if (std::exchange(m_finished, true))
        return;
    m_installerAnswer->stop();
    if (outcome == ComponentCheck::Outcome::Failed)
        Q_EMIT launcherFinished(1);
    else if (outcome != ComponentCheck::Outcome::MainWindowOpened)
        Q_EMIT launcherFinished(0);
    close();
}

} // namespace Installer
