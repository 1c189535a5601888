#pragma once

// The typed single-line text box shared by both editions: a constituent text
// box Text1 that always fills the control, the pass-through properties, the
// data kind with its keystroke filter, the formatted text written back when
// the focus leaves, Enter as Tab, and the property bag. Each edition's front
// class publishes the members it has as properties, methods and events.
//
// Setters that refuse a value throw ControlKit::ControlError and change and
// report nothing; every accepted change is reported to the site by name.

#include "Control.h"
#include "ControlKitEnums.h"
#include "OleColor.h"

#include <QPixmap>

#include <memory>

namespace ControlKit {
class ConstituentTextBox;
}

class TypedTextBox : public ControlKit::Control
{
    Q_OBJECT

public:
    ~TypedTextBox() override;

    ControlKit::OleColor BackColor() const;
    void setBackColor(ControlKit::OleColor value);
    ControlKit::OleColor ForeColor() const;
    void setForeColor(ControlKit::OleColor value);
    QFont Font() const;
    void setFont(const QFont &value);
    ControlKit::qvAppearenceConstants Appearance() const;
    void setAppearance(ControlKit::qvAppearenceConstants value);
    ControlKit::qvBorderStyleConstants BorderStyle() const;
    void setBorderStyle(ControlKit::qvBorderStyleConstants value);
    ControlKit::AlignmentConstants Alignment() const;
    void setAlignment(ControlKit::AlignmentConstants value);
    qint32 hwnd() const;
    bool Locked() const;
    void setLocked(bool value);
    qint32 MaxLength() const;
    void setMaxLength(qint32 value);
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap &value);
    ControlKit::MousePointerConstants MousePointer() const;
    void setMousePointer(ControlKit::MousePointerConstants value);
    QString PasswordChar() const;
    void setPasswordChar(const QString &value);
    QString Text() const;
    void setText(const QString &value);
    void Refresh();
    // Reading it turns a non-numeric text of a number kind into "0" first.
    QString FormattedText();
    qint32 dataType() const;
    void setDataType(qint32 value);
    bool ZRequired() const;
    void setZRequired(bool value);
    QString ZMsgName() const;
    void setZMsgName(const QString &value);
    bool Enabled() const;
    void setEnabled(bool value);
    quint8 ZDecimalPlaces() const;
    void setZDecimalPlaces(quint8 value);

    // The constituent text box, for hosts and tests that need the widget.
    ControlKit::ConstituentTextBox *textBox() const;

    void initProperties() override;
    void readProperties(const ControlKit::PropertyBag &bag) override;
    void writeProperties(ControlKit::PropertyBag &bag) const override;
    void ambientChanged(const QString &name) override;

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

protected:
    explicit TypedTextBox(QWidget *parent = nullptr);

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
    bool fIsAllowedCharForDataType(qint16 &KeyAscii) const;
    bool fEnterToTab(qint16 &KeyCode);
    QString fFormattedNumber();
    QString fFormattedDate() const;

    void relayTextBoxEvents();
    void onGotFocus();
    void onLostFocus();
    void setControlBackColor(ControlKit::OleColor value);

    struct Private;
    std::unique_ptr<Private> d;
};
