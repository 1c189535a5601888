#pragma once

// Part of libtextkit (namespace TextKit).

// Base of the controls that wrap a constituent text box (Text1), in the
// manner of QAbstractSpinBox: it owns the text box, which always fills the
// control, the properties every text control passes through to it, their
// property-bag form, the relay of the text box's notifications as the
// control's events, and the focus behaviour (select all on entering, format
// on leaving). The text box's input reports to it by direct call
// (TextInputHandler::Owner). A control adds its own members and hooks:
// filterKeyDown(), filterKeyPress(), filterPaste(), formatOnLeaving(),
// textHasChanged(), textSetByProgram() and doubleClicked().
//
// The shared properties are declared here with their notify signals; each
// control declares its interface's dispatch identifiers, which give the
// properties' order (ControlMetadata), and its own members. Setters
// that refuse a value return false, change and report nothing and leave the
// refusal in lastError(); every accepted change is reported to the site.

#include "Control.h"
#include "ControlKitEnums.h"
#include "OleColor.h"
#include "StoredProperty.h"
#include "textkit_export.h"

#include <QMetaMethod>
#include <QPixmap>

#include <memory>
#include <span>

namespace TextKit {

class TextInputHandler;
class TextEditor;

/// Base of the controls that wrap a constituent text box.
class TEXTKIT_EXPORT TextControl : public ControlKit::Control
{
    Q_OBJECT
    // Help strings every text control shares.
    // clang-format off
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
    Q_CLASSINFO("Help:Text", "Devuelve o establece el texto contenido en el control.")
    Q_CLASSINFO("Help:Refresh", "Obliga a volver a dibujar un objeto.")
    Q_CLASSINFO("Help:ZMsgName", "Devuelve o establece el nombre para mensajes")
    Q_CLASSINFO("Help:ZRequired", "Indica si el campo al que se refiere el dato no debe estar vacio")

    // The properties every text control shares; each control gives their
    // order in its interface by its dispatch identifiers (ControlMetadata).
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor NOTIFY BackColorChanged)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor NOTIFY ForeColorChanged)
    Q_PROPERTY(QFont Font READ Font WRITE setFont NOTIFY FontChanged)
    Q_PROPERTY(ControlKit::qvAppearenceConstants Appearance READ Appearance WRITE setAppearance NOTIFY AppearanceChanged)
    Q_PROPERTY(ControlKit::qvBorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY BorderStyleChanged)
    Q_PROPERTY(ControlKit::AlignmentConstants Alignment READ Alignment WRITE setAlignment NOTIFY AlignmentChanged)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked NOTIFY LockedChanged)
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE setMaxLength NOTIFY MaxLengthChanged)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon NOTIFY MouseIconChanged)
    Q_PROPERTY(ControlKit::MousePointerConstants MousePointer READ MousePointer WRITE setMousePointer NOTIFY MousePointerChanged)
    // The user property of a control that has no typed value.
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled NOTIFY EnabledChanged)
    Q_PROPERTY(QString ZMsgName READ ZMsgName WRITE setZMsgName NOTIFY ZMsgNameChanged)
    Q_PROPERTY(bool ZRequired READ ZRequired WRITE setZRequired NOTIFY ZRequiredChanged)
    // For hosts and delegates, as QLineEdit has it; not part of the control's interface.
    Q_PROPERTY(bool acceptableInput READ hasAcceptableInput NOTIFY acceptableInputChanged)
    // clang-format on

public:
    /// Destroys the control; its text box's last notifications no longer reach it.
    ~TextControl() override;

    /// Background colour of the text box (OLE colour).
    ControlKit::OleColor BackColor() const;
    /// Sets the background colour; false (380) for a colour the box cannot show.
    bool setBackColor(ControlKit::OleColor value);
    /// Text colour of the text box (OLE colour).
    ControlKit::OleColor ForeColor() const;
    /// Sets the text colour; false (380) for a colour the box cannot show.
    bool setForeColor(ControlKit::OleColor value);
    /// The text box's font, which follows the control's own: the
    /// container's font on a new control and on one whose bag stores none.
    QFont Font() const;
    /// Sets the control's font, which the text box follows.
    void setFont(const QFont &value);
    /// Flat or 3D look.
    ControlKit::qvAppearenceConstants Appearance() const;
    /// Sets the look; false (380) for an unknown value.
    bool setAppearance(ControlKit::qvAppearenceConstants value);
    /// Border or none.
    ControlKit::qvBorderStyleConstants BorderStyle() const;
    /// Sets the border; false (380) for an unknown value.
    bool setBorderStyle(ControlKit::qvBorderStyleConstants value);
    /// Horizontal alignment of the text.
    ControlKit::AlignmentConstants Alignment() const;
    /// Aligns the text; false (380) for an unknown value.
    bool setAlignment(ControlKit::AlignmentConstants value);
    /// The text box's native window handle.
    qint32 hwnd() const;
    /// True when the user cannot change the text.
    bool Locked() const;
    /// Locks or unlocks the text against the user's changes.
    void setLocked(bool value);
    /// The most characters the user may enter; 0 means no limit.
    qint32 MaxLength() const;
    /// Sets the limit, never cutting the current text; false (380) when negative.
    bool setMaxLength(qint32 value);
    /// The custom mouse pointer used with vbCustom.
    QPixmap MouseIcon() const;
    /// Sets the picture the pointer shows while MousePointer is vbCustom.
    void setMouseIcon(const QPixmap &value);
    /// The mouse pointer over the text.
    ControlKit::MousePointerConstants MousePointer() const;
    /// Sets the mouse pointer; false (380) for an unknown value.
    bool setMousePointer(ControlKit::MousePointerConstants value);
    /// The text, exactly as set or typed.
    QString Text() const;
    /// Sets the text, unfiltered and uncut.
    void setText(const QString &value);
    /// True when the control's own window is enabled, whatever its parents'.
    bool Enabled() const;
    /// Enables or disables the control's own window; the text box follows it.
    void setEnabled(bool value);
    /// The field's name for the host's messages.
    QString ZMsgName() const;
    /// Sets the field's name; design time only (382 at run time).
    bool setZMsgName(const QString &value);
    /// True when the field must not be left empty.
    bool ZRequired() const;
    /// Sets ZRequired; false when the control refuses it.
    virtual bool setZRequired(bool value);
    /// Repaints the control at once.
    Q_INVOKABLE void Refresh();

    /// True when the control can take what it holds as its input, as
    /// QLineEdit::hasAcceptableInput(): here, a text no longer than MaxLength
    /// (a text set by code is never cut); a control with a kind of input adds
    /// its own rule. A host, and FieldDelegate, writes back no input that is
    /// not acceptable.
    virtual bool hasAcceptableInput() const;

    /// A new instance: font and background from the container, empty text.
    void initProperties() override;
    /// Reads the control's stored properties all or nothing: a bag with a
    /// value the control cannot take (a read error, or a value a setter
    /// would refuse) leaves it as it was and returns false.
    bool readProperties(const ControlKit::PropertyBag &bag) override;
    /// Writes the control's stored properties that differ from their
    /// defaults, in the order of its table.
    void writeProperties(ControlKit::PropertyBag &bag) const override;
    /// The design size of a new control.
    QSize sizeHint() const override;

Q_SIGNALS:
    /// A left click on the text box.
    void Click();
    /// A key went down: virtual key code and shift mask, by reference.
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    /// A character before it is inserted, by reference; 0 inserts nothing.
    void KeyPress(qint16 &KeyAscii);
    /// A key went up: virtual key code and shift mask, by reference.
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    /// A mouse button went down over the text box (position in twips).
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// The mouse moved over the text box (position in twips).
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// A mouse button went up (position in twips).
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    /// Qt's textEdited beside the classic events: the user's edits only.
    void textEdited(const QString &text);
    /// The user ended an edit, as QLineEdit::editingFinished(): the focus left
    /// the control, or a control that ends an edit with Enter had it pressed;
    /// once per end, and whether or not the input is acceptable.
    void editingFinished();
    /// The control refused a key the user typed, or a paste, by its own rule
    /// (a host's KeyPress handler that refuses one raises nothing).
    void inputRejected();

    /// @name Notify signals
    ///@{

    /// A notify signal carries its property's new value, once per change,
    /// whatever made it: a setter, reading a property bag, the ambient font,
    /// or (for Text and what follows from it) the user's edits. A refused
    /// value changes nothing and fires nothing.
    void BackColorChanged(quint32 BackColor);
    void ForeColorChanged(quint32 ForeColor);
    void FontChanged(const QFont &Font);
    void AppearanceChanged(ControlKit::qvAppearenceConstants Appearance);
    void BorderStyleChanged(ControlKit::qvBorderStyleConstants BorderStyle);
    void AlignmentChanged(ControlKit::AlignmentConstants Alignment);
    void LockedChanged(bool Locked);
    void MaxLengthChanged(qint32 MaxLength);
    void MouseIconChanged(const QPixmap &MouseIcon);
    void MousePointerChanged(ControlKit::MousePointerConstants MousePointer);
    void textChanged(const QString &text);
    void EnabledChanged(bool Enabled);
    void ZMsgNameChanged(const QString &ZMsgName);
    void ZRequiredChanged(bool ZRequired);
    void acceptableInputChanged(bool acceptableInput);
    ///@}

protected:
    /// Makes a constituent text box, child of `parent`.
    using TextBoxFactory = TextEditor *(*)(QWidget *parent);
    /// Makes Text1 with `createTextBox` and lays it out as a new control of
    /// `designSize` (twips) with the box at `designTextBox`.
    TextControl(TextBoxFactory createTextBox, QSize designSize, QRect designTextBox,
                QWidget *parent);

    /// Text1, as the control's TextBoxFactory made it; it always fills the control.
    TextEditor &text1() const;
    /// The constituent text box's input handling, which raises its events.
    TextInputHandler &textInput() const;

    /// Hook: a key code before KeyDown; setting it to 0 takes the key.
    virtual void filterKeyDown(qint16 &keyCode);
    /// Hook: a KeyAscii before KeyPress; setting it to 0 inserts nothing.
    virtual void filterKeyPress(qint16 &keyAscii);
    /// Hook: the text a paste would insert; emptying it refuses the paste.
    virtual void filterPaste(QString &text);
    /// Hook: the text box was double-clicked with the left button.
    virtual void doubleClicked();
    /// Hook: the focus moved on from the text box; the text may be rewritten.
    virtual void formatOnLeaving();
    /// Hook: Text1's text changed, once textInput().watchTextChanges() asked.
    virtual void textHasChanged();
    /// Hook: a program is about to set Text whole (the Text property).
    virtual void textSetByProgram();
    /// Raises editingFinished for a key that ends the edit; the focus leaving
    /// right after raises it no second time.
    void finishEditingByKey();
    /// Tells assistive technology the field anew, if it listens: a member of
    /// the control changed what it hears (the tool tip, whether the input is
    /// acceptable).
    void updateAccessibleField();

    /// Hook: the control's stored properties, in the order of its bag.
    virtual std::span<const StoredProperty> storedProperties() const = 0;
    /// Hook: a bag's values were all taken; what follows from them runs here.
    virtual void propertiesRead();

    /// Names the field to assistive technology, if it listens.
    void showEvent(QShowEvent *event) override;
    /// Text1 always fills the control.
    void resizeEvent(QResizeEvent *event) override;
    /// Text1 follows the control's font, also under a style sheet.
    void changeEvent(QEvent *event) override;
    /// Has the text box report text changes and edits once somebody listens.
    void connectNotify(const QMetaMethod &signal) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace TextKit
