#pragma once

// Part of libKMTextBox (namespace KMTextBox).

// KMText, the typed text box of the KMTextBox library (second edition):
// thirteen data kinds, date completion and a tool tip.

#include "DataKind.h"
#include "kmtextbox_export.h"
#include "TypedTextBox.h"

namespace KMTextBox {

/// The second edition's typed text box.
class KMTEXTBOX_EXPORT KMText : public TypedText::TypedTextBox
{
    Q_OBJECT
    // clang-format off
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
    Q_CLASSINFO("Help:ToolTipText", "Devuelve o establece el texto mostrado cuando el mouse se sitúa sobre un control.")
    Q_PROPERTY(qvDataTypes ZDataType READ ZDataType WRITE setZDataType NOTIFY ZDataTypeChanged)
    // After ZDataType, so that a form file written in property order (Qt
    // Designer's .ui) sets the kind before the decimals it allows.
    Q_PROPERTY(int ZDecimalPlaces READ ZDecimalPlaces WRITE setZDecimalPlaces NOTIFY ZDecimalPlacesChanged)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText NOTIFY ToolTipTextChanged)
    // clang-format on

public:
    /// The data kinds of this edition, declared once in DataKind.h.
    enum qvDataTypes : qint32
    {
        ZUNEL_FIRST_EDITION_DATA_KINDS,
        ZUNEL_SECOND_EDITION_ONLY_DATA_KINDS
    };
    // Registers the names with the meta-object, so the ZDataType property can be read and set by
    // key, such as "qvDate", as well as by number.
    Q_ENUM(qvDataTypes)

    /// A KMText, child of `parent`; a host calls initProperties() for a new
    /// control or readProperties() for a saved one next.
    explicit KMText(QWidget *parent = nullptr);

    /// The data kind, which rules what the user may type and how the text
    /// is formatted when the focus leaves.
    qvDataTypes ZDataType() const { return qvDataTypes(dataType()); }
    /// Sets the data kind; false when refused (see lastError()).
    bool setZDataType(qvDataTypes value) { return setDataType(value); }

    using TypedTextBox::setToolTipText;
    using TypedTextBox::ToolTipText;

    /// True for a code a date field accepts as typed.
    Q_INVOKABLE bool fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const
    {
        return TypedTextBox::fEsUnAsciiCodeDeInputDate(KeyAscii);
    }
    /// Completes a partly typed date.
    Q_INVOKABLE QString fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                                          bool valAutocompleteMonth, bool valAutocompleteYear,
                                          bool valReturnEmptyDateIfResultValueIsInvalid = true,
                                          qint16 valFirstYearToUseOf1900 = 30) const
    {
        return TypedTextBox::fAutocompleteDate(
            valValue, valAutocompleteDay, valAutocompleteMonth, valAutocompleteYear,
            valReturnEmptyDateIfResultValueIsInvalid, valFirstYearToUseOf1900);
    }

Q_SIGNALS:
    /// @name Notify signals
    ///@{

    /// As TextControl's: the property's new value, once per change, whether
    /// a setter or reading a property bag made it.
    void ZDataTypeChanged(qvDataTypes ZDataType);
    void ZDecimalPlacesChanged(int ZDecimalPlaces);
    void ToolTipTextChanged(const QString &ToolTipText);
    ///@}
};

} // namespace KMTextBox
