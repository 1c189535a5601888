#pragma once

// The single-line text box every typed control wraps (Text1). Its input
// handling (input()) raises what the classic standard text box reports,
// with arguments by reference: key down and up (virtual key code, shift
// mask), key press (the character's ANSI code before it is inserted; 0
// inserts nothing), clicks, mouse down/move/up (button mask, shift mask, X
// and Y in twips), got and lost focus.
//
// Every typed character goes through key press: key events, dead keys and
// input-method commits alike; Backspace and control characters such as
// Ctrl+V (22) too, so a 0 suppresses them. Text set by code is not
// filtered; every paste (Ctrl+V, Shift+Insert, the edit menu, the middle
// button) is offered to the input's `pasting` first, which may change it or
// empty it to refuse it. Locked (read-only) holds for every way of typing.
// The maximum length limits what the user types, pastes or commits through
// an input method, in whole characters (TextInputHandler::fittingText); text set
// by code is never cut, nor is the current text when the limit is lowered.

#include "TextEditorAdaptor_p.h"
#include "textkit_export.h"

#include <QClipboard>
#include <QLineEdit>

#include <memory>

namespace TextKit {

/// The single-line constituent text box, a QLineEdit.
class TEXTKIT_EXPORT LineEditor : public TextEditorAdaptor<QLineEdit>
{
    Q_OBJECT

public:
    /// A text box named Text1, child of `parent`.
    explicit LineEditor(QWidget *parent = nullptr);

    /// The input handling, made when first needed.
    TextInputHandler &input() override;
    void setInputOwner(TextInputHandler::Owner *owner) override;
    QString text() const override { return QLineEdit::text(); }
    /// Sets the text, unfiltered and uncut.
    void setText(const QString &text) override;
    Qt::Alignment horizontalAlignment() const override;
    /// Aligns the text horizontally, centred vertically.
    void setHorizontalAlignment(Qt::Alignment alignment) override;
    /// QLineEdit's frame, or a flat border from `styleSheet`.
    void setBorder(bool nativeFrame, const QString &styleSheet) override;
    QWidget *pointerWidget() override { return this; }

    /// The character shown in place of each one typed, as set; empty shows the text.
    QString passwordCharacter() const { return m_passwordCharacter; }
    /// Shows `character` in place of each character typed; none shows the text.
    void setPasswordCharacter(const QString &character);

protected:
    /// The middle button pastes through the input's `pasting`.
    void mouseReleaseEvent(QMouseEvent *event) override;
    TextInputHandler *existingInput() override { return m_input.get(); }

private:
    // What fits of `text` in place of the selection, in whole characters;
    // QLineEdit is made to take it all.
    QString fitting(const QString &text);
    // QLineEdit cuts what goes beyond a limit of its own (32,767 by default).
    // Lifting it lays the text out again, which would cost every control of a
    // form: only a text that needs more lifts it.
    void allowLength(qsizetype length);
    // Pastes what the input's `pasting` leaves of the clipboard and what fits of it;
    // QLineEdit's own paste would cut a text set by code down to the limit.
    void pasteFrom(QClipboard::Mode mode);
    void applyStyleSheet();

    void insertTyped(const QString &text) override;
    void eraseBackward() override { backspace(); }
    bool takesLineBreaks() const override { return false; }
    void defaultKeyPress(QKeyEvent *event) override;
    QString fitCommit(const QString &commit, const QInputMethodEvent &) override
    {
        return fitting(commit);
    }
    bool isEditActionAvailable(TextInputHandler::EditAction action) const override;
    void pasteFromClipboard() override;
    void deleteSelection() override { del(); }
    void reportTextChanges() override;
    void reportEdits() override;

    // Made when the user first reaches for the box or somebody listens: a
    // QObject for each box of a form would cost every one.
    std::unique_ptr<TextInputHandler> m_input;
    TextInputHandler::Owner *m_inputOwner = nullptr;
    QString m_borderStyleSheet;
    QString m_passwordCharacter;
};

} // namespace TextKit
