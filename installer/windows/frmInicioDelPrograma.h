#pragma once

// The small waiting window the launcher opens with. When it first becomes
// active it paints itself, checks that the maker's two text box control
// libraries are installed, opens the main window (or starts the components
// installer) and closes itself.

#include "ComponentCheck.h"
#include "WindowMessageBox.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace Installer {

class frmInicioDelPrograma : public QWidget
{
    Q_OBJECT
    // How long Wine gets to say whether it started the components
    // installer, in milliseconds; the launcher then takes it as started.
    Q_PROPERTY(int installerAnswerTimeout READ installerAnswerTimeout WRITE
                   setInstallerAnswerTimeout)

public:
    // `openMainWindow` creates and shows the main window without making it
    // modal; it throws when the window cannot be created.
    frmInicioDelPrograma(Platform &platform, std::function<void()> openMainWindow,
                         QWidget *parent = nullptr);

    static bool EsUnCaracterValidoParaDirectorio(const QString &valTexto);
    static QString QuitaCaracteresInvalidosParaDirectorio(const QString &valTexto);
    QString getDirectorioDeWindows();

    int installerAnswerTimeout() const;
    void setInstallerAnswerTimeout(int milliseconds);

    QLabel *lblTitulo = nullptr;
    QLabel *Label1 = nullptr;

Q_SIGNALS:
    // The launcher has nothing left to show, as the main window did not
    // open: 0 when the components installer started, 1 when the user has
    // been told why nothing could open. The caller ends the launcher with
    // this status; a splash window's closing does not end Qt's event loop.
    void launcherFinished(int exitStatus);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void VerificaComponentes();
    void finish(ComponentCheck::Outcome outcome);
    void installerAnswerTimedOut();

    WindowMessageBox m_messages;
    Platform m_platform; // showing its messages through m_messages
    ComponentCheck m_check;
    QTimer *m_installerAnswer = nullptr;
    std::function<void()> m_openMainWindow;
    bool m_checked = false;
    bool m_finished = false;
    bool m_painted = false;
};

} // namespace Installer
