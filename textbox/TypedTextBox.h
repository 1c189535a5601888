#pragma once

// The typed single-line text box shared by both editions: a constituent text
// box Text1 that always fills the control, the pass-through properties, the
// data kind with its keystroke filter, the formatted text written back when
// the focus leaves, Enter as Tab, and the property bag. Each edition's front
// class publishes the members it has as properties, methods and events.
//
// Setters that refuse a value return false, change and report nothing and
// leave the refusal in lastError(); every accepted change is reported to the
// site by name.

#include "Control.h"
#include "ControlKitEnums.h"
#include "Edition.h"
#include "OleColor.h"

#include <QPixmap>

#include <memory>

namespace ControlKit {
class ConstituentTextBox;
}

namespace TypedText {

/// The typed text box both editions share; KMText and QVText publish its members.
class TypedTextBox : public ControlKit::Control
{
    Q_OBJECT
    // Help strings and event identifiers both editions share; each front
    // class adds its type library, its members' identifiers and its own help.
    // clang-format off
    Q_CLASSINFO("DispId:Click", "1")
    Q_CLASSINFO("DispId:DblClick", "2")
    Q_CLASSINFO("DispId:KeyDown", "3")
    Q_CLASSINFO("DispId:KeyPress", "4")
    Q_CLASSINFO("DispId:KeyUp", "5")
    Q_CLASSINFO("DispId:MouseDown", "6")
    Q_CLASSINFO("DispId:MouseMove", "7")
    Q_CLASSINFO("DispId:MouseUp", "8")
    Q_CLASSINFO("Help:BackColor", "Devuelve o establece el color de fondo usado para mostrar texto y gráficos en un objeto.")
    Q_CLASSINFO("Help:ForeColor", "Devuelve o establece el color de primer plano usado para mostrar textos y gráficos en un objeto.")
    Q_CLASSINFO("Help:Font", "Devuelve un objeto Font.")
    Q_CLASSINFO("Help:Appearance", "Devuelve o establece si los objetos se dibujan en tiempo de ejecución con efectos 3D.")
    Q_CLASSINFO("Help:BorderStyle", "Devuelve o establece el estilo del borde de un objeto.")
    Q_CLASSINFO("Help:Alignment", "Devuelve o establece la alineación de un control CheckBox u OptionButton, o el texto de un control.")
    Q_CLASSINFO("Help:hwnd", "Devuelve un controlador (de Microsoft Windows) a la ventana de un objeto.")
    Q_CLASSINFO("Help:Locked", "Determina si se puede modificar un control.")
    Q_CLASSINFO("Help:MaxLength", "Devuelve o establece el número máximo de caracteres que se puede escribir en un control.")
    Q_CLASSINFO("Help:MouseIcon", "Establece un icono personalizado para el mouse.")
    Q_CLASSINFO("Help:MousePointer", "Devuelve o establece el tipo de puntero del mouse mostrado al pasar por encima de un objeto.")
    Q_CLASSINFO("Help:PasswordChar", "Devuelve o establece un valor que determina si se muestran en un control los caracteres escritos por un usuario o los caracteres marcadores.")
    Q_CLASSINFO("Help:Text", "Devuelve o establece el texto contenido en el control.")
    Q_CLASSINFO("Help:Refresh", "Obliga a volver a dibujar un objeto.")
    Q_CLASSINFO("Help:FormattedText", "Contenido formatieado del control")
    Q_CLASSINFO("Help:ZDataType", "Indica el tipo de dato que manejara el control")
    Q_CLASSINFO("Help:ZRequired", "Indica si el campo al que se refiere el dato no debe estar vacio")
    Q_CLASSINFO("Help:ZMsgName", "Devuelve o establece el nombre para mensajes")
    Q_CLASSINFO("Help:Enabled", "Devuelve o establece un valor que determina si un objeto puede responder a eventos generados por el usuario.")
    Q_CLASSINFO("Help:ZDecimalPlaces", "Devuelve o establece cuando el tipo de datos es numerico  la cantidad de decimales a utilizar al dar formato.")
    Q_CLASSINFO("Help:Click", "Ocurre cuando el usuario presiona y libera un botón del mouse encima de un objeto.")
    Q_CLASSINFO("Help:DblClick", "Ocurre cuando el usuario presiona y libera un botón del mouse y después lo vuelve a presionar y liberar sobre un objeto.")
    Q_CLASSINFO("Help:KeyDown", "Ocurre cuando el usuario presiona una tecla mientras un objeto tiene el enfoque.")
    Q_CLASSINFO("Help:KeyPress", "Ocurre cuando el usuario presiona y libera una tecla ANSI.")
    Q_CLASSINFO("Help:KeyUp", "Ocurre cuando el usuario libera una tecla mientras un objeto tiene el enfoque.")
    Q_CLASSINFO("Help:MouseDown", "Ocurre cuando el usuario presiona el botón del mouse mientras un objeto tiene el enfoque.")
    Q_CLASSINFO("Help:MouseMove", "Ocurre cuando el usuario mueve el mouse.")
    Q_CLASSINFO("Help:MouseUp", "Ocurre cuando el usuario libera el botón del mouse mientras un objeto tiene el enfoque.")
    // clang-format on

public:
    ~TypedTextBox() override;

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
    QString PasswordChar() const;
    bool setPasswordChar(const QString &value);
    QString Text() const;
    void setText(const QString &value);
    void Refresh();
    /// The text as its kind formats it; reading shows a blank number as 0 (and a first-edition
    /// text that is no date as empty) at once.
    QString FormattedText();
    qint32 dataType() const;
    // First edition: design time only (382 before the range check), 1 to 11.
    bool setDataType(qint32 value);
    bool ZRequired() const;
    bool setZRequired(bool value);
    QString ZMsgName() const;
    bool setZMsgName(const QString &value);
    bool Enabled() const;
    void setEnabled(bool value);
    quint8 ZDecimalPlaces() const;
    void setZDecimalPlaces(quint8 value);

    // The field's typed value for Qt's model/view (the front classes' USER
    // property): see FieldValue. Setting it writes the kind's display form
    // through Text.
    QVariant value() const;
    void setValue(const QVariant &value);

    // The constituent text box, for hosts and tests that need the widget.
    ControlKit::ConstituentTextBox *textBox() const;

    void initProperties() override;
    bool readProperties(const ControlKit::PropertyBag &bag) override;
    void writeProperties(ControlKit::PropertyBag &bag) const override;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);

    // Qt's textEdited beside the classic events: the user's edits, as
    // QLineEdit reports them. The front classes declare the notify signals
    // of their properties (`<name>Changed`, and textChanged for Text); the
    // control emits each when its property's value changes.
    void textEdited(const QString &text);

protected:
    TypedTextBox(Edition edition, QWidget *parent);

    Edition edition() const;

    // Members of the second edition only; its front class publishes them.
    QString ToolTipText() const;
    void setToolTipText(const QString &value);
    bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const;
    QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                              bool valAutocompleteMonth, bool valAutocompleteYear,
                              bool valReturnEmptyDateIfResultValueIsInvalid,
                              qint16 valFirstYearToUseOf1900) const;

    void resizeEvent(QResizeEvent *event) override;

private:
    bool fEnterToTab(qint16 &KeyCode);

    void relayTextBoxEvents();
    void onGotFocus();
    void onLostFocus();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace TypedText
