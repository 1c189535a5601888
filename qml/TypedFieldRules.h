#pragma once

// The core's data-kind rules applied to a Qt Quick text field, as the typed
// text box applies them to its widget: every character the user types,
// pastes or commits through an input method passes the key filter; the field
// shows its formatted text once the focus leaves it; and `value` is what that
// formatted text stands for (FieldValue).
//
// It watches its field's events rather than the field calling it from QML:
// an input method's commit never reaches Keys.onPressed, and every way a
// character arrives has to meet the same rule. TypedTextField.qml puts one
// in each field; QML code uses that type, not this one.

#include "DataKind.h"
#include "DataKindRules.h"

#include <QClipboard>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariant>

#include <optional>

class QInputMethodEvent;
class QKeyEvent;

namespace ZunelControlsQml {

class TypedFieldRules : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // clang-format off
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(int dataType READ dataType WRITE setDataType NOTIFY dataTypeChanged)
    Q_PROPERTY(int decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY decimalPlacesChanged)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
    Q_PROPERTY(QString formattedText READ formattedText NOTIFY formattedTextChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // clang-format on

public:
    explicit TypedFieldRules(QObject *parent = nullptr);

    // The TextField (a TextInput) whose input this object filters.
    QQuickItem *field() const;
    void setField(QQuickItem *field);

    // The kind's number, as KMText numbers them (1 to 13); another number is
    // refused with a warning and changes nothing.
    int dataType() const;
    void setDataType(int kind);

    // As set: 0 to 255, else refused with a warning. A kind without decimals
    // formats with none, currency with at most 4.
    int decimalPlaces() const;
    void setDecimalPlaces(int places);

    // The most characters the user may type or paste, as KMText's MaxLength:
    // 0 for no limit; a negative number is refused with a warning. A text
    // set by program, a value or the formatting is never cut to it: the
    // field's maximumLength grows to hold it.
    int maxLength() const;
    void setMaxLength(int length);

    // What the field shows once the focus leaves it.
    QString formattedText() const;

    // The number, date (at the start of its day, local time) or text the
    // formatted text stands for; invalid (QML's undefined) for an empty
    // field, a text that names no value, and a date text that could not be
    // made a date while the field shows the empty date in its place.
    QVariant value() const;
    // Shows the kind's display form of `value`; invalid or null empties it.
    void setValue(const QVariant &value);

    // Writes the formatted text into the field, as leaving it does.
    Q_INVOKABLE void format();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void fieldChanged();
    void dataTypeChanged();
    void decimalPlacesChanged();
    void maxLengthChanged();
    void formattedTextChanged();
    void valueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void fieldTextEdited();
    void fieldTextChanged();

private:
    bool keyPressed(QKeyEvent *event);
    void inputMethodCommitted(QInputMethodEvent *event);
    bool middleButtonPasted();
    // Pastes from the clipboard through the kind's paste rule; a refused
    // paste keeps the selection.
    void paste(QClipboard::Mode mode);
    // `typed` after the key filter, character by character, each against the
    // text the field holds now.
    QString filtered(const QString &typed);
    // A typed or pasted text over the whole text writes a number anew.
    void forgetGroupedNumberIfReplacingAll();
    QString readableText() const;
    QString text() const;
    bool isReadOnly() const;
    // Sets the field's text whole, raising its maximum length rather than
    // cutting what it cannot hold.
    void showText(const QString &text);
    void notifyTextDependents();
    // Gives the field maxLength, or the length of its text when longer.
    void applyMaxLength();
    ZunelCore::DataKindRules rules() const;
    quint8 allowedDecimalPlaces() const;

    QPointer<QQuickItem> m_field;
    // Where the field's caret and selection stand, looked up by name once
    // per field rather than on every key that needs them.
    QMetaProperty m_selectionStart;
    QMetaProperty m_selectionEnd;
    QMetaProperty m_cursorPosition;
    int m_dataType = ZunelCore::DataKind::String;
    int m_decimalPlaces = 0;
    int m_maxLength = 0;
    bool m_complete = false;
    std::optional<QVariant> m_pendingValue;
    // The number display the field last wrote, while the user edits it
    // key by key: its grouping symbols stay grouping symbols (modConvert).
    QString m_groupedNumber;
    // The empty date shown was made of a text that is no date, until the
    // text changes other than by the formatting itself.
    bool m_showsUnreadableDate = false;
    bool m_formatting = false;
    // The field said the change coming is the user's (textEdited comes
    // before textChanged).
    bool m_userEdit = false;
    // A key event this object sends in place of one it changed.
    bool m_sendingKey = false;
    // What the listeners of the notify signals were last told, while any listen.
    std::optional<QVariant> m_toldValue;
    std::optional<QString> m_toldFormattedText;
};

} // namespace ZunelControlsQml
