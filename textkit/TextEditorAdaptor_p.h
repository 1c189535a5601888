#pragma once

// The part both constituent text boxes share, over the Qt editor each one
// wraps (QLineEdit or QPlainTextEdit): the editor's events go to the classic
// input handling, which raises the notifications, and the edit menu runs the
// editor's own actions.

#include "TextEditor_p.h"
#include "TextInputHandler_p.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace TextKit {

/// A Qt text editor that behaves as the classic standard text box.
template <class QtEditor>
class TextEditorAdaptor : public QtEditor, public TextEditor, protected TextInputHandler::Editor
{
public:
    QWidget *widget() override { return this; }
    const QWidget *widget() const override { return this; }
    /// The most the user may add; 0 means no limit.
    qint32 maximumLength() const override { return m_maximumLength; }
    /// Sets the limit; the current text is never cut.
    void setMaximumLength(qint32 length) override { m_maximumLength = qMax(0, length); }
    /// True when the editor is read-only.
    bool isLocked() const override { return this->isReadOnly(); }
    /// Makes the editor read-only or editable.
    void setLocked(bool locked) override { this->setReadOnly(locked); }
    void selectWholeText() override { this->selectAll(); }
    /// Names and describes this editor; each change reaches assistive technology.
    void setAccessibleField(const QString &name, const QString &description) override
    {
        if (this->accessibleName() != name)
            this->setAccessibleName(name);
        if (this->accessibleDescription() != description)
            this->setAccessibleDescription(description);
    }

    /// The Spanish edit menu the box shows; owned by the caller.
    QMenu *createEditMenu() { return this->input().createEditMenu(); }

protected:
    /// An editor named Text1 that takes no drops, whose events go to its input().
    explicit TextEditorAdaptor(QWidget *parent) : QtEditor(parent)
    {
        this->setObjectName(QStringLiteral("Text1"));
        this->setAcceptDrops(false);
    }

    /// The input handling if it exists: one that is made when first needed
    /// has nothing to do before.
    virtual TextInputHandler *existingInput() { return &this->input(); }

    /// Where a mouse event happened, in the text box's own coordinates.
    virtual QPointF boxPosition(const QMouseEvent &event) const { return event.position(); }
    /// True when a mouse button was released over the text.
    virtual bool releasedOverText(const QMouseEvent &event) const
    {
        return this->rect().contains(event.position().toPoint());
    }
    /// The edit menu's "Pegar".
    virtual void pasteFromClipboard() = 0;
    /// The edit menu's "Borrar".
    virtual void deleteSelection() = 0;

    QWidget *editorWidget() override { return this; }
    /// The Qt editor's own input-method handling.
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        QtEditor::inputMethodEvent(event);
    }

    /// Runs an edit menu entry on the Qt editor.
    void runEditAction(TextInputHandler::EditAction action) override
    {
        using EditAction = TextInputHandler::EditAction;
        switch (action) {
        case EditAction::Undo:
            this->undo();
            break;
        case EditAction::Redo:
            this->redo();
            break;
        case EditAction::Cut:
            this->cut();
            break;
        case EditAction::Copy:
            this->copy();
            break;
        case EditAction::Paste:
            pasteFromClipboard();
            break;
        case EditAction::Delete:
            deleteSelection();
            break;
        case EditAction::SelectAll:
            this->selectAll();
            break;
        }
    }

    /// Notes window activation for the focus rules.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            if (TextInputHandler *input = existingInput())
                input->handleWindowActivated();
        }
        return QtEditor::event(event);
    }
    /// Through the classic input handling.
    void keyPressEvent(QKeyEvent *event) override { this->input().handleKeyPress(event); }
    /// Raises KeyUp, then the Qt editor's own handling.
    void keyReleaseEvent(QKeyEvent *event) override
    {
        this->input().handleKeyRelease(event);
        QtEditor::keyReleaseEvent(event);
    }
    /// Commits go through key press.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        this->input().handleInputMethod(event);
    }
    /// Raises MouseDown, then the Qt editor's own handling.
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        this->input().handleMousePress(*event, boxPosition(*event));
        if (alive)
            QtEditor::mousePressEvent(event);
    }
    /// Raises MouseMove, then the Qt editor's own handling.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        this->input().handleMouseMove(*event, boxPosition(*event));
        if (alive)
            QtEditor::mouseMoveEvent(event);
    }
    /// The Qt editor's own handling, then MouseUp and Click.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QtEditor::mouseReleaseEvent(event);
        raiseMouseRelease(*event);
    }
    /// MouseUp and Click for a release the editor has handled.
    void raiseMouseRelease(const QMouseEvent &event)
    {
        this->input().handleMouseRelease(event, boxPosition(event), releasedOverText(event));
    }
    /// The Qt editor's own handling, then DblClick.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        QtEditor::mouseDoubleClickEvent(event);
        if (alive)
            this->input().handleDoubleClick(*event);
    }
    /// The Qt editor's own handling, then got focus.
    void focusInEvent(QFocusEvent *event) override
    {
        QtEditor::focusInEvent(event);
        this->input().handleFocusIn(*event);
    }
    /// The Qt editor's own handling, then lost focus.
    void focusOutEvent(QFocusEvent *event) override
    {
        QtEditor::focusOutEvent(event);
        this->input().handleFocusOut(*event);
    }
    /// Shows the Spanish edit menu.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        this->input().popupEditMenu(event->globalPos());
    }

private:
    qint32 m_maximumLength = 0;
};

} // namespace TextKit
