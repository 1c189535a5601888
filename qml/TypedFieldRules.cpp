#include "TypedFieldRules.h"

#include "AnsiCodePage.h"
#include "DateEntry.h"
#include "Edition.h"
#include "FieldValue.h"
#include "FormattedText.h"
#include "KeyCodes.h"
#include "modConvert.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

using ZunelCore::Edition;
using ZunelCore::FormattedText::isNumberKind;

namespace ZunelControlsQml {

namespace {

Q_LOGGING_CATEGORY(lcQml, "zunel.controls.qml")

// TypedTextField follows KMText, the edition with all thirteen kinds.
constexpr Edition kEdition = Edition::Second;

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

TypedFieldRules::TypedFieldRules(QObject *parent) : QObject(parent) {}

QQuickItem *TypedFieldRules::field() const
{
    return m_field;
}

void TypedFieldRules::setField(QQuickItem *field)
{
    if (field == m_field)
        return;
    if (m_field) {
        m_field->removeEventFilter(this);
        disconnect(m_field, nullptr, this, nullptr);
    }
    m_field = field;
    if (m_field) {
        m_field->installEventFilter(this);
        const QMetaObject *type = m_field->metaObject();
        m_selectionStart = type->property(type->indexOfProperty("selectionStart"));
        m_selectionEnd = type->property(type->indexOfProperty("selectionEnd"));
        m_cursorPosition = type->property(type->indexOfProperty("cursorPosition"));
        // TextInput's own signals; the type itself is private to Qt.
        connect(m_field, SIGNAL(textEdited()), this, SLOT(fieldTextEdited()));
        connect(m_field, SIGNAL(textChanged()), this, SLOT(fieldTextChanged()));
        applyMaxLength();
    }
    Q_EMIT fieldChanged();
    notifyTextDependents();
}

int TypedFieldRules::dataType() const
{
    return m_dataType;
}

void TypedFieldRules::setDataType(int kind)
{
    if (!ZunelCore::DataKind::isKnown(kind, kEdition)) {
        qCWarning(lcQml) << "dataType" << kind << "is no kind (1 to 13): it stays" << m_dataType;
        return;
    }
    if (kind == m_dataType)
        return;
    m_dataType = kind;
    Q_EMIT dataTypeChanged();
    notifyTextDependents();
}

int TypedFieldRules::decimalPlaces() const
{
    return m_decimalPlaces;
}

void TypedFieldRules::setDecimalPlaces(int places)
{
    if (places < 0 || places > std::numeric_limits<quint8>::max()) {
        qCWarning(lcQml) << "decimalPlaces" << places << "is out of 0 to 255: it stays"
                         << m_decimalPlaces;
        return;
    }
    if (places == m_decimalPlaces)
        return;
    m_decimalPlaces = places;
    Q_EMIT decimalPlacesChanged();
    notifyTextDependents();
}

int TypedFieldRules::maxLength() const
{
    return m_maxLength;
}

void TypedFieldRules::setMaxLength(int length)
{
    if (length < 0) {
        qCWarning(lcQml) << "maxLength" << length << "is negative: it stays" << m_maxLength;
        return;
    }
    if (length == m_maxLength)
        return;
    m_maxLength = length;
    applyMaxLength();
    Q_EMIT maxLengthChanged();
}

void TypedFieldRules::applyMaxLength()
{
    if (!m_field)
        return;
    const int limit = m_maxLength > 0 ? m_maxLength : std::numeric_limits<int>::max();
    // TextInput cuts its text to a shorter limit; the text box never does.
    m_field->setProperty("maximumLength", std::max(limit, int(text().size())));
}

quint8 TypedFieldRules::allowedDecimalPlaces() const
{
    // Asked of the kind when used, so that the order QML sets the two in
    // does not matter.
    return ZunelCore::DataKindRules(kEdition, m_dataType, 0)
        .allowedDecimalPlaces(quint8(m_decimalPlaces));
}

ZunelCore::DataKindRules TypedFieldRules::rules() const
{
    return {kEdition, m_dataType, allowedDecimalPlaces()};
}

QString TypedFieldRules::text() const
{
    return m_field ? m_field->property("text").toString() : QString();
}

bool TypedFieldRules::isReadOnly() const
{
    return m_field && m_field->property("readOnly").toBool();
}

QString TypedFieldRules::readableText() const
{
    if (!isNumberKind(m_dataType))
        return text();
    return ZunelCore::modConvert::fEditedGroupedNumberText(m_groupedNumber, text());
}

QString TypedFieldRules::formattedText() const
{
    return rules().fixup(readableText());
}

QVariant TypedFieldRules::value() const
{
    if (m_showsUnreadableDate && m_dataType == ZunelCore::DataKind::Date)
        return {};
    const QVariant typed = ZunelCore::FieldValue::valueOf(kEdition, m_dataType,
                                                          allowedDecimalPlaces(), readableText());
    // QML turns a QDate into a Date at midnight UTC, the day before west of
    // Greenwich; the start of the day here names the same day everywhere.
    if (typed.metaType() == QMetaType::fromType<QDate>())
        return typed.toDate().startOfDay();
    return typed;
}

void TypedFieldRules::setValue(const QVariant &value)
{
    // Kind and decimals may be set after the value in the same declaration.
    if (!m_complete || !m_field) {
        m_pendingValue = value;
        return;
    }
    const QString shown =
        ZunelCore::FieldValue::textOf(kEdition, m_dataType, allowedDecimalPlaces(), value);
    showText(shown);
    // Written in the kind's display form: edited afterwards like one.
    if (isNumberKind(m_dataType) && rules().formatsAsNumber(shown))
        m_groupedNumber = shown;
    notifyTextDependents();
}

void TypedFieldRules::classBegin() {}

void TypedFieldRules::componentComplete()
{
    m_complete = true;
    if (m_pendingValue)
        setValue(*std::exchange(m_pendingValue, std::nullopt));
}

void TypedFieldRules::format()
{
    if (!m_field)
        return;
    const QString left = text();
    const QString formatted = formattedText();
    // Only a display the field wrote is edited as one: a text kept as it
    // stands has no grouping symbols of the field's in it.
    if (isNumberKind(m_dataType))
        m_groupedNumber = rules().formatsAsNumber(formatted) ? formatted : QString();
    if (formatted == left)
        return;
    // Known before the text changes, so that valueChanged already tells.
    m_showsUnreadableDate =
        m_dataType == ZunelCore::DataKind::Date && ZunelCore::DateEntry::fBecomesTheEmptyDate(left);
    const QScopedValueRollback formatting(m_formatting, true);
    showText(formatted);
}

void TypedFieldRules::showText(const QString &text)
{
    // TextInput cuts a text longer than its limit; the typed text box lets
    // the limit grow instead, so that nothing written is lost.
    if (m_field->property("maximumLength").toInt() < text.size())
        m_field->setProperty("maximumLength", int(text.size()));
    m_field->setProperty("text", text);
}

void TypedFieldRules::fieldTextEdited()
{
    m_userEdit = true;
}

void TypedFieldRules::fieldTextChanged()
{
    if (!m_formatting) {
        m_showsUnreadableDate = false;
        // A text set whole is read as written, not as an edit of a grouped number.
        if (!m_userEdit)
            m_groupedNumber.clear();
    }
    m_userEdit = false;
    notifyTextDependents();
}

void TypedFieldRules::notifyTextDependents()
{
    // Worked out only for listeners: typing into a form of many fields that
    // nobody binds to costs no formatting per key.
    if (isSignalConnected(QMetaMethod::fromSignal(&TypedFieldRules::valueChanged))) {
        const QVariant now = value();
        if (!m_toldValue || *m_toldValue != now) {
            m_toldValue = now;
            Q_EMIT valueChanged();
        }
    } else {
        m_toldValue.reset();
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TypedFieldRules::formattedTextChanged))) {
        const QString now = formattedText();
        if (!m_toldFormattedText || *m_toldFormattedText != now) {
            m_toldFormattedText = now;
            Q_EMIT formattedTextChanged();
        }
    } else {
        m_toldFormattedText.reset();
    }
}

bool TypedFieldRules::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || m_sendingKey)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod:
        inputMethodCommitted(static_cast<QInputMethodEvent *>(event));
        return false;
    case QEvent::FocusIn:
        // Entered, the whole text is selected, so that typing writes it
        // anew; a click then puts the caret where it points.
        QMetaObject::invokeMethod(m_field, "selectAll");
        return false;
    case QEvent::FocusOut:
        // Qt Quick takes no item's focus away for a window switch, and a
        // popup of Qt Quick Controls gives it back to nobody: every focus
        // out is a leaving.
        format();
        return false;
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
               middleButtonPasted();
    default:
        return false;
    }
}

void TypedFieldRules::forgetGroupedNumberIfReplacingAll()
{
    if (m_field->property("selectedText").toString().size() == text().size())
        m_groupedNumber.clear();
}

bool TypedFieldRules::keyPressed(QKeyEvent *event)
{
    if (isEnter(*event))
        return false; // TypedTextField moves on, as Tab
    if (const qint16 control = ZunelCore::KeyCodes::controlCode(event->key(), event->modifiers())) {
        forgetGroupedNumberIfReplacingAll();
        qint16 keyAscii = control;
        rules().filter(keyAscii, text());
        if (keyAscii == 0) {
            // Refused, and left to the window: Esc still cancels a dialog.
            event->ignore();
            return true;
        }
    }
    // Ctrl+V and Shift+Insert: every paste meets the kind's paste rule.
    if (event->matches(QKeySequence::Paste)) {
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return true;
    }
    if (!ZunelCore::KeyCodes::typesText(event->text(), event->modifiers()))
        return false;
    const QString typed = event->text();
    const QString kept = filtered(typed);
    if (kept == typed)
        return false;
    event->accept();
    if (!kept.isEmpty()) {
        // The field types the replaced text itself: its maximum length,
        // overwrite mode and undo steps apply as to any key.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), kept);
        const QScopedValueRollback sending(m_sendingKey, true);
        QCoreApplication::sendEvent(m_field, &replaced);
    }
    return true;
}

QString TypedFieldRules::filtered(const QString &typed)
{
    forgetGroupedNumberIfReplacingAll();
    const ZunelCore::DataKindRules kind = rules();
    const QString current = text();
    // Where the characters go counts only once the text could hold more
    // digits than the kind holds.
    qsizetype start = current.size();
    qsizetype end = start;
    qsizetype position = start;
    if (kind.typingPointMatters(current.size() + typed.size())) {
        start = m_selectionStart.read(m_field).toInt();
        end = m_selectionEnd.read(m_field).toInt();
        position = start != end ? start : m_cursorPosition.read(m_field).toInt();
    }
    QString kept;
    for (const char32_t character : typed.toUcs4()) {
        const qint16 original = ZunelCore::AnsiCodePage::typedCode(character);
        qint16 keyAscii = original;
        kind.filter(keyAscii, current, {position, end - start, kept, m_groupedNumber});
        if (keyAscii == original)
            kept += QString::fromUcs4(&character, 1);
        else if (keyAscii != 0)
            // A code outside the code page inserts nothing.
            if (const auto replacement = ZunelCore::AnsiCodePage::character(keyAscii))
                kept += QString::fromUcs4(&*replacement, 1);
    }
    return kept;
}

void TypedFieldRules::inputMethodCommitted(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty())
        return;
    // TextInput takes a commit into a read-only field; a locked one takes
    // none. A control character in a commit is no key, and no text either.
    const QString kept =
        isReadOnly() ? QString()
                     : filtered(ZunelCore::KeyCodes::insertableText(event->commitString(), false));
    if (kept != event->commitString())
        event->setCommitString(kept, event->replacementStart(), event->replacementLength());
}

bool TypedFieldRules::middleButtonPasted()
{
    // Where the platform has a selection, the middle button pastes it: through
    // the paste rule, like every paste.
    if (!QGuiApplication::clipboard()->supportsSelection())
        return false;
    if (!isReadOnly()) {
        QMetaObject::invokeMethod(m_field, "deselect");
        paste(QClipboard::Selection);
    }
    return true;
}

void TypedFieldRules::paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    forgetGroupedNumberIfReplacingAll();
    const QString kept = rules().filterPaste(pasted);
    if (!pasted.isEmpty() && kept.isEmpty())
        return; // refused: the selection stays
    const int start = m_field->property("selectionStart").toInt();
    const int end = m_field->property("selectionEnd").toInt();
    if (start != end)
        QMetaObject::invokeMethod(m_field, "remove", Q_ARG(int, start), Q_ARG(int, end));
    if (!kept.isEmpty())
        QMetaObject::invokeMethod(m_field, "insert",
                                  Q_ARG(int, m_field->property("cursorPosition").toInt()),
                                  Q_ARG(QString, kept));
}

} // namespace ZunelControlsQml
