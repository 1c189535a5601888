#pragma once

// QVTextArea, the multi-line text area of the QVTextMultiline type library:
// wrapped lines, a design-time switch for the vertical scroll bar, a
// required-field flag and a field name for the host, and a key filter that
// refuses the double quote. Setters that refuse a value return false,
// change and report nothing and leave the refusal in lastError(). The
// design-time switch ZShowScrollBar cannot be read at run time, so it is
// notified at design time only.

#include "Control.h"
#include "ControlKitEnums.h"
#include "OleColor.h"
#include "qvtextarea_export.h"

#include <QPixmap>

#include <memory>

namespace ControlKit {
class ConstituentTextArea;
}

namespace QVTextMultiline {

class QVTEXTAREA_EXPORT QVTextArea : public ControlKit::Control
{
    Q_OBJECT
    // clang-format off
    Q_CLASSINFO("TypeLibrary", "QVTextMultiline")
    Q_CLASSINFO("TypeLibraryVersion", "3.0")
    Q_CLASSINFO("TypeLibraryHelp", "Zunel QVTextArea Control 1.0")
    Q_CLASSINFO("FileVersion", "1.00")
    Q_CLASSINFO("ProgId", "QVTextMultiline.QVTextArea")
    Q_CLASSINFO("DefaultProperty", "Text")

    Q_CLASSINFO("DispId:BackColor", "1745027086")
    Q_CLASSINFO("DispId:ForeColor", "1745027085")
    Q_CLASSINFO("DispId:Font", "-512")
    Q_CLASSINFO("DispId:Appearance", "1745027084")
    Q_CLASSINFO("DispId:BorderStyle", "1745027083")
    Q_CLASSINFO("DispId:ZShowScrollBar", "1745027082")
    Q_CLASSINFO("DispId:Refresh", "1610809344")
    Q_CLASSINFO("DispId:Alignment", "1745027081")
    Q_CLASSINFO("DispId:hwnd", "1745027080")
    Q_CLASSINFO("DispId:Locked", "1745027079")
    Q_CLASSINFO("DispId:MaxLength", "1745027078")
    Q_CLASSINFO("DispId:MouseIcon", "1745027077")
    Q_CLASSINFO("DispId:MousePointer", "1745027076")
    Q_CLASSINFO("DispId:Text", "1745027075")
    Q_CLASSINFO("DispId:Enabled", "1745027074")
    Q_CLASSINFO("DispId:ZMsgName", "1745027073")
    Q_CLASSINFO("DispId:ZRequired", "1745027072")
    Q_CLASSINFO("DispId:Click", "1")
    Q_CLASSINFO("DispId:KeyDown", "2")
    Q_CLASSINFO("DispId:KeyPress", "3")
    Q_CLASSINFO("DispId:KeyUp", "4")
    Q_CLASSINFO("DispId:MouseDown", "5")
    Q_CLASSINFO("DispId:MouseMove", "6")
    Q_CLASSINFO("DispId:MouseUp", "7")

    Q_CLASSINFO("Help:ZShowScrollBar", "Indica si se debe mostrar la barra de desplazamiento vertical")
    Q_CLASSINFO("Help:ZMsgName", "Devuelve o establece el nombre para mensajes")
    Q_CLASSINFO("Help:ZRequired", "Indica si el campo al que se refiere el dato no debe estar vacio")
    Q_CLASSINFO("Help:BackColor", "Devuelve o establece el color de fondo usado para mostrar texto y gráficos en un objeto.")
    Q_CLASSINFO("Help:ForeColor", "Devuelve o establece el color de primer plano usado para mostrar textos y gráficos en un objeto.")
    Q_CLASSINFO("Help:Font", "Devuelve un objeto Font.")
    Q_CLASSINFO("Help:Appearance", "Devuelve o establece si los objetos se dibujan en tiempo de ejecución con efectos 3D.")
    Q_CLASSINFO("Help:BorderStyle", "Devuelve o establece el estilo del borde de un objeto.")
    Q_CLASSINFO("Help:Refresh", "Obliga a volver a dibujar un objeto.")
    Q_CLASSINFO("Help:Alignment", "Devuelve o establece la alineación de un control CheckBox u OptionButton, o el texto de un control.")
    Q_CLASSINFO("Help:hwnd", "Devuelve un controlador (de Microsoft Windows) a la ventana de un objeto.")
    Q_CLASSINFO("Help:Locked", "Determina si se puede modificar un control.")
    Q_CLASSINFO("Help:MaxLength", "Devuelve o establece el número máximo de caracteres que se puede escribir en un control.")
    Q_CLASSINFO("Help:MouseIcon", "Establece un icono personalizado para el mouse.")
    Q_CLASSINFO("Help:MousePointer", "Devuelve o establece el tipo de puntero del mouse mostrado al pasar por encima de un objeto.")
    Q_CLASSINFO("Help:Text", "Devuelve o establece el texto contenido en el control.")

    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY ForeColorChanged)
    Q_PROPERTY(QFont Font READ Font WRITE setFont NOTIFY FontChanged)
    Q_PROPERTY(ControlKit::qvAppearenceConstants Appearance READ Appearance WRITE setAppearance NOTIFY AppearanceChanged)
    Q_PROPERTY(ControlKit::qvBorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY BorderStyleChanged)
    Q_PROPERTY(bool ZShowScrollBar READ ZShowScrollBar WRITE setZShowScrollBar NOTIFY ZShowScrollBarChanged)
    Q_PROPERTY(ControlKit::AlignmentConstants Alignment READ Alignment WRITE setAlignment NOTIFY AlignmentChanged)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked NOTIFY LockedChanged)
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE setMaxLength NOTIFY MaxLengthChanged)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon NOTIFY MouseIconChanged)
    Q_PROPERTY(ControlKit::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer NOTIFY MousePointerChanged)
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled NOTIFY EnabledChanged)
    Q_PROPERTY(QString ZMsgName READ ZMsgName WRITE setZMsgName NOTIFY ZMsgNameChanged)
    Q_PROPERTY(bool ZRequired READ ZRequired WRITE setZRequired NOTIFY ZRequiredChanged)
    // clang-format on

public:
    explicit QVTextArea(QWidget *parent = nullptr);
    ~QVTextArea() override;

    ControlKit::OleColor BackColor() const;
    bool setBackColor(ControlKit::OleColor value);
    ControlKit::OleColor ForeColor() const;
    bool setForeColor(ControlKit::OleColor value);
    QFont Font() const;
    void setFont(const QFont &value);
    ControlKit::qvAppearenceConstants Appearance() const;
    bool setAppearance(ControlKit::qvAppearenceConstants value);
    ControlKit::qvBorderStyleConstants BorderStyle() const;
    bool setBorderStyle(ControlKit::qvBorderStyleConstants value);
    // Design time only: 393 when read and 382 when set at run time.
    bool ZShowScrollBar() const;
    bool setZShowScrollBar(bool value);
    Q_INVOKABLE void Refresh();
    ControlKit::AlignmentConstants Alignment() const;
    bool setAlignment(ControlKit::AlignmentConstants value);
    qint32 hwnd() const;
    bool Locked() const;
    void setLocked(bool value);
    qint32 MaxLength() const;
    bool setMaxLength(qint32 value);
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap &value);
    ControlKit::MousePointerConstants MousePointer() const;
    bool setMousePointer(ControlKit::MousePointerConstants value);
    QString Text() const;
    void setText(const QString &value);
    bool Enabled() const;
    void setEnabled(bool value);
    QString ZMsgName() const;
    bool setZMsgName(const QString &value);
    bool ZRequired() const;
    void setZRequired(bool value);

    ControlKit::ConstituentTextArea *textBox() const;

    void initProperties() override;
    bool readProperties(const ControlKit::PropertyBag &bag) override;
    void writeProperties(ControlKit::PropertyBag &bag) const override;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);

    // Qt's notifications beside the classic events: the text (textEdited
    // for the user's edits only) and one notify signal per property that can
    // change, fired when its value changes, whatever changed it.
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void BackColorChanged(quint32 BackColor);
    void ForeColorChanged(quint32 ForeColor);
    void FontChanged(const QFont &Font);
    void AppearanceChanged(ControlKit::qvAppearenceConstants Appearance);
    void BorderStyleChanged(ControlKit::qvBorderStyleConstants BorderStyle);
    void ZShowScrollBarChanged(bool ZShowScrollBar);
    void AlignmentChanged(ControlKit::AlignmentConstants Alignment);
    void LockedChanged(bool Locked);
    void MaxLengthChanged(qint32 MaxLength);
    void MouseIconChanged(const QPixmap &MouseIcon);
    void MousePointerChanged(ControlKit::MousePointerConstants MousePointer);
    void EnabledChanged(bool Enabled);
    void ZMsgNameChanged(const QString &ZMsgName);
    void ZRequiredChanged(bool ZRequired);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool fIsAllowedChar(qint16 KeyAscii);
    void ApplyScrollBar();
    void onTextBoxTextChanged();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace QVTextMultiline
