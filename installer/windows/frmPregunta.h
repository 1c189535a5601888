#pragma once

// The question shown when a program's CD is not found: download the
// program, try the CD again, or give up. Each button sets the main window's
// two flags and closes the question. Closed any other way (by the window
// manager), it leaves the flags as they were. By keyboard it answers as a
// Windows dialog without a default or a cancel button: Tab moves between
// the buttons, Enter or Space presses the focused one, Esc does nothing.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace Installer {

class frmPregunta : public QDialog
{
    Q_OBJECT

public:
    using FlagSetter = std::function<void(bool)>;

    frmPregunta(FlagSetter SetInstalarDesdeElCD, FlagSetter SetHacerDownload,
                QWidget *parent = nullptr);

    // The message, with CR line breaks.
    void setMensaje(const QString &message);

    QLabel *lblAdvertencia = nullptr;
    QLabel *lblTexto1 = nullptr;
    QPushButton *cmdDescargar = nullptr;
    QPushButton *cmdInstalarDesdeElCD = nullptr;
    QPushButton *cmdSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void answer(bool instalarDesdeElCD, bool hacerDownload);

    FlagSetter m_setInstalarDesdeElCD;
    FlagSetter m_setHacerDownload;
};

} // namespace Installer
