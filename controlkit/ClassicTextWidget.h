#pragma once

// The part both constituent text boxes share, over the Qt editor each one
// wraps (QLineEdit or QPlainTextEdit): the editor's events go to the classic
// input handling, which raises the notifications, and the edit menu runs the
// editor's own actions.

#include "ClassicTextInput.h"
#include "ConstituentText.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ControlKit {

/// A Qt text editor that behaves as the classic standard text box.
template <class TextEditor>
class ClassicTextWidget : public TextEditor,
                          public ConstituentText,
                          protected ClassicTextInput::Editor
{
public:
    QWidget *widget() override { return this; }
    const QWidget *widget() const override { return this; }
    ClassicTextInput &input() override { return m_input; }
    qint32 maximumLength() const override { return m_maximumLength; }
    void setMaximumLength(qint32 length) override { m_maximumLength = qMax(0, length); }
    bool isLocked() const override { return this->isReadOnly(); }
    void setLocked(bool locked) override { this->setReadOnly(locked); }
    void selectWholeText() override { this->selectAll(); }

    /// The Spanish edit menu the box shows; owned by the caller.
    QMenu *createEditMenu() { return m_input.createEditMenu(); }

protected:
    /// An editor named Text1 that takes no drops.
    explicit ClassicTextWidget(QWidget *parent) : TextEditor(parent)
    {
        this->setObjectName(QStringLiteral("Text1"));
        this->setAcceptDrops(false);
    }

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
    void defaultInputMethod(QInputMethodEvent *event) override
    {
        TextEditor::inputMethodEvent(event);
    }

    void runEditAction(ClassicTextInput::EditAction action) override
    {
        using EditAction = ClassicTextInput::EditAction;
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

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            m_input.handleWindowActivated();
        return TextEditor::event(event);
    }
    void keyPressEvent(QKeyEvent *event) override { m_input.handleKeyPress(event); }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        m_input.handleKeyRelease(event);
        TextEditor::keyReleaseEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent *event) override { m_input.handleInputMethod(event); }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        m_input.handleMousePress(*event, boxPosition(*event));
        if (alive)
            TextEditor::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        m_input.handleMouseMove(*event, boxPosition(*event));
        if (alive)
            TextEditor::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        TextEditor::mouseReleaseEvent(event);
        raiseMouseRelease(*event);
    }
    /// MouseUp and Click for a release the editor has handled.
    void raiseMouseRelease(const QMouseEvent &event)
    {
        m_input.handleMouseRelease(event, boxPosition(event), releasedOverText(event));
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const QPointer<QWidget> alive(this);
        TextEditor::mouseDoubleClickEvent(event);
        if (alive)
            m_input.handleDoubleClick(*event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        TextEditor::focusInEvent(event);
        m_input.handleFocusIn(*event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        TextEditor::focusOutEvent(event);
        m_input.handleFocusOut(*event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        m_input.popupEditMenu(event->globalPos());
    }

    /// The input handling; it raises the notifications.
    ClassicTextInput m_input{*this};

private:
    qint32 m_maximumLength = 0;
};

} // namespace ControlKit
