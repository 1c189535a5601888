/*
 * Stands in for a ConstituentTextArea until one is needed, so that a box nobody has seen or used
 * costs little. Until then, settings are kept in m_settings; createEditor() hands them to a new
 * editor once, and from then on getters and setters go to that editor. The first paint calls
 * createEditor() directly, whereas focus, typing and selection go through editor(), which also has
 * the whole text loaded. m_editor being null or not decides the branch throughout.
 */
#include "DeferredTextArea.h"

#include "ConstituentTextArea.h"
#include "TextBoxRules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

#include <utility>

namespace ControlKit {

DeferredTextArea::DeferredTextArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Text1"));
    // The box must be able to take focus by Tab or click itself, since focusInEvent() is what
    // brings the editor in.
    setFocusPolicy(Qt::StrongFocus);
}

// The exchange makes m_editor null before the editor's destructor runs, so a call coming back here
// meanwhile takes the branch without an editor instead of reaching one half destroyed.
DeferredTextArea::~DeferredTextArea()
{
    // The editor's last events still go to the input handling.
    delete std::exchange(m_editor, nullptr);
}

ConstituentTextArea *DeferredTextArea::editor()
{
    // Filled whole once it has its size: a new width lays every line out anew.
    createEditor()->loadWholeText();
    return m_editor;
}

ConstituentTextArea *DeferredTextArea::createEditor()
{
    // Later calls return the same editor; the settings below are applied only once.
    if (m_editor)
        return m_editor;
    auto *editor = new ConstituentTextArea(m_input, m_settings.text, this);
    editor->setMaximumLength(m_settings.maximumLength);
    editor->setLocked(m_settings.locked);
    if (m_settings.alignment != Qt::AlignLeft)
        editor->setHorizontalAlignment(m_settings.alignment);
    if (!m_settings.nativeFrame || !m_settings.styleSheet.isEmpty())
        editor->setBorder(m_settings.nativeFrame, m_settings.styleSheet);
    if (m_settings.verticalScrollBar)
        editor->setVerticalScrollBarShown(true);
    // The attribute is set only when a cursor was given to this box explicitly; otherwise the
    // viewport keeps its own.
    if (testAttribute(Qt::WA_SetCursor))
        editor->viewport()->setCursor(cursor());
    editor->setGeometry(rect());
    // The stored text is released here, after its last use above. Clearing and setting m_editor
    // belong together: while m_editor is null the getters still answer from m_settings.
    m_settings = {};
    m_editor = editor;

    // A new widget joins the end of its window's focus chain: Tab must go on
    // from the editor to what follows this box.
    setTabOrder(this, editor);
    // From here on, giving focus to this box gives it to the editor.
    setFocusProxy(editor);
    editor->show();
    return editor;
}

QString DeferredTextArea::text() const
{
    return m_editor ? m_editor->text() : m_settings.text;
}

void DeferredTextArea::setText(const QString &text)
{
    if (m_editor) {
        m_editor->setText(text);
        return;
    }
    m_settings.text = text;
    m_input.reportTextChanged(); // as the editor reports any text set
}

qint32 DeferredTextArea::maximumLength() const
{
    return m_editor ? m_editor->maximumLength() : m_settings.maximumLength;
}

// Without an editor a negative length is stored as 0, so -5 reads back as 0.
void DeferredTextArea::setMaximumLength(qint32 length)
{
    if (m_editor)
        m_editor->setMaximumLength(length);
    else
        m_settings.maximumLength = qMax(0, length);
}

bool DeferredTextArea::isLocked() const
{
    return m_editor ? m_editor->isLocked() : m_settings.locked;
}

void DeferredTextArea::setLocked(bool locked)
{
    if (m_editor)
        m_editor->setLocked(locked);
    else
        m_settings.locked = locked;
}

Qt::Alignment DeferredTextArea::horizontalAlignment() const
{
    return m_editor ? m_editor->horizontalAlignment() : m_settings.alignment;
}

// The stored value keeps only the horizontal part: AlignRight | AlignVCenter is kept as
// AlignRight.
void DeferredTextArea::setHorizontalAlignment(Qt::Alignment alignment)
{
    if (m_editor)
        m_editor->setHorizontalAlignment(alignment);
    else
        m_settings.alignment = alignment & Qt::AlignHorizontal_Mask;
}

void DeferredTextArea::setBorder(bool nativeFrame, const QString &styleSheet)
{
    if (m_editor) {
        m_editor->setBorder(nativeFrame, styleSheet);
        return;
    }
    m_settings.nativeFrame = nativeFrame;
    m_settings.styleSheet = styleSheet;
}

// The answer changes from this box to the editor's viewport once the editor exists, so a caller
// that keeps it would hold the wrong widget.
QWidget *DeferredTextArea::pointerWidget()
{
    return m_editor ? m_editor->viewport() : this;
}

void DeferredTextArea::selectWholeText()
{
    editor()->selectWholeText();
}

void DeferredTextArea::setVerticalScrollBarShown(bool shown)
{
    if (m_editor)
        m_editor->setVerticalScrollBarShown(shown);
    else
        m_settings.verticalScrollBar = shown;
}

bool DeferredTextArea::isVerticalScrollBarShown() const
{
    return m_editor ? m_editor->isVerticalScrollBarShown() : m_settings.verticalScrollBar;
}

void DeferredTextArea::paintEvent(QPaintEvent *event)
{
    if (m_editor)
        return;
    // The editor shows from the next paint on; this one draws it here.
    QPainter painter(this);
    // The editor is created in the middle of this box's paint, too late to be painted as a child,
    // so it is rendered through this painter, limited to the region being repainted. Without this
    // the first frame would show an empty box.
    createEditor()->render(&painter, QPoint(), event->region(), QWidget::DrawChildren);
}

void DeferredTextArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Passing the reason on lets the editor tell Tab from a click, as if it had received the focus
    // itself.
    editor()->setFocus(event->reason());
}

void DeferredTextArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the editor, so it must be resized by hand. One created later takes the
    // size of the box at that moment.
    if (m_editor)
        m_editor->setGeometry(rect());
}

void DeferredTextArea::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_editor)
        TextBoxRules::followFont(*m_editor, font());
    QWidget::changeEvent(event);
}

// The cast gives both branches the common type QWidget *. As with pointerWidget(), the answer
// changes when the editor appears.
QWidget *DeferredTextArea::editorWidget()
{
    return m_editor ? static_cast<QWidget *>(m_editor) : this;
}

void DeferredTextArea::insertTyped(const QString &text)
{
    // This and the other input calls below act on text, so they go through editor() and create it
    // if focus or paint has not.
    editor()->insertTyped(text);
}

void DeferredTextArea::eraseBackward()
{
    editor()->eraseBackward();
}

void DeferredTextArea::defaultKeyPress(QKeyEvent *event)
{
    editor()->defaultKeyPress(event);
}

void DeferredTextArea::defaultInputMethod(QInputMethodEvent *event)
{
    editor()->defaultInputMethod(event);
}

QString DeferredTextArea::fitCommit(const QString &commit, const QInputMethodEvent &event)
{
    return editor()->fitCommit(commit, event);
}

bool DeferredTextArea::isEditActionAvailable(ClassicTextInput::EditAction action) const
{
    // Asking does not create an editor: without one, each action is reported as unavailable.
    // Running an action does create it.
    return m_editor && m_editor->isEditActionAvailable(action);
}

void DeferredTextArea::runEditAction(ClassicTextInput::EditAction action)
{
    editor()->runEditAction(action);
}

} // namespace ControlKit
