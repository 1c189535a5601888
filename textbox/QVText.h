#pragma once

// Part of libQVTextBox (namespace QVTextBox).

// QVText, the typed text box of the QVTextBox library (first edition): eleven
// data kinds chosen at design time only, its own key rules and date display,
// no date completion and no tool tip.

#include "DataKind.h"
#include "qvtextbox_export.h"
#include "TypedTextBox.h"

namespace QVTextBox {

/// The first edition's typed text box.
class QVTEXTBOX_EXPORT QVText : public TypedText::TypedTextBox
{
    Q_OBJECT
    // clang-format off
    Q_CLASSINFO("TypeLibrary", "QVTextBox")
    Q_CLASSINFO("TypeLibraryVersion", "2.1")
    Q_CLASSINFO("TypeLibraryHelp", "Zunel QVTextBox Control 1.0")
    Q_CLASSINFO("FileVersion", "1.00.0016")
    Q_CLASSINFO("ProgId", "QVTextBox.QVText")
    Q_CLASSINFO("DefaultProperty", "Text")

    Q_CLASSINFO("DispId:BackColor", "1745027089")
    Q_CLASSINFO("DispId:ForeColor", "1745027088")
    Q_CLASSINFO("DispId:Font", "-512")
    Q_CLASSINFO("DispId:Appearance", "1745027087")
    Q_CLASSINFO("DispId:BorderStyle", "1745027086")
    Q_CLASSINFO("DispId:Alignment", "1745027085")
    Q_CLASSINFO("DispId:hwnd", "1745027084")
    Q_CLASSINFO("DispId:Locked", "1745027083")
    Q_CLASSINFO("DispId:MaxLength", "1745027082")
    Q_CLASSINFO("DispId:MouseIcon", "1745027081")
    Q_CLASSINFO("DispId:MousePointer", "1745027080")
    Q_CLASSINFO("DispId:PasswordChar", "1745027079")
    Q_CLASSINFO("DispId:Text", "1745027078")
    Q_CLASSINFO("DispId:Refresh", "1610809344")
    Q_CLASSINFO("DispId:FormattedText", "1745027077")
    Q_CLASSINFO("DispId:ZDataType", "1745027076")
    Q_CLASSINFO("DispId:ZRequired", "1745027075")
    Q_CLASSINFO("DispId:ZMsgName", "1745027074")
    Q_CLASSINFO("DispId:Enabled", "1745027073")
    Q_CLASSINFO("DispId:ZDecimalPlaces", "1745027072")
    Q_PROPERTY(qvDataTypes ZDataType READ ZDataType WRITE setZDataType NOTIFY ZDataTypeChanged)
    // After ZDataType, so that a form file written in property order (Qt
    // Designer's .ui) sets the kind before the decimals it allows.
    Q_PROPERTY(int ZDecimalPlaces READ ZDecimalPlaces WRITE setZDecimalPlaces NOTIFY ZDecimalPlacesChanged)
    // clang-format on

public:
    /// The data kinds of this edition, declared once in DataKind.h.
    enum qvDataTypes : qint32
    {
        ZUNEL_FIRST_EDITION_DATA_KINDS
    };
    Q_ENUM(qvDataTypes)

    /// A QVText, child of `parent`; a host calls initProperties() for a new
    /// control or readProperties() for a saved one next.
    explicit QVText(QWidget *parent = nullptr);

    /// The data kind, which rules what the user may type and how the text
    /// is formatted when the focus leaves.
    qvDataTypes ZDataType() const { return qvDataTypes(dataType()); }
    /// Sets the data kind; false when refused (see lastError()).
    bool setZDataType(qvDataTypes value) { return setDataType(value); }

Q_SIGNALS:
    /// @name Notify signals
    ///@{

    /// As TextControl's: the property's new value, once per change, whether
    /// a setter or reading a property bag made it.
    void ZDataTypeChanged(qvDataTypes ZDataType);
    void ZDecimalPlacesChanged(int ZDecimalPlaces);
    ///@}
};

} // namespace QVTextBox
