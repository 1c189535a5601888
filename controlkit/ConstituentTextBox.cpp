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

QMenu *ConstituentTextBox::createEditMenu()
{
    return m_input.createEditMenu();
}

bool ConstituentTextBox::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_input.windowActivated();
    return QLineEdit::event(event);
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
    if (ClassicTextInput::typesText(*event) && !isReadOnly() &&
        fitting(event->text()) != event->text()) {
        insertTyped(event->text()); // whole characters only, or nothing
        event->accept();
        return;
    }
    // Ctrl+V and Shift+Insert; a host's KeyAscii of 22 arrives here as Ctrl+V.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes the selection where the platform has one.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ConstituentTextBox::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty()) {
        Q_EMIT pasting(text);
        if (text.isEmpty())
            return; // refused: the selection stays
    }
    const QString fits = fitting(text);
    if (!fits.isEmpty() || (text.isEmpty() && hasSelectedText()))
        insert(fits);
}

bool ConstituentTextBox::isEditActionAvailable(ClassicTextInput::EditAction action) const
{
    using EditAction = ClassicTextInput::EditAction;
    const bool readable = echoMode() == QLineEdit::Normal;
    switch (action) {
    case EditAction::Undo:
        return isUndoAvailable();
    case EditAction::Redo:
        return isRedoAvailable();
    case EditAction::Cut:
    case EditAction::Copy:
        return hasSelectedText() && readable;
    case EditAction::Paste:
        return !QGuiApplication::clipboard()->text().isEmpty();
    case EditAction::Delete:
        return hasSelectedText();
    case EditAction::SelectAll:
        return !text().isEmpty() && selectedText().size() != text().size();
    }
    return false;
}

void ConstituentTextBox::runEditAction(ClassicTextInput::EditAction action)
{
    using EditAction = ClassicTextInput::EditAction;
    switch (action) {
    case EditAction::Undo:
        undo();
        break;
    case EditAction::Redo:
        redo();
        break;
    case EditAction::Cut:
        cut();
        break;
    case EditAction::Copy:
        copy();
        break;
    case EditAction::Paste:
        if (!isReadOnly())
            pasteFrom(QClipboard::Clipboard);
        break;
    case EditAction::Delete:
        del();
        break;
    case EditAction::SelectAll:
        selectAll();
        break;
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
    // The middle button pastes the selection, through `pasting` like every paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            pasteFrom(QClipboard::Selection);
        }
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
    m_input.focusIn(*event);
}

void ConstituentTextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_input.focusOut(*event);
}

void ConstituentTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createEditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace ControlKit
