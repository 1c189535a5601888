/*
 * Reconciles two length limits: QLineEdit's own, which is lifted whenever a text would exceed it,
 * and maximumLength(), which fitting() applies to what the user adds. Typing that does not fit
 * whole and every paste handled here go through fitting() to insert(), while setText() bypasses
 * it. The border and the password character share one style sheet, which applyStyleSheet()
 * rebuilds from both stored values.
 */
#include "ConstituentTextBox.h"

#include "TextBoxRules.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>

#include <limits>

namespace ControlKit {

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();

} // namespace

ConstituentTextBox::ConstituentTextBox(QWidget *parent) : ClassicTextWidget(parent, m_ownInput)
{
    // Without tracking, Qt sends mouse moves only while a button is held.
    setMouseTracking(true);
}

void ConstituentTextBox::setText(const QString &text)
{
    // Must come first: QLineEdit cuts a text longer than maxLength(), so 8 characters under a
    // limit of 5 would lose 3.
    allowLength(text.size());
    QLineEdit::setText(text);
}

void ConstituentTextBox::allowLength(qsizetype length)
{
    if (length > maxLength())
        setMaxLength(kUnlimited);
}

void ConstituentTextBox::reportTextChanges()
{
    // The unique connection lets this be called repeatedly and still report each change once.
    connect(this, &QLineEdit::textChanged, &m_input, &ClassicTextInput::reportTextChanged,
            Qt::UniqueConnection);
}

void ConstituentTextBox::reportEdits()
{
    // Unlike textChanged, textEdited stays silent when setText() changes the text.
    connect(this, &QLineEdit::textEdited, &m_input, &ClassicTextInput::reportTextEdited,
            Qt::UniqueConnection);
}

Qt::Alignment ConstituentTextBox::horizontalAlignment() const
{
    return alignment() & Qt::AlignHorizontal_Mask;
}

void ConstituentTextBox::setHorizontalAlignment(Qt::Alignment alignment)
{
    // setAlignment() replaces both axes, so the vertical centring has to be given again.
    setAlignment(alignment | Qt::AlignVCenter);
}

void ConstituentTextBox::setBorder(bool nativeFrame, const QString &styleSheet)
{
    setFrame(nativeFrame);
    m_borderStyleSheet = styleSheet;
    applyStyleSheet();
}

void ConstituentTextBox::setPasswordCharacter(const QString &character)
{
    m_passwordCharacter = character;
    setEchoMode(character.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    applyStyleSheet();
}

void ConstituentTextBox::applyStyleSheet()
{
    QString style = m_borderStyleSheet;
    // The style sheet takes the character as a number, and only the first UTF-16 unit counts: "*"
    // becomes 42.
    if (!m_passwordCharacter.isEmpty())
        style += QStringLiteral("lineedit-password-character: %1;")
                     .arg(m_passwordCharacter.front().unicode());
    // Only a change: setting a style sheet costs each control of a form.
    TextBoxRules::setStyleSheetKeepingFont(*this, style);
}

QString ConstituentTextBox::fitting(const QString &text)
{
    // insert() replaces the selection, so selected characters free their room: 10 characters with
    // 4 selected keep 6, leaving 2 under a limit of 8.
    const qsizetype kept = this->text().size() - selectedText().size();
    QString fits = TextBoxRules::fittingText(text, kept, maximumLength());
    allowLength(kept + fits.size());
    return fits;
}

void ConstituentTextBox::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    // Inserting an empty string would delete the selection, so a character that does not fit must
    // not reach insert().
    if (!fits.isEmpty())
        insert(fits);
}

void ConstituentTextBox::defaultKeyPress(QKeyEvent *event)
{
    // Text that fits goes on to QLineEdit below; by then fitting() has already raised maxLength()
    // far enough for it.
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
        // A handler of the report may delete this box, so no member is touched afterwards until
        // the pointer is checked.
        const QPointer<QWidget> alive(this);
        m_input.reportPasting(text);
        if (!alive || text.isEmpty())
            return; // refused: the selection stays
    }
    const QString fits = fitting(text);
    // An empty clipboard replaces the selection with nothing, whereas a text of which nothing fits
    // leaves the selection alone.
    if (!fits.isEmpty() || (text.isEmpty() && hasSelectedText()))
        insert(fits);
}

bool ConstituentTextBox::isEditActionAvailable(ClassicTextInput::EditAction action) const
{
    using EditAction = ClassicTextInput::EditAction;
    // Masked text must not leave through the clipboard, so cut and copy need normal echo.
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

void ConstituentTextBox::pasteFromClipboard()
{
    if (!isReadOnly())
        pasteFrom(QClipboard::Clipboard);
}

void ConstituentTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection through the input's `pasting`,
    // like every paste.
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        ClassicTextWidget::mouseReleaseEvent(event);
        return;
    }
    if (!isReadOnly()) {
        // The pasted text goes in beside the selected text instead of replacing it. QLineEdit's
        // own release handler is bypassed because it would paste as well.
        deselect();
        pasteFrom(QClipboard::Selection);
    }
    raiseMouseRelease(*event);
}

} // namespace ControlKit
