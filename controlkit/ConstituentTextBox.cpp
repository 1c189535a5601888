#include "ConstituentTextBox.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>

#include <limits>

namespace ControlKit {

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();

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
    m_input.keyPress(event);
}

void ConstituentTextBox::keyReleaseEvent(QKeyEvent *event)
{
    m_input.keyRelease(event);
    QLineEdit::keyReleaseEvent(event);
}

void ConstituentTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    m_input.inputMethod(event);
}

void ConstituentTextBox::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    m_input.mouseDown(*event, event->position());
    if (alive)
        QLineEdit::mousePressEvent(event);
}

void ConstituentTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    m_input.mouseMove(*event, event->position());
    if (alive)
        QLineEdit::mouseMoveEvent(event);
}

void ConstituentTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    m_input.mouseUp(*event, event->position(), rect().contains(event->position().toPoint()));
}

void ConstituentTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextBox> alive(this);
    QLineEdit::mouseDoubleClickEvent(event);
    if (alive)
        m_input.doubleClick(*event);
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
    ClassicTextInput::translateStandardMenu(menu);
    menu->popup(event->globalPos());
}

} // namespace ControlKit
