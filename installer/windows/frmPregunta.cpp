/*
 * Builds a modal, unframed question box from code and hands back the user's choice as two flags.
 * The static call creates the box, fills in the message, centres it and blocks in exec(); a button
 * click stores its pair of flags and closes the box, and only then does the caller read the pair.
 * Key handling is overridden so that Enter follows the focus and a plain Esc cannot close the box.
 */
#include "frmPregunta.h"

#include "WindowKit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace Installer {

using namespace WindowKit;

frmPregunta::frmPregunta(QWidget *parent)
    // Unframed: no title, no buttons, cannot be moved; as a dialog of the
    // main window it stays out of the task bar.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPregunta"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Advertencia"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSizeInTwips(*this, QSize(7305, 4215));
    // Set on the dialog before its children exist, so the buttons inherit it; the two labels
    // replace it with their own sizes.
    applyFont(*this, QStringLiteral("MS Sans Serif"), 8.25); // the buttons' font

    lblAdvertencia = new QLabel(QStringLiteral("Advertencia"), this);
    lblAdvertencia->setObjectName(QStringLiteral("lblAdvertencia"));
    lblAdvertencia->setAlignment(Qt::AlignCenter);
    setTextColor(*lblAdvertencia, QColor(192, 0, 0));
    applyFont(*lblAdvertencia, QStringLiteral("MS Sans Serif"), 18, true, true);
    setGeometryInTwips(*lblAdvertencia, QRect(120, 120, 6975, 495));

    lblTexto1 = new QLabel(this);
    lblTexto1->setObjectName(QStringLiteral("lblTexto1"));
    lblTexto1->setWordWrap(true);
    lblTexto1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(*lblTexto1, Qt::black);
    applyFont(*lblTexto1, QStringLiteral("MS Sans Serif"), 9.75);
    // Ends at 720 + 2775 = 3495 twips, just above the buttons' top at 3600; a taller text area
    // would run into them.
    setGeometryInTwips(*lblTexto1, QRect(120, 720, 6975, 2775));

    const auto button = [this](const char16_t *name, const char16_t *caption, const QRect &twips) {
        auto *created = new QPushButton(QString::fromUtf16(caption), this);
        created->setObjectName(QString::fromUtf16(name));
        created->setAccessibleName(created->text());
        // Push buttons in a QDialog are auto-default unless told otherwise, and QDialog would then
        // pick one for Enter by itself.
        created->setAutoDefault(false);
        setGeometryInTwips(*created, twips);
        return created;
    };
    cmdDescargar = button(u"cmdDescargar", u"Descargar Archivo", QRect(240, 3600, 1815, 495));
    cmdInstalarDesdeElCD =
        button(u"cmdInstalarDesdeElCD", u"Re-intentar desde CD", QRect(2640, 3600, 1815, 495));
    cmdSalir = button(u"cmdSalir", u"Salir", QRect(5160, 3600, 1815, 495));
    setTabOrder(cmdDescargar, cmdInstalarDesdeElCD);
    setTabOrder(cmdInstalarDesdeElCD, cmdSalir);

    // Download is (false, true), retrying the CD (true, false) and leaving (false, false), so the
    // two flags are never both set.
    connect(cmdDescargar, &QPushButton::clicked, this, [this] { answer(false, true); });
    connect(cmdInstalarDesdeElCD, &QPushButton::clicked, this, [this] { answer(true, false); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { answer(false, false); });
}

void frmPregunta::setMensaje(const QString &message)
{
    setLabelText(*lblTexto1, message);
}

std::optional<frmPregunta::Respuesta> frmPregunta::fPregunta(const QString &message,
                                                             QWidget *parent)
{
    frmPregunta pregunta(parent);
    pregunta.setMensaje(message);
    centreOnScreen(pregunta);
    // Blocks until the dialog closes. Closed without a button, the result is an empty optional,
    // which differs from the (false, false) of cmdSalir.
    pregunta.exec();
    return pregunta.respuesta();
}

void frmPregunta::answer(bool instalarDesdeElCD, bool hacerDownload)
{
    // Stored before accept(), which ends the exec() that fPregunta waits in.
    m_respuesta = Respuesta{instalarDesdeElCD, hacerDownload};
    accept();
}

void frmPregunta::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Painted after the base class so that the border lies on top.
    paintDialogBorder(*this);
}

void frmPregunta::keyPressEvent(QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier; dropping it lets that key pass the
    // NoModifier tests below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No button is the default, so Enter presses the one with the
        // focus, as in a Windows dialog (Space already does).
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget());
            modifiers == Qt::NoModifier && focused && focused->isEnabled()) {
            event->accept();
            // A held key is swallowed without clicking, so an Enter still down from an earlier
            // window cannot answer the question.
            if (!event->isAutoRepeat())
                focused->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        // No button cancels the question: Esc answers nothing.
        if (modifiers == Qt::NoModifier) {
            // Accepted here because QDialog::keyPressEvent would reject the dialog on Esc.
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Installer
