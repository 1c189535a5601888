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
    viewport()->setMouseTracking(true);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int) {
        if (!m_settingText)
            m_content.follow(document()->toRawText(), from);
    });
}

void ConstituentTextArea::setText(const QString &text)
{
    m_content.setText(text);
    const QScopedValueRollback settingText(m_settingText, true);
    setPlainText(m_content.shown());
}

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
    const qsizetype kept = m_content.text().size() -
                           m_content.lengthOf(cursor.selectionStart(), cursor.selectionEnd());
    return TextBoxRules::fittingText(m_content.storedForm(text), kept, m_maximumLength);
}

void ConstituentTextArea::insertTyped(const QString &text)
{
    const QString fits = fitting(text);
    if (!fits.isEmpty())
        insertPlainText(MultiLineText::shownForm(fits));
}

void ConstituentTextArea::eraseBackward()
{
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QPlainTextEdit::keyPressEvent(&backspace);
}

void ConstituentTextArea::defaultKeyPress(QKeyEvent *event)
{
    // Keys that add text (a new line included) respect the maximum length.
    const bool newLine = event->matches(QKeySequence::InsertParagraphSeparator) ||
                         event->matches(QKeySequence::InsertLineSeparator);
    const QString added = newLine ? QStringLiteral("\n") : TextBoxRules::textAddedBy(*event);
    if (!added.isEmpty() && !isReadOnly() && fitting(added) != m_content.storedForm(added)) {
        insertTyped(added);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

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

QPointF ConstituentTextArea::editorPosition(const QMouseEvent &event) const
{
    // Mouse events arrive in viewport coordinates; hosts see the text box's.
    return event.position() + QPointF(viewport()->pos());
}

void ConstituentTextArea::mousePressEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextArea> alive(this);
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
    QPlainTextEdit::mouseReleaseEvent(event);
    m_input.mouseUp(*event, editorPosition(*event),
                    viewport()->rect().contains(event->position().toPoint()));
}

void ConstituentTextArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ConstituentTextArea> alive(this);
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (alive)
        m_input.doubleClick(*event);
}

void ConstituentTextArea::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT gotFocus();
}

void ConstituentTextArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT lostFocus();
}

void ConstituentTextArea::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ClassicTextInput::translateStandardMenu(menu);
    menu->popup(event->globalPos());
}

} // namespace ControlKit
