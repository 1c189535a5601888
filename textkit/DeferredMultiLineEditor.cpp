/*
 * Stands in for a multi-line editor and creates the real one only when it is needed. Until then
 * text and settings wait in m_settings, where getters and setters work on them; afterwards the
 * same calls go to m_editor. Painting creates the editor without asking for its whole text,
 * whereas focus, typing and running an edit action go through editor(), which also loads it.
 * m_input is handed to the editor, so changes are reported through the same handler before and
 * after creation.
 */
#include "DeferredMultiLineEditor_p.h"

#include "MultiLineEditor_p.h"
#include "TextAccessibility_p.h"
#include "TextEditorStyling_p.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

#include <utility>

namespace TextKit {

DeferredMultiLineEditor::DeferredMultiLineEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setFocusPolicy(Qt::StrongFocus);
    TextAccessibility::install();
}

// QWidget's destructor would delete the child only after this class's own members are gone.
// Clearing m_editor first also means that getters called during the deletion do not reach a
// half-destroyed editor.
DeferredMultiLineEditor::~DeferredMultiLineEditor()
{
    // The editor's last events still go to the input handling.
    delete std::exchange(m_editor, nullptr);
}

MultiLineEditor *DeferredMultiLineEditor::editor()
{
    // Filled whole once it has its size: a new width lays every line out anew.
    createEditor()->loadWholeText();
    return m_editor;
}

// Returns the existing editor or builds one from m_settings. It does not load the whole text
// itself, so callers that need all of it use editor() instead.
MultiLineEditor *DeferredMultiLineEditor::createEditor()
{
    if (m_editor)
        return m_editor;
    auto *editor = new MultiLineEditor(m_input, m_settings.text, this);
    editor->setMaximumLength(m_settings.maximumLength);
    editor->setLocked(m_settings.locked);
    if (m_settings.alignment != Qt::AlignLeft)
        editor->setHorizontalAlignment(m_settings.alignment);
    if (!m_settings.nativeFrame || !m_settings.styleSheet.isEmpty())
        editor->setBorder(m_settings.nativeFrame, m_settings.styleSheet);
    if (m_settings.verticalScrollBar)
        editor->setVerticalScrollBarShown(true);
    if (testAttribute(Qt::WA_SetCursor))
        editor->viewport()->setCursor(cursor());
    if (!m_settings.accessibleName.isEmpty() || !m_settings.accessibleDescription.isEmpty())
        editor->setAccessibleField(m_settings.accessibleName, m_settings.accessibleDescription);
    editor->setGeometry(rect());
    // Comes after the last read of m_settings and drops the copy of the text kept there. m_editor
    // is set only now, so getters called while the editor was being set up still answered from
    // m_settings.
    m_settings = {};
    m_editor = editor;

    // A new widget joins the end of its window's focus chain: Tab must go on
    // from the editor to what follows this box.
    setTabOrder(this, editor);
    // Set after the tab order, because setTabOrder() follows focus proxies and would then see the
    // editor on both sides.
    setFocusProxy(editor);
    editor->show();
    return editor;
}

QString DeferredMultiLineEditor::text() const
{
    return m_editor ? m_editor->text() : m_settings.text;
}

void DeferredMultiLineEditor::setText(const QString &text)
{
    if (m_editor) {
        m_editor->setText(text);
        return;
    }
    m_settings.text = text;
    m_input.reportTextChanged(); // as the editor reports any text set
}

qint32 DeferredMultiLineEditor::maximumLength() const
{
    return m_editor ? m_editor->maximumLength() : m_settings.maximumLength;
}

// Without an editor, a negative length is kept as 0.
void DeferredMultiLineEditor::setMaximumLength(qint32 length)
{
    if (m_editor)
        m_editor->setMaximumLength(length);
    else
        m_settings.maximumLength = qMax(0, length);
}

bool DeferredMultiLineEditor::isLocked() const
{
    return m_editor ? m_editor->isLocked() : m_settings.locked;
}

void DeferredMultiLineEditor::setLocked(bool locked)
{
    if (m_editor)
        m_editor->setLocked(locked);
    else
        m_settings.locked = locked;
}

Qt::Alignment DeferredMultiLineEditor::horizontalAlignment() const
{
    return m_editor ? m_editor->horizontalAlignment() : m_settings.alignment;
}

// The vertical flags are dropped before the value is kept, so AlignLeft with AlignTop is stored as
// AlignLeft and createEditor() sees nothing to pass on.
void DeferredMultiLineEditor::setHorizontalAlignment(Qt::Alignment alignment)
{
    if (m_editor)
        m_editor->setHorizontalAlignment(alignment);
    else
        m_settings.alignment = alignment & Qt::AlignHorizontal_Mask;
}

void DeferredMultiLineEditor::setBorder(bool nativeFrame, const QString &styleSheet)
{
    if (m_editor) {
        m_editor->setBorder(nativeFrame, styleSheet);
        return;
    }
    m_settings.nativeFrame = nativeFrame;
    m_settings.styleSheet = styleSheet;
}

QWidget *DeferredMultiLineEditor::pointerWidget()
{
    return m_editor ? m_editor->viewport() : this;
}

void DeferredMultiLineEditor::selectWholeText()
{
    editor()->selectWholeText();
}

void DeferredMultiLineEditor::setAccessibleField(const QString &name, const QString &description)
{
    // Not on this box as well: a reader would say the name twice, once for
    // the box and once for the editor inside it.
    if (m_editor) {
        m_editor->setAccessibleField(name, description);
        return;
    }
    m_settings.accessibleName = name;
    m_settings.accessibleDescription = description;
}

void DeferredMultiLineEditor::setVerticalScrollBarShown(bool shown)
{
    if (m_editor)
        m_editor->setVerticalScrollBarShown(shown);
    else
        m_settings.verticalScrollBar = shown;
}

bool DeferredMultiLineEditor::isVerticalScrollBarShown() const
{
    return m_editor ? m_editor->isVerticalScrollBarShown() : m_settings.verticalScrollBar;
}

void DeferredMultiLineEditor::paintEvent(QPaintEvent *event)
{
    if (m_editor)
        return;
    // The editor shows from the next paint on; this one draws it here.
    QPainter painter(this);
    // Uses createEditor() and not editor(), so that painting does not ask for the whole text;
    // DrawChildren includes the editor's own child widgets, its viewport among them.
    createEditor()->render(&painter, QPoint(), event->region(), QWidget::DrawChildren);
}

void DeferredMultiLineEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Reached while there is no editor yet to act as focus proxy. The reason is passed on so that
    // the editor can tell Tab from a click.
    editor()->setFocus(event->reason());
}

void DeferredMultiLineEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_editor)
        m_editor->setGeometry(rect());
}

void DeferredMultiLineEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && m_editor)
        TextEditorStyling::followFont(*m_editor, font());
    QWidget::changeEvent(event);
}

QWidget *DeferredMultiLineEditor::editorWidget()
{
    return m_editor ? static_cast<QWidget *>(m_editor) : this;
}

void DeferredMultiLineEditor::insertTyped(const QString &text)
{
    editor()->insertTyped(text);
}

void DeferredMultiLineEditor::eraseBackward()
{
    editor()->eraseBackward();
}

void DeferredMultiLineEditor::defaultKeyPress(QKeyEvent *event)
{
    editor()->defaultKeyPress(event);
}

void DeferredMultiLineEditor::defaultInputMethod(QInputMethodEvent *event)
{
    editor()->defaultInputMethod(event);
}

QString DeferredMultiLineEditor::fitCommit(const QString &commit, const QInputMethodEvent &event)
{
    return editor()->fitCommit(commit, event);
}

bool DeferredMultiLineEditor::isEditActionAvailable(TextInputHandler::EditAction action) const
{
    // Asking must not create the editor; without one, no action is offered.
    return m_editor && m_editor->isEditActionAvailable(action);
}

void DeferredMultiLineEditor::runEditAction(TextInputHandler::EditAction action)
{
    editor()->runEditAction(action);
}

} // namespace TextKit
