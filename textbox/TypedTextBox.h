#pragma once

// Part of libTypedTextBox (namespace TypedText).

// The typed single-line text box shared by both editions: the data kind
// with its keystroke filter, the formatted text written back when the focus
// leaves, Enter as Tab, and its own members in the property bag; the text
// box and the properties every text control shares come from TextControl.
// Each edition's front class publishes the members it has as properties,
// methods and events.
//
// Setters that refuse a value return false, change and report nothing and
// leave the refusal in lastError(); every accepted change is reported to the
// site by name.

#include "Edition.h"
#include "TextControl.h"
#include "typedtextbox_export.h"

class QLineEdit;

namespace TypedText {

/// The typed single-line text box both editions share; KMText and QVText publish its members.
class TYPEDTEXTBOX_EXPORT TypedTextBox : public TextKit::TextControl
{
    Q_OBJECT
    // Help strings and event identifiers both editions share besides
    // TextControl's; each front class adds its type library, its members'
    // identifiers and its own help.
    // clang-format off
    Q_CLASSINFO("DispId:Click", "1")
    Q_CLASSINFO("DispId:DblClick", "2")
    Q_CLASSINFO("DispId:KeyDown", "3")
    Q_CLASSINFO("DispId:KeyPress", "4")
    Q_CLASSINFO("DispId:KeyUp", "5")
    Q_CLASSINFO("DispId:MouseDown", "6")
    Q_CLASSINFO("DispId:MouseMove", "7")
    Q_CLASSINFO("DispId:MouseUp", "8")
    Q_CLASSINFO("Help:PasswordChar", "Devuelve o establece un valor que determina si se muestran en un control los caracteres escritos por un usuario o los caracteres marcadores.")
    Q_CLASSINFO("Help:FormattedText", "Contenido formatieado del control")
    Q_CLASSINFO("Help:ZDataType", "Indica el tipo de dato que manejara el control")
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
    // The members both editions add to TextControl's; each front class adds
    // ZDataType, ZDecimalPlaces and its own.
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar NOTIFY PasswordCharChanged)
    Q_PROPERTY(QString FormattedText READ FormattedText DESIGNABLE false)
    // For Qt's model/view, not part of the control's interface.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true DESIGNABLE false STORED false)
    // clang-format on

public:
    /// Destroys the control and its text box.
    ~TypedTextBox() override;

    /// The character shown in place of each one typed; empty shows the text.
    QString PasswordChar() const;
    /// Sets the password character (text kinds only); false (380) for more than one.
    bool setPasswordChar(const QString &value);
    /// The text as its kind formats it, which the box shows once left; reading shows a number
    /// field that names no number (blank, a lone separator or minus) as 0 (and a first-edition
    /// text that is no date as empty) at once; a text that reads as no number, an amount of
    /// more digits than a double holds exactly and a whole number outside its kind's width come
    /// back unchanged.
    QString FormattedText();
    /// The data kind as a DataKind number, which both editions share.
    qint32 dataType() const;
    /// Sets the data kind; first edition: design time only (382 before the
    /// range check), 1 to 11.
    bool setDataType(qint32 value);
    /// Sets ZRequired; design time only (382 at run time).
    bool setZRequired(bool value) override;
    /// Decimal places a number kind formats with.
    int ZDecimalPlaces() const;
    /// Sets the decimal places: a byte, so Overflow outside 0 to 255; kinds
    /// without decimals keep 0, currency at most 4. An int, not a byte, so
    /// that Qt Designer and QML edit it.
    bool setZDecimalPlaces(int value);

    /// The field's typed value for Qt's model/view (see FieldValue): a
    /// number, a date, an int or the text by kind; null when empty, and
    /// null while a date field shows the empty date in place of a text
    /// that could not be made a date.
    QVariant value() const;
    /// Writes the kind's display form of `value` through Text.
    void setValue(const QVariant &value);

    /// True when the field holds input of its kind (FieldValue::isAcceptable):
    /// empty, a text within MaxLength, a date that exists, a number that
    /// reads, fits its kind and has no more than 15 significant digits. Not
    /// while the field shows the empty date (or, in the first edition, an
    /// empty text) in place of a text that could not be made a date.
    bool hasAcceptableInput() const override;

    /// The constituent text box, for hosts and tests that need the widget.
    QLineEdit *textBox() const;

    void initProperties() override;

Q_SIGNALS:
    /// A left double click on the text box.
    void DblClick();

    /// As TextControl's notify signals: PasswordChar's new value, which is
    /// what the text box shows, once per change.
    void PasswordCharChanged(const QString &PasswordChar);
    /// The typed value, as value() now gives it to a model, changed.
    void valueChanged(const QVariant &value);

protected:
    /// A text box of `edition`, child of `parent`.
    TypedTextBox(ZunelCore::Edition edition, QWidget *parent);

    /// The edition this control belongs to.
    ZunelCore::Edition edition() const;

    // Members of the second edition only; its front class publishes them.
    /// The tool tip over the text box.
    QString ToolTipText() const;
    /// Sets the tool tip over the text box.
    void setToolTipText(const QString &value);
    /// True for a code a date field accepts as typed.
    bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const;
    /// Completes a partly typed date (see DateEntry).
    QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                              bool valAutocompleteMonth, bool valAutocompleteYear,
                              bool valReturnEmptyDateIfResultValueIsInvalid,
                              qint16 valFirstYearToUseOf1900) const;

    /// Enter ends the edit and moves on as Tab.
    void filterKeyDown(qint16 &keyCode) override;
    /// The data kind's key rule.
    void filterKeyPress(qint16 &keyAscii) override;
    /// The data kind's paste rule.
    void filterPaste(QString &text) override;
    /// Writes the formatted text back.
    void formatOnLeaving() override;
    /// Forgets that the text shown stands for an unreadable date.
    void textHasChanged() override;
    /// A text set whole is read as written, not as an edit of a grouped number.
    void textSetByProgram() override;
    /// Raises DblClick.
    void doubleClicked() override;
    /// The shared rows and the typed box's own, in the interface's order.
    std::span<const TextKit::StoredProperty> storedProperties() const override;
    /// A number read from a bag is read as written, not as an edit.
    void propertiesRead() override;

private:
    struct Stored;

    bool fEnterToTab(qint16 &KeyCode);
    // Text as the number rules read it: an edited grouped number ungrouped.
    QString readableText() const;
    // True when what the user types or pastes next replaces all of Text.
    bool replacesTheWholeText() const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace TypedText
