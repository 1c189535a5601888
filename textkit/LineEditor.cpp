/*
 * Runs a QLineEdit whose length limit is enforced here rather than by Qt. Typed keys, input-method
 * commits and pastes are measured by fitting(), which weighs the new text against what remains
 * once the selection is replaced and raises Qt's own limit when it would cut the result. The paste
 * key, the middle button and pasteFromClipboard() meet in pasteFrom(). The frame style and the
 * password character are stored separately and merged into one style sheet by applyStyleSheet().
 */
#include "LineEditor_p.h"

#include "KeyCodes.h"
#include "TextEditorStyling_p.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>

#include <limits>

namespace TextKit {

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();

} // namespace

LineEditor::LineEditor(QWidget *parent) : TextEditorAdaptor(parent)
{
    // Without tracking, Qt delivers mouse moves only while a button is held.
    setMouseTracking(true);
}

TextInputHandler &LineEditor::input()
{
    // An owner set before the handler existed waits in m_inputOwner and is handed over here; a
    // later setInputOwner() reaches the handler directly.
    if (!m_input) {
        TextInputHandler::Editor &editor = *this;
        m_input = std::make_unique<TextInputHandler>(editor);
        m_input->setOwner(m_inputOwner);
    }
    return *m_input;
}

void LineEditor::setInputOwner(TextInputHandler::Owner *owner)
{
    m_inputOwner = owner;
    if (m_input)
        m_input->setOwner(owner);
}

void LineEditor::setText(const QString &text)
{
    // The limit has to rise before the text goes in: under Qt's default, a text of 40,000
    // characters would be cut to 32,767.
    allowLength(text.size());
    QLineEdit::setText(text);
}

void LineEditor::allowLength(qsizetype length)
{
    if (length > maxLength())
        setMaxLength(kUnlimited);
}

void LineEditor::reportTextChanges()
{
    // Asking for input() creates the handler if need be, and the unique connection keeps a
    // repeated call from reporting each change twice.
    connect(this, &QLineEdit::textChanged, &input(), &TextInputHandler::reportTextChanged,
            Qt::UniqueConnection);
}

void LineEditor::reportEdits()
{
    connect(this, &QLineEdit::textEdited, &input(), &TextInputHandler::reportTextEdited,
            Qt::UniqueConnection);
}

Qt::Alignment LineEditor::horizontalAlignment() const
{
    // The mask drops the AlignVCenter that setHorizontalAlignment() adds.
    return alignment() & Qt::AlignHorizontal_Mask;
}

void LineEditor::setHorizontalAlignment(Qt::Alignment alignment)
{
    setAlignment(alignment | Qt::AlignVCenter);
}

void LineEditor::setBorder(bool nativeFrame, const QString &styleSheet)
{
    setFrame(nativeFrame);
    m_borderStyleSheet = styleSheet;
    applyStyleSheet();
}

void LineEditor::setPasswordCharacter(const QString &character)
{
    m_passwordCharacter = character;
    setEchoMode(character.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    applyStyleSheet();
}

void LineEditor::applyStyleSheet()
{
    // Rebuilt from both stored parts, so changing one keeps the other. The property takes a
    // character code, so "*" becomes 42.
    QString style = m_borderStyleSheet;
    if (!m_passwordCharacter.isEmpty())
        style += QStringLiteral("lineedit-password-character: %1;")
                     .arg(m_passwordCharacter.front().unicode());
    // Only a change: setting a style sheet costs each control of a form.
    TextEditorStyling::setStyleSheetKeepingFont(*this, style);
}

QString LineEditor::fitting(const QString &text)
{
    // The selection makes room: with 10 characters, 4 of them selected, and a limit of 8, 6 are
    // kept and 2 more fit.
    const qsizetype kept = this->text().size() - selectedText().size();
    QString fits = TextInputHandler::fittingText(text, kept, maximumLength());
    allowLength(kept + fits.size());
    return fits;
}

void LineEditor::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    if (!fits.isEmpty())
        insert(fits);
}

void LineEditor::defaultKeyPress(QKeyEvent *event)
{
    // When the whole text fits, this call to fitting() has already raised Qt's limit for the
    // keyPressEvent() below.
    if (TextInputHandler::typesText(*event) && !isReadOnly() &&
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

void LineEditor::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString clipboard = QGuiApplication::clipboard()->text(mode);
    // A single line takes no control character, line breaks included.
    QString text = ZunelCore::KeyCodes::insertableText(clipboard, false);
    if (text.isEmpty() && !clipboard.isEmpty())
        return; // nothing but control characters: the selection stays
    if (!text.isEmpty()) {
        // A listener may delete this box while it handles the paste, so no member is touched until
        // the pointer is checked.
        const QPointer<QWidget> alive(this);
        input().reportPasting(text);
        if (!alive || text.isEmpty())
            return; // refused: the selection stays
    }
    // Measured after the listener has run, as it may have changed the text. An empty text gets
    // here only from an empty clipboard, and inserting it removes the selection.
    const QString fits = fitting(text);
    if (!fits.isEmpty() || (text.isEmpty() && hasSelectedText()))
        insert(fits);
}

bool LineEditor::isEditActionAvailable(TextInputHandler::EditAction action) const
{
    using EditAction = TextInputHandler::EditAction;
    // A masked text can be neither cut nor copied.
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

void LineEditor::pasteFromClipboard()
{
    if (!isReadOnly())
        pasteFrom(QClipboard::Clipboard);
}

void LineEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection through the input's `pasting`,
    // like every paste.
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        TextEditorAdaptor::mouseReleaseEvent(event);
        return;
    }
    if (!isReadOnly()) {
        // With nothing selected, the paste inserts at the cursor and replaces nothing.
        deselect();
        pasteFrom(QClipboard::Selection);
    }
    raiseMouseRelease(*event);
}

} // namespace TextKit
