#pragma once

// Part of libQVTextArea (namespace QVTextMultiline).

// QVTextArea, the multi-line text area of the QVTextMultiline type library:
// wrapped lines, a design-time switch for the vertical scroll bar, a
// required-field flag and a field name for the host, and a key filter that
// refuses the double quote. Setters that refuse a value return false,
// change and report nothing and leave the refusal in lastError(). The
// design-time switch ZShowScrollBar cannot be read at run time, so it is
// notified at design time only.

#include "qvtextarea_export.h"
#include "TextControl.h"

#include <memory>

class QPlainTextEdit;

namespace QVTextMultiline {

/// The multi-line text area control.
class QVTEXTAREA_EXPORT QVTextArea : public TextKit::TextControl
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

    Q_PROPERTY(bool ZShowScrollBar READ ZShowScrollBar WRITE setZShowScrollBar NOTIFY ZShowScrollBarChanged)
    // clang-format on

public:
    /// A text area, child of `parent`.
    explicit QVTextArea(QWidget *parent = nullptr);
    /// Destroys the control and its text box.
    ~QVTextArea() override;

    /// Whether the vertical scroll bar shows; design time only (393 at run time).
    bool ZShowScrollBar() const;
    /// Shows or hides the vertical scroll bar; design time only (382 at run time).
    bool setZShowScrollBar(bool value);

    /// The constituent text box's editor, for hosts and tests that need the
    /// widget; the text box creates it, or fills it with the whole text, now
    /// if it has not yet.
    QPlainTextEdit *textBox() const;

    void initProperties() override;

Q_SIGNALS:
    /// ZShowScrollBar changed (at design time: it cannot be read at run time).
    void ZShowScrollBarChanged(bool ZShowScrollBar);

protected:
    /// Refuses the double quote.
    void filterKeyPress(qint16 &keyAscii) override;
    /// The shared rows and ZShowScrollBar, in the classic control's order.
    std::span<const TextKit::StoredProperty> storedProperties() const override;
    /// Shows the scroll bar the bag gave.
    void propertiesRead() override;

private:
    struct Stored;

    void ApplyScrollBar();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace QVTextMultiline
