/*
 * Gives the shared text box a public face that can be driven by name through Qt's meta-object,
 * while the work stays in TypedTextBox. The accessors behind the properties are inherited, except
 * those of the data kind, which translate between this class's enumeration and the base's plain
 * number. The invokable methods forward to base methods of the same name. The class adds no data
 * member, so all state lives in the base.
 */
#pragma once

// KMText, the typed text box of the KMTextBox library (second edition):
// thirteen data kinds, date completion and a tool tip.

#include "TypedTextBox.h"

namespace KMTextBox {

// The class info strings are looked up by key at run time, with the member's exact name after
// "DispId:" or "Help:", so renaming a member means changing its keys too; the compiler does not
// check them. The two date methods have an id but no help text. Property ids count down in order
// from BackColor to ToolTipText, apart from Font with -512, and method ids count up from Refresh.
// Text is the USER property, the one Qt's item delegates edit. FormattedText and hwnd have no
// setter, and DESIGNABLE false keeps FormattedText out of Designer's property editor.
class KMText : public TypedTextBox
{
    Q_OBJECT
    Q_CLASSINFO("TypeLibrary", "KMTextBox")
    Q_CLASSINFO("TypeLibraryVersion", "11.0")
    Q_CLASSINFO("TypeLibraryHelp", "Zunel TextBox Control 1.0")
    Q_CLASSINFO("FileVersion", "1.00")
    Q_CLASSINFO("ProgId", "KMTextBox.KMText")
    Q_CLASSINFO("DefaultProperty", "Text")

    Q_CLASSINFO("DispId:BackColor", "1745027090")
    Q_CLASSINFO("DispId:ForeColor", "1745027089")
    Q_CLASSINFO("DispId:Font", "-512")
    Q_CLASSINFO("DispId:Appearance", "1745027088")
    Q_CLASSINFO("DispId:BorderStyle", "1745027087")
    Q_CLASSINFO("DispId:Alignment", "1745027086")
    Q_CLASSINFO("DispId:hwnd", "1745027085")
    Q_CLASSINFO("DispId:Locked", "1745027084")
    Q_CLASSINFO("DispId:MaxLength", "1745027083")
    Q_CLASSINFO("DispId:MouseIcon", "1745027082")
    Q_CLASSINFO("DispId:MousePointer", "1745027081")
    Q_CLASSINFO("DispId:PasswordChar", "1745027080")
    Q_CLASSINFO("DispId:Text", "1745027079")
    Q_CLASSINFO("DispId:Refresh", "1610809344")
    Q_CLASSINFO("DispId:FormattedText", "1745027078")
    Q_CLASSINFO("DispId:ZDataType", "1745027077")
    Q_CLASSINFO("DispId:ZRequired", "1745027076")
    Q_CLASSINFO("DispId:ZMsgName", "1745027075")
    Q_CLASSINFO("DispId:Enabled", "1745027074")
    Q_CLASSINFO("DispId:ZDecimalPlaces", "1745027073")
    Q_CLASSINFO("DispId:ToolTipText", "1745027072")
    Q_CLASSINFO("DispId:fEsUnAsciiCodeDeInputDate", "1610809345")
    Q_CLASSINFO("DispId:fAutocompleteDate", "1610809346")
    Q_CLASSINFO("DispId:Click", "1")
    Q_CLASSINFO("DispId:DblClick", "2")
    Q_CLASSINFO("DispId:KeyDown", "3")
    Q_CLASSINFO("DispId:KeyPress", "4")
    Q_CLASSINFO("DispId:KeyUp", "5")
    Q_CLASSINFO("DispId:MouseDown", "6")
    Q_CLASSINFO("DispId:MouseMove", "7")
    Q_CLASSINFO("DispId:MouseUp", "8")

    Q_CLASSINFO(
        "Help:BackColor",
        "Devuelve o establece el color de fondo usado para mostrar texto y gráficos en un objeto.")
    Q_CLASSINFO("Help:ForeColor", "Devuelve o establece el color de primer plano usado para "
                                  "mostrar textos y gráficos en un objeto.")
    Q_CLASSINFO("Help:Font", "Devuelve un objeto Font.")
    Q_CLASSINFO(
        "Help:Appearance",
        "Devuelve o establece si los objetos se dibujan en tiempo de ejecución con efectos 3D.")
    Q_CLASSINFO("Help:BorderStyle", "Devuelve o establece el estilo del borde de un objeto.")
    Q_CLASSINFO("Help:Alignment", "Devuelve o establece la alineación de un control CheckBox u "
                                  "OptionButton, o el texto de un control.")
    Q_CLASSINFO("Help:hwnd",
                "Devuelve un controlador (de Microsoft Windows) a la ventana de un objeto.")
    Q_CLASSINFO("Help:Locked", "Determina si se puede modificar un control.")
    Q_CLASSINFO(
        "Help:MaxLength",
        "Devuelve o establece el número máximo de caracteres que se puede escribir en un control.")
    Q_CLASSINFO("Help:MouseIcon", "Establece un icono personalizado para el mouse.")
    Q_CLASSINFO("Help:MousePointer", "Devuelve o establece el tipo de puntero del mouse mostrado "
                                     "al pasar por encima de un objeto.")
    Q_CLASSINFO("Help:PasswordChar",
                "Devuelve o establece un valor que determina si se muestran en un control los "
                "caracteres escritos por un usuario o los caracteres marcadores.")
    Q_CLASSINFO("Help:Text", "Devuelve o establece el texto contenido en el control.")
    Q_CLASSINFO("Help:Refresh", "Obliga a volver a dibujar un objeto.")
    Q_CLASSINFO("Help:FormattedText", "Contenido formatieado del control")
    Q_CLASSINFO("Help:ZDataType", "Indica el tipo de dato que manejara el control")
    Q_CLASSINFO("Help:ZRequired",
                "Indica si el campo al que se refiere el dato no debe estar vacio")
    Q_CLASSINFO("Help:ZMsgName", "Devuelve o establece el nombre para mensajes")
    Q_CLASSINFO("Help:Enabled", "Devuelve o establece un valor que determina si un objeto puede "
                                "responder a eventos generados por el usuario.")
    Q_CLASSINFO("Help:ZDecimalPlaces", "Devuelve o establece cuando el tipo de datos es numerico  "
                                       "la cantidad de decimales a utilizar al dar formato.")
    Q_CLASSINFO("Help:ToolTipText",
                "Devuelve o establece el texto mostrado cuando el mouse se sitúa sobre un control.")
    Q_CLASSINFO(
        "Help:Click",
        "Ocurre cuando el usuario presiona y libera un botón del mouse encima de un objeto.")
    Q_CLASSINFO("Help:DblClick", "Ocurre cuando el usuario presiona y libera un botón del mouse y "
                                 "después lo vuelve a presionar y liberar sobre un objeto.")
    Q_CLASSINFO("Help:KeyDown",
                "Ocurre cuando el usuario presiona una tecla mientras un objeto tiene el enfoque.")
    Q_CLASSINFO("Help:KeyPress", "Ocurre cuando el usuario presiona y libera una tecla ANSI.")
    Q_CLASSINFO("Help:KeyUp",
                "Ocurre cuando el usuario libera una tecla mientras un objeto tiene el enfoque.")
    Q_CLASSINFO(
        "Help:MouseDown",
        "Ocurre cuando el usuario presiona el botón del mouse mientras un objeto tiene el enfoque.")
    Q_CLASSINFO("Help:MouseMove", "Ocurre cuando el usuario mueve el mouse.")
    Q_CLASSINFO(
        "Help:MouseUp",
        "Ocurre cuando el usuario libera el botón del mouse mientras un objeto tiene el enfoque.")

    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(ControlKit::qvAppearenceConstants Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(ControlKit::qvBorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(ControlKit::AlignmentConstants Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(
        ControlKit::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(QString FormattedText READ FormattedText DESIGNABLE false)
    Q_PROPERTY(qvDataTypes ZDataType READ ZDataType WRITE setZDataType)
    Q_PROPERTY(bool ZRequired READ ZRequired WRITE setZRequired)
    Q_PROPERTY(QString ZMsgName READ ZMsgName WRITE setZMsgName)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(quint8 ZDecimalPlaces READ ZDecimalPlaces WRITE setZDecimalPlaces)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    // The values must equal the numbers in DataKind, because ZDataType and setZDataType convert by
    // plain cast with no table between them. The fixed underlying type lets the enumeration hold
    // any qint32, so a stored kind such as 20 survives the cast unchanged and is turned down later
    // by DataKind::isKnown.
    enum qvDataTypes : qint32
    {
        qvString = 1,
        qvAlfaNumeric = 2,
        qvInteger = 3,
        // The NoSign kinds differ from their signed partners in the typed keys: KeyRules refuses
        // them the minus sign. Their number formatting is the same.
        qvIntegerNoSign = 4,
        qvLong = 5,
        qvLongNoSign = 6,
        // Kinds 7 to 10 must stay adjacent, since DataKind::hasDecimals tests them as one range.
        qvCurrency = 7,
        qvCurrencyNoSign = 8,
        qvDouble = 9,
        qvDoubleNoSign = 10,
        // The first edition's range ends here.
        qvDate = 11,
        // Month and year are known to the second edition only; both take whole numbers without a
        // sign.
        qvMonth = 12,
        qvYear = 13,
    };
    // Registers the names with the meta-object, so the ZDataType property can be read and set by
    // key, such as "qvDate", as well as by number.
    Q_ENUM(qvDataTypes)

    explicit KMText(QWidget *parent = nullptr);

    // A cast without a range check: a caller may receive a value that matches none of the
    // enumerators and should not assume a switch over them is complete.
    qvDataTypes ZDataType() const { return qvDataTypes(dataType()); }
    // The unscoped enumeration converts to its number by itself, so qvDate reaches the base as 11.
    void setZDataType(qvDataTypes value) { setDataType(value); }

    using TypedTextBox::setToolTipText;
    using TypedTextBox::ToolTipText;

    // Declared again here so that the meta-object of this class lists it as invokable. The
    // qualified call is needed: a bare Refresh() would call this same method without end.
    Q_INVOKABLE void Refresh() { TypedTextBox::Refresh(); }
    Q_INVOKABLE bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const
    {
        // The qualifier selects the base method, as in Refresh. KeyAscii is taken by value, so
        // unlike the key filter this question cannot change the caller's code.
        return TypedTextBox::fEsUnAsciiCodeDeInputDate(KeyAscii);
    }
    // The last two arguments may be left out, also in a call by name, because moc lists a variant
    // for each shortened argument list. A call with four arguments therefore runs with true and
    // 30.
    Q_INVOKABLE QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                                          bool valAutocompleteMonth, bool valAutocompleteYear,
                                          bool valReturnEmptyDateIfResultValueIsInvalid = true,
                                          qint16 valFirstYearToUseOf1900 = 30) const
    {
        // All six values are passed on, so the defaults declared above are the ones that count,
        // whatever the base declares. The order matters: the three bool switches for day, month
        // and year would swap without a compiler error.
        return TypedTextBox::fAutocompleteDate(
            valValue, valAutocompleteDay, valAutocompleteMonth, valAutocompleteYear,
            valReturnEmptyDateIfResultValueIsInvalid, valFirstYearToUseOf1900);
    }
};

} // namespace KMTextBox
