#include "MultiLineEditor_p.h"

#include "KeyCodes.h"
#include "TextEditorStyling_p.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace TextKit {

namespace {

// What the user does to the text, before which the editor needs all of it.
bool reachesForText(QEvent::Type type)
{
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

MultiLineEditor::MultiLineEditor(TextInputHandler &input, const QString &text, QWidget *parent)
    : TextEditorAdaptor(parent), m_input(input)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    viewport()->setMouseTracking(true);
    // Qt's scroll area hands the viewport's focus to the editor. Moving the
    // editor in the tab order (setTabOrder) leaves the viewport behind, where
    // Shift+Tab would then find it and land in the editor out of turn. A
    // click still focuses the editor, the viewport's parent.
    viewport()->setFocusProxy(nullptr);
    verticalScrollBar()->installEventFilter(this);
    // Before the connections: the text is not a change.
    if (!text.isEmpty())
        setText(text);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int) {
        if (!m_settingText && !m_fillingDocument)
            m_content.follow(document()->toRawText(), from);
    });
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineEditor::reportTextChange);
}

void MultiLineEditor::loadWholeText()
{
    if (m_wholeTextWanted)
        return;
    m_wholeTextWanted = true;
    if (m_linesLeftOut) {
        const QScopedValueRollback filling(m_fillingDocument, true);
        setPlainText(m_content.shown());
        m_linesLeftOut = false;
    }
}

void MultiLineEditor::fillDocument()
{
    if (m_wholeTextWanted) {
        setPlainText(m_content.shown());
        return;
    }
    // No line is lower than half its font's height, whatever the font's
    // leading or rounding; one more line is cut by the bottom edge.
    const qsizetype inSight = viewport()->height() / qMax(1, fontMetrics().height() / 2) + 1;
    const qsizetype lines = m_content.lineCount();
    m_linesLeftOut = lines > 2 * inSight + 1;
    if (!m_linesLeftOut) {
        setPlainText(m_content.shown());
        return;
    }
    // The last lines too: the scroll bar measures the text in lines, and
    // reads the last ones to tell how many show at the end. The lines
    // between stay out, one empty line standing for them all, as a line no
    // one has laid out counts as one.
    const QString lineBreak(QChar::ParagraphSeparator);
    setPlainText(m_content.firstShownLines(inSight).toString() + lineBreak + lineBreak +
                 m_content.lastShownLines(inSight).toString());
    document()->findBlockByNumber(int(inSight)).setLineCount(int(lines - 2 * inSight));
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
}

void MultiLineEditor::refillBeginning()
{
    if (!m_linesLeftOut)
        return;
    const QScopedValueRollback filling(m_fillingDocument, true);
    fillDocument();
}

void MultiLineEditor::reportTextChange()
{
    if (m_fillingDocument)
        return;
    const bool edited = !m_settingText;
    const QPointer<QWidget> alive(this);
    m_input.reportTextChanged();
    if (edited && alive)
        m_input.reportTextEdited(m_content.text());
}

void MultiLineEditor::setText(const QString &text)
{
    m_content.setText(text);
    const QScopedValueRollback settingText(m_settingText, true);
    fillDocument();
}

Qt::Alignment MultiLineEditor::horizontalAlignment() const
{
    return document()->defaultTextOption().alignment();
}

void MultiLineEditor::setHorizontalAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void MultiLineEditor::setBorder(bool nativeFrame, const QString &styleSheet)
{
    setFrameShape(nativeFrame ? QFrame::StyledPanel : QFrame::NoFrame);
    TextEditorStyling::setStyleSheetKeepingFont(*this, styleSheet);
}

void MultiLineEditor::setVerticalScrollBarShown(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool MultiLineEditor::isVerticalScrollBarShown() const
{
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

QString MultiLineEditor::fitting(const QString &text) const
{
    const QTextCursor cursor = textCursor();
    const qsizetype kept = m_content.text().size() -
                           m_content.lengthOf(cursor.selectionStart(), cursor.selectionEnd());
    return TextInputHandler::fittingText(m_content.storedForm(text), kept, maximumLength());
}

void MultiLineEditor::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    if (!fits.isEmpty())
        insertPlainText(ZunelCore::MultiLineText::shownForm(fits));
}

void MultiLineEditor::eraseBackward()
{
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QPlainTextEdit::keyPressEvent(&backspace);
}

void MultiLineEditor::defaultKeyPress(QKeyEvent *event)
{
    // Keys that add text (a new line included) respect the maximum length,
    // in whole characters.
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString added = newLine
                              ? QStringLiteral("\n")
                              : (TextInputHandler::typesText(*event) ? event->text() : QString());
    if (!added.isEmpty() && !isReadOnly() && fitting(added) != m_content.storedForm(added)) {
        insertTyped(added);
        event->accept();
        return;
    }
    // Qt's editor types a tab that a key other than Tab carries as its text;
    // a control character is never text here, only its key counts.
    if (!newLine && ZunelCore::KeyCodes::insertableText(event->text(), false) != event->text()) {
        QKeyEvent keyAlone(event->type(), event->key(), event->modifiers(), QString(),
                           event->isAutoRepeat(), quint16(event->count()));
        QPlainTextEdit::keyPressEvent(&keyAlone);
        event->setAccepted(keyAlone.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    // A locked box ignores Enter, which would then press a dialog's default
    // button: a multi-line box takes Enter, locked or not.
    if (newLine)
        event->accept();
}

void MultiLineEditor::changeEvent(QEvent *event)
{
    // Qt's read-only text edit takes no keys at all; Locked only forbids changes.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPlainTextEdit::changeEvent(event);
    // A new font lays every line out anew, in a new height.
    if (event->type() == QEvent::FontChange)
        refillBeginning();
}

void MultiLineEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    refillBeginning();
}

bool MultiLineEditor::event(QEvent *event)
{
    if (reachesForText(event->type()))
        loadWholeText();
    return TextEditorAdaptor::event(event);
}

bool MultiLineEditor::viewportEvent(QEvent *event)
{
    if (reachesForText(event->type()))
        loadWholeText();
    return TextEditorAdaptor::viewportEvent(event);
}

bool MultiLineEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel on the scroll bar scrolls through the whole text; a click on
    // it focuses the editor first.
    if (watched == verticalScrollBar() && reachesForText(event->type()))
        loadWholeText();
    return TextEditorAdaptor::eventFilter(watched, event);
}

void MultiLineEditor::focusOutEvent(QFocusEvent *event)
{
    // A box the user has left shows no selection (getting the focus back
    // selects the whole text again); a popup menu or another window only
    // borrows the focus. The text stays where the user left it: setting the
    // cursor would scroll to the caret.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        textCursor().hasSelection()) {
        const int scrolled = verticalScrollBar()->value();
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        verticalScrollBar()->setValue(scrolled);
    }
    TextEditorAdaptor::focusOutEvent(event);
}

bool MultiLineEditor::isEditActionAvailable(TextInputHandler::EditAction action) const
{
    using EditAction = TextInputHandler::EditAction;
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
        return !document()->isEmpty() &&
               cursor.selectedText().size() != document()->characterCount() - 1;
    }
    return false;
}

void MultiLineEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Line breaks are text here; every other control character is no part of one.
    const QString text = ZunelCore::KeyCodes::insertableText(source->text(), true);
    if (maximumLength() <= 0 && text == source->text()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertTyped(text);
}

QPointF MultiLineEditor::boxPosition(const QMouseEvent &event) const
{
    // Mouse events arrive in viewport coordinates; hosts see the text box's.
    return event.position() + QPointF(viewport()->pos());
}

bool MultiLineEditor::releasedOverText(const QMouseEvent &event) const
{
    return viewport()->rect().contains(event.position().toPoint());
}

} // namespace TextKit
