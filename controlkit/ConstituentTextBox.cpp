#include "ConstituentTextBox.h"

#include "AnsiCodePage.h"
#include "Twips.h"
#include "VirtualKeys.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>

#include <limits>

namespace ControlKit {

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();

// Spanish texts of the standard edit menu, by the actions' object names.
const std::pair<const char *, const char16_t *> kMenuTexts[] = {
    {"edit-undo", u"&Deshacer"},      {"edit-redo", u"&Rehacer"},
    {"edit-cut", u"Cor&tar"},         {"edit-copy", u"&Copiar"},
    {"edit-paste", u"&Pegar"},        {"edit-delete", u"&Eliminar"},
    {"select-all", u"Seleccionar &todo"},
};

QString textOf(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

} // namespace

ConstituentTextBox::ConstituentTextBox(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setMouseTracking(true);
    setAcceptDrops(false);
    setMaximumLength(0);
}

void ConstituentTextBox::setMaximumLength(qint32 length)
{
    setMaxLength(length <= 0 ? kUnlimited : length);
}

qint32 ConstituentTextBox::maximumLength() const
{
    return maxLength() == kUnlimited ? 0 : maxLength();
}

void ConstituentTextBox::keyPressEvent(QKeyEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    qint16 keyCode = VirtualKeys::keyCode(*event);
    qint16 shift = VirtualKeys::shiftMask(event->modifiers());
    if (keyCode != 0)
        Q_EMIT keyDown(keyCode, shift);
    if (!alive)
        return;

    if (const qint16 control = VirtualKeys::controlCode(*event)) {
        qint16 keyAscii = control;
        Q_EMIT keyPress(keyAscii);
        if (!alive)
            return;
        if (keyAscii == control)
            QLineEdit::keyPressEvent(event);
        else
            applyControlCode(keyAscii);
        event->accept();
        return;
    }

    const QString typed = event->text();
    if (typed.isEmpty() || !typed.front().isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event); // editing and navigation keys
        return;
    }
    const QString accepted = passThroughKeyPress(typed);
    if (!alive)
        return;
    event->accept();
    if (accepted.isEmpty() || isReadOnly())
        return;
    if (accepted == typed)
        QLineEdit::keyPressEvent(event); // keeps overwrite mode and undo grouping
    else
        insert(accepted);
}

void ConstituentTextBox::keyReleaseEvent(QKeyEvent *event)
{
    qint16 keyCode = VirtualKeys::keyCode(*event);
    qint16 shift = VirtualKeys::shiftMask(event->modifiers());
    if (keyCode != 0 && !event->isAutoRepeat())
        Q_EMIT keyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
}

void ConstituentTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QPointer<ConstituentTextBox> alive(this);
    const QString accepted = passThroughKeyPress(event->commitString());
    if (!alive)
        return;
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    // Locked: QLineEdit would insert the commit even into a read-only box.
    if (!isReadOnly())
        filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

QString ConstituentTextBox::passThroughKeyPress(const QString &typed)
{
    const QPointer<ConstituentTextBox> alive(this);
    QString accepted;
    for (const char32_t character : typed.toUcs4()) {
        if (!alive)
            break;
        const qint16 original = AnsiCodePage::typedCode(character);
        qint16 keyAscii = original;
        Q_EMIT keyPress(keyAscii);
        if (keyAscii == original) {
            accepted += textOf(character);
        } else if (keyAscii != 0) {
            // A code the host chose; one outside the code page inserts nothing.
            if (const auto replacement = AnsiCodePage::character(keyAscii); replacement && *replacement >= 32)
                accepted += textOf(*replacement);
        }
    }
    return accepted;
}

void ConstituentTextBox::applyControlCode(qint16 code)
{
    if (code == VirtualKeys::kBack) {
        if (!isReadOnly())
            backspace();
        return;
    }
    if (code >= 1 && code <= 26) {
        QKeyEvent shortcut(QEvent::KeyPress, Qt::Key_A + (code - 1), Qt::ControlModifier);
        QLineEdit::keyPressEvent(&shortcut);
        return;
    }
    if (const auto replacement = AnsiCodePage::character(code); replacement && *replacement >= 32) {
        if (!isReadOnly())
            insert(textOf(*replacement));
    }
}

void ConstituentTextBox::reportMouse(
    void (ConstituentTextBox::*signal)(qint16 &, qint16 &, float &, float &), qint16 button,
    const QMouseEvent &event)
{
    qint16 shift = VirtualKeys::shiftMask(event.modifiers());
    float x = float(Twips::fromPixels(event.position().x()));
    float y = float(Twips::fromPixels(event.position().y()));
    Q_EMIT(this->*signal)(button, shift, x, y);
}

void ConstituentTextBox::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    reportMouse(&ConstituentTextBox::mouseDown, VirtualKeys::buttonMask(event->button()), *event);
    if (alive)
        QLineEdit::mousePressEvent(event);
}

void ConstituentTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    reportMouse(&ConstituentTextBox::mouseMove, VirtualKeys::buttonMask(event->buttons()), *event);
    if (alive)
        QLineEdit::mouseMoveEvent(event);
}

void ConstituentTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    QLineEdit::mouseReleaseEvent(event);
    reportMouse(&ConstituentTextBox::mouseUp, VirtualKeys::buttonMask(event->button()), *event);
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (alive && event->button() == Qt::LeftButton && !endsDoubleClick &&
        rect().contains(event->position().toPoint()))
        Q_EMIT click();
}

void ConstituentTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    QLineEdit::mouseDoubleClickEvent(event);
    if (alive && event->button() == Qt::LeftButton) {
        m_releaseEndsDoubleClick = true;
        Q_EMIT doubleClick();
    }
}

void ConstituentTextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT gotFocus();
}

void ConstituentTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT lostFocus();
}

void ConstituentTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        for (const auto &[name, text] : kMenuTexts) {
            if (action->objectName() == QLatin1StringView(name))
                action->setText(QString::fromUtf16(text));
        }
    }
    menu->popup(event->globalPos());
}

} // namespace ControlKit
