/*
 * Wraps a QPlainTextEdit so that its input events pass through m_input, which raises the
 * notifications and calls back here for the default behaviour. The text exists twice: m_content
 * holds the stored form, and the document holds the shown form. User edits flow from the document
 * to m_content through contentsChange, while setText goes the other way with that link switched
 * off. The maximum length is measured on the stored form, and limited typing and pasting meet in
 * insertTyped.
 */
#include "ConstituentTextArea.h"

#include "TextBoxRules.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>

namespace ControlKit {

ConstituentTextArea::ConstituentTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setAcceptDrops(false);
    // Without tracking, moves would arrive only while a button is held, and the host would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
    // Fires on each document edit, undo and redo included, so m_content follows changes however
    // they are made. The raw text and the position of the change are passed on.
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int) {
        if (!m_settingText)
            m_content.follow(document()->toRawText(), from);
    });
}

// m_content is filled first, so handlers of the editor's change signals already find the new text
// there. The flag stops the document's change from being read back into m_content, and the
// rollback restores it on leaving. Replacing the plain text also clears the undo history.
void ConstituentTextArea::setText(const QString &text)
{
    m_content.setText(text);
    const QScopedValueRollback settingText(m_settingText, true);
    setPlainText(m_content.shown());
}

// The policy is either always on or always off, never as needed, so isVerticalScrollBarShown can
// read the setting back from it.
void ConstituentTextArea::setVerticalScrollBarShown(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool ConstituentTextArea::isVerticalScrollBarShown() const
{
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

QString ConstituentTextArea::fitting(const QString &text) const
{
    const QTextCursor cursor = textCursor();
    // The selection will be replaced, so its stored length does not count against the maximum.
    // With 10 stored characters, 4 of them selected, 6 are kept, and a maximum of 8 leaves room
    // for 2.
    const qsizetype kept = m_content.text().size() -
                           m_content.lengthOf(cursor.selectionStart(), cursor.selectionEnd());
    return TextBoxRules::fittingText(m_content.storedForm(text), kept, m_maximumLength);
}

void ConstituentTextArea::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    // When nothing fits, the insertion is skipped altogether, which also leaves the selection in
    // place. The fitted text is in stored form and must be converted before it enters the
    // document.
    if (!fits.isEmpty())
        insertPlainText(MultiLineText::shownForm(fits));
}

// Calls the base class directly, so the made-up Backspace raises no notifications. It removes the
// selection if there is one, otherwise the character before the caret.
void ConstituentTextArea::eraseBackward()
{
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QPlainTextEdit::keyPressEvent(&backspace);
}

void ConstituentTextArea::defaultKeyPress(QKeyEvent *event)
{
    // Keys that add text (a new line included) respect the maximum length,
    // in whole characters.
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A new line is spelled out because the event text of Return is a carriage return.
    const QString added = newLine
                              ? QStringLiteral("\n")
                              : (ClassicTextInput::typesText(*event) ? event->text() : QString());
    // Steps in only when the text does not fit whole; otherwise Qt handles the key itself. Both
    // sides are compared in stored form, since that is what fitting returns. The event is accepted
    // even if nothing was inserted, so a full box does not pass the key to its parent.
    if (!added.isEmpty() && !isReadOnly() && fitting(added) != m_content.storedForm(added)) {
        insertTyped(added);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMenu *ConstituentTextArea::createEditMenu()
{
    return m_input.createEditMenu();
}

bool ConstituentTextArea::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_input.windowActivated();
    return QPlainTextEdit::event(event);
}

void ConstituentTextArea::changeEvent(QEvent *event)
{
    // Qt's read-only text edit takes no keys at all; Locked only forbids changes.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Qt sets its own interaction flags before it sends this event, so the wider ones set above
    // stay. Unlocking needs no counterpart, because setReadOnly(false) brings back the full
    // editing flags.
    QPlainTextEdit::changeEvent(event);
}

bool ConstituentTextArea::isEditActionAvailable(ClassicTextInput::EditAction action) const
{
    using EditAction = ClassicTextInput::EditAction;
    const QTextCursor cursor = textCursor();
    switch (action) {
    case EditAction::Undo:
        return document()->isUndoAvailable();
    case EditAction::Redo:
        return document()->isRedoAvailable();
    case EditAction::Cut:
    case EditAction::Copy:
    case EditAction::Delete:
        return cursor.hasSelection();
    case EditAction::Paste:
        return canPaste();
    case EditAction::SelectAll:
        // characterCount includes the final paragraph separator: "abc" counts 4, so a selection of
        // 3 is already the whole text and the action is off.
        return !document()->isEmpty() &&
               cursor.selectedText().size() != document()->characterCount() - 1;
    }
    return false;
}

void ConstituentTextArea::runEditAction(ClassicTextInput::EditAction action)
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
        paste();
        break;
    case EditAction::Delete:
        // The cursor is a copy, but removing through it edits the shared document, and the
        // editor's own caret adjusts.
        textCursor().removeSelectedText();
        break;
    case EditAction::SelectAll:
        selectAll();
        break;
    }
}

// Qt's paste ends up here, so pasted text obeys the maximum length too. A maximum of 0 means no
// limit and leaves the work to Qt.
void ConstituentTextArea::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText() || m_maximumLength <= 0) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertTyped(source->text());
}

void ConstituentTextArea::keyPressEvent(QKeyEvent *event)
{
    // m_input comes back through defaultKeyPress, which calls the base class and not this
    // override, so there is no recursion.
    m_input.keyPress(event);
}

void ConstituentTextArea::keyReleaseEvent(QKeyEvent *event)
{
    m_input.keyRelease(event);
    QPlainTextEdit::keyReleaseEvent(event);
}

void ConstituentTextArea::inputMethodEvent(QInputMethodEvent *event)
{
    m_input.inputMethod(event);
}

// With the viewport at (1, 1), an event at (10, 5) is reported as (11, 6).
QPointF ConstituentTextArea::editorPosition(const QMouseEvent &event) const
{
    // Mouse events arrive in viewport coordinates; hosts see the text box's.
    return event.position() + QPointF(viewport()->pos());
}

void ConstituentTextArea::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextArea> alive(this);
    // The notification comes before Qt moves the caret, so its handler still sees the old
    // selection; it may also destroy the box, hence the test.
    m_input.mouseDown(*event, editorPosition(*event));
    if (alive)
        QPlainTextEdit::mousePressEvent(event);
}

void ConstituentTextArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextArea> alive(this);
    m_input.mouseMove(*event, editorPosition(*event));
    if (alive)
        QPlainTextEdit::mouseMoveEvent(event);
}

void ConstituentTextArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Here Qt goes first, so the handlers of mouse up and click see the finished selection. The
    // inside test needs no translation, as the viewport's rect and the event share coordinates.
    QPlainTextEdit::mouseReleaseEvent(event);
    m_input.mouseUp(*event, editorPosition(*event),
                    viewport()->rect().contains(event->position().toPoint()));
}

void ConstituentTextArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextArea> alive(this);
    // Qt selects the word first, so the double click handler finds it selected.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (alive)
        m_input.doubleClick(*event);
}

void ConstituentTextArea::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_input.focusIn(*event);
}

void ConstituentTextArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_input.focusOut(*event);
}

void ConstituentTextArea::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createEditMenu();
    // popup returns at once, so the menu must outlive this call; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace ControlKit
