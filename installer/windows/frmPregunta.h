#pragma once

// The question shown when a program's CD is not found: download the
// program, try the CD again, or give up. Each button answers with the two
// flags of the main window it stands for and closes the question. Closed
// any other way (by the window manager), it answers nothing. By keyboard it answers as a
// Windows dialog without a default or a cancel button: Tab moves between
// the buttons, Enter or Space presses the focused one, Esc does nothing.

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace Installer {

class frmPregunta : public QDialog
{
    Q_OBJECT

public:
    struct Respuesta
    {
        bool instalarDesdeElCD = false;
        bool hacerDownload = false;
    };

    explicit frmPregunta(QWidget *parent = nullptr);

    // Shows the question modally; the answer of the button pressed.
    static std::optional<Respuesta> fPregunta(const QString &message, QWidget *parent);

    // The message, with CR line breaks.
    void setMensaje(const QString &message);
    // The answer of the button pressed; none while the question is open.
    std::optional<Respuesta> respuesta() const { return m_respuesta; }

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

    std::optional<Respuesta> m_respuesta;
};

} // namespace Installer
