#include "ConstituentTextBox.h"

#include "TextBoxRules.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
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
    // QLineEdit's own limit cuts whatever it is given, text set by code too.
    setMaxLength(kUnlimited);
}

void ConstituentTextBox::setMaximumLength(qint32 length)
{
    m_maximumLength = qMax(0, length);
}

qint32 ConstituentTextBox::maximumLength() const
{
    return m_maximumLength;
}

QString ConstituentTextBox::fitting(const QString &text) const
{
    return TextBoxRules::fittingText(text, this->text().size() - selectedText().size(),
                                     m_maximumLength);
}

void ConstituentTextBox::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    if (!fits.isEmpty())
        insert(fits);
}

void ConstituentTextBox::defaultKeyPress(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where the platform has one.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        pasteFitting(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString added = TextBoxRules::textAddedBy(*event);
    if (!added.isEmpty() && !isReadOnly() && fitting(added) != added) {
        insertTyped(added);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ConstituentTextBox::pasteFitting(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (mode == QClipboard::Clipboard && fitting(clip) == clip)
        paste(); // keeps the paste a step of its own for undo
    else
        insertTyped(clip);
}

void ConstituentTextBox::limitMenuPaste(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        // Qt 6.4 connects by name; later versions may connect the member.
        const bool isPaste =
            QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (isPaste)
            connect(action, &QAction::triggered, this,
                    [this] { pasteFitting(QClipboard::Clipboard); });
    }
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
    // The middle button pastes the selection under the maximum length too.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFitting(QClipboard::Selection);
    } else {
        QLineEdit::mouseReleaseEvent(event);
    }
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
    limitMenuPaste(menu);
    menu->popup(event->globalPos());
}

} // namespace ControlKit
