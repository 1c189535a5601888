/*
 * Turns a text box's key, input-method, mouse and focus events into notifications, and passes on
 * to the editor what the handlers leave of typed input. A notification goes to the owner by direct
 * call and then out as a signal, both working on the same by-reference arguments. Typed text and
 * commits run through passThroughKeyPress(), whose steps are then inserted or carried out. A
 * handler may destroy the text box, and this object with it, so code that goes on after a
 * notification first tests a QPointer to the editor's widget.
 */
#include "TextInputHandler_p.h"

#include "KeyCodes.h"

#include "AnsiCodePage.h"
#include "Twips.h"
#include "VirtualKeys.h"

#include <QAction>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace TextKit {

namespace {

// The edit menu as Qt's Spanish translation words it.
struct EditMenuEntry
{
    TextInputHandler::EditAction action;
    const char16_t *text;
    QKeySequence::StandardKey shortcut;
    bool changesText;
};

// The order here is the order on screen, and createEditMenu() puts its separators before Cut and
// Select All, so moving an entry also moves the groups.
const EditMenuEntry kEditMenu[] = {
    {TextInputHandler::EditAction::Undo, u"&Deshacer", QKeySequence::Undo, true},
    {TextInputHandler::EditAction::Redo, u"&Rehacer", QKeySequence::Redo, true},
    {TextInputHandler::EditAction::Cut, u"Cor&tar", QKeySequence::Cut, true},
    {TextInputHandler::EditAction::Copy, u"&Copiar", QKeySequence::Copy, false},
    {TextInputHandler::EditAction::Paste, u"&Pegar", QKeySequence::Paste, true},
    {TextInputHandler::EditAction::Delete, u"Borrar", QKeySequence::UnknownKey, true},
    {TextInputHandler::EditAction::SelectAll, u"Seleccionar todo", QKeySequence::SelectAll, false},
};

// QMenu shows what follows a tab in its shortcut column. The hint is therefore only text: it
// registers no shortcut that could compete with the editor's own key handling.
QString shortcutHint(QKeySequence::StandardKey key)
{
    if (key == QKeySequence::UnknownKey ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus() ||
        QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return {};
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

// Tells the owner, if any; false when it destroyed the text box, so that
// no signal is raised from a deleted object.
template <typename... Args>
bool ownerHeard(TextInputHandler::Owner *owner, TextInputHandler::Editor &editor,
                void (TextInputHandler::Owner::*notification)(Args...),
                std::type_identity_t<Args>... args)
{
    if (!owner)
        return true;
    // Taken before the call, since afterwards `editor` itself may be gone; only this local pointer
    // can still tell.
    const QPointer<QWidget> alive(editor.editorWidget());
    (owner->*notification)(args...);
    return !alive.isNull();
}

QString textOf(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// The character at `position` of `text` and the code units it takes; a lone
// surrogate reads as U+FFFD, as QString::toUcs4() reads it.
std::pair<char32_t, qsizetype> characterAt(const QString &text, qsizetype position)
{
    const QChar unit = text[position];
    if (!unit.isSurrogate())
        return {unit.unicode(), 1};
    // The bounds test comes before the look at the next unit, so a high surrogate at the end of
    // the text falls through to U+FFFD.
    if (unit.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[position + 1]), 2};
    return {QChar::ReplacementCharacter, 1};
}

} // namespace

bool TextInputHandler::typesText(const QKeyEvent &event)
{
    return ZunelCore::KeyCodes::typesText(event.text(), event.modifiers());
}

// The slots see the values as the owner left them, and the caller reads back the final ones. When
// the owner destroyed the box, the short circuit keeps Q_EMIT from touching this object.
void TextInputHandler::raiseKeyDown(qint16 &keyCode, qint16 &shift)
{
    if (ownerHeard(m_owner, m_editor, &Owner::onKeyDown, keyCode, shift))
        Q_EMIT keyDown(keyCode, shift);
}

void TextInputHandler::raiseKeyPress(qint16 &keyAscii)
{
    if (ownerHeard(m_owner, m_editor, &Owner::onKeyPress, keyAscii))
        Q_EMIT keyPress(keyAscii);
}

void TextInputHandler::raiseGotFocus()
{
    if (ownerHeard(m_owner, m_editor, &Owner::onGotFocus))
        Q_EMIT gotFocus();
}

void TextInputHandler::raiseLostFocus()
{
    if (ownerHeard(m_owner, m_editor, &Owner::onLostFocus))
        Q_EMIT lostFocus();
}

void TextInputHandler::reportTextChanged()
{
    if (ownerHeard(m_owner, m_editor, &Owner::onTextChanged))
        Q_EMIT textChanged();
}

void TextInputHandler::reportTextEdited(const QString &text)
{
    if (ownerHeard(m_owner, m_editor, &Owner::onTextEdited, text))
        Q_EMIT textEdited(text);
}

void TextInputHandler::reportPasting(QString &text)
{
    if (ownerHeard(m_owner, m_editor, &Owner::onPasting, text))
        Q_EMIT pasting(text);
}

void TextInputHandler::connectNotify(const QMetaMethod &signal)
{
    QObject::connectNotify(signal);
    // Reporting is switched on at a connection and not switched off here when the listener goes.
    if (signal == QMetaMethod::fromSignal(&TextInputHandler::textChanged))
        m_editor.reportTextChanges();
    else if (signal == QMetaMethod::fromSignal(&TextInputHandler::textEdited))
        m_editor.reportEdits();
}

QString TextInputHandler::fittingText(const QString &text, qsizetype keptLength,
                                      qint32 maximumLength)
{
    // Room is what the limit leaves beside the kept text, and never negative. With a maximum of 5
    // and 3 kept, room is 2: "abc" gives "ab", while "a", CR, LF gives just "a", since a cut at 2
    // would part CR from LF. Reading text[cut] is within bounds because the text is longer than
    // the room by then.
    const qsizetype room = qMax<qsizetype>(0, qsizetype(maximumLength) - keptLength);
    if (maximumLength <= 0 || text.size() <= room)
        return text;
    qsizetype cut = room;
    const bool splitsPair =
        cut > 0 && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate();
    const bool splitsLineBreak = cut > 0 && text[cut - 1] == u'\r' && text[cut] == u'\n';
    if (splitsPair || splitsLineBreak)
        --cut;
    return text.first(cut);
}

void TextInputHandler::handleKeyPress(QKeyEvent *event)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    // Kept apart from `keyCode`, which the handlers may change. Only a change to 0 counts later
    // on; another code put in its place does not alter which key is handled. Key press follows
    // even when key down set the code to 0.
    const qint16 pressed = ControlKit::VirtualKeys::keyCode(*event);
    qint16 keyCode = pressed;
    qint16 shift = ControlKit::VirtualKeys::shiftMask(event->modifiers());
    if (keyCode != 0)
        raiseKeyDown(keyCode, shift);
    if (!alive)
        return;
    // Key down took the key (Enter moving to the next field): the window
    // must not act on it as well.
    const bool taken = pressed != 0 && keyCode == 0;

    if (const qint16 control = ControlKit::VirtualKeys::controlCode(*event)) {
        qint16 keyAscii = control;
        raiseKeyPress(keyAscii);
        if (!alive)
            return;
        if (keyAscii == control) {
            // Keeps the box's own answer: a key it does not use goes on.
            m_editor.defaultKeyPress(event);
        } else {
            // The host replaced the key's own code, so the editor never sees this event. A code of
            // 0 leaves the event ignored, to go on to the parent, unless key down took the key.
            applyControlCode(keyAscii);
            event->setAccepted(keyAscii != 0);
        }
        if (taken)
            event->accept();
        return;
    }

    if (!typesText(*event)) {
        m_editor.defaultKeyPress(event); // editing and navigation keys
        if (taken)
            event->accept();
        return;
    }
    const QString typed = event->text();
    const TypedSteps steps = passThroughKeyPress(typed);
    if (!alive)
        return;
    // From here the key counts as used, even if key press refused all its characters or the box is
    // locked.
    event->accept();
    // One step equal to the typed text means key press changed nothing, so the original event can
    // go to the editor.
    if (steps.size() == 1 && steps.front().text == typed) {
        if (!m_editor.isLocked())
            m_editor.defaultKeyPress(event); // keeps overwrite mode and undo grouping
        return;
    }
    applySteps(steps);
}

void TextInputHandler::handleKeyRelease(QKeyEvent *event)
{
    qint16 keyCode = ControlKit::VirtualKeys::keyCode(*event);
    qint16 shift = ControlKit::VirtualKeys::shiftMask(event->modifiers());
    // A held key may send releases marked as auto-repeat; they are skipped, so holding a key gives
    // several key downs but one key up.
    if (keyCode != 0 && !event->isAutoRepeat() &&
        ownerHeard(m_owner, m_editor, &Owner::onKeyUp, keyCode, shift))
        Q_EMIT keyUp(keyCode, shift);
}

void TextInputHandler::handleInputMethod(QInputMethodEvent *event)
{
    // An event that only updates the composition inserts nothing yet, so it raises no key press.
    if (event->commitString().isEmpty()) {
        m_editor.defaultInputMethod(event);
        return;
    }
    const QPointer<QWidget> alive(m_editor.editorWidget());
    const TypedSteps steps = passThroughKeyPress(
        ZunelCore::KeyCodes::insertableText(event->commitString(), m_editor.takesLineBreaks()));
    if (!alive)
        return;
    // Without a control code between them, the texts are joined in one step, so front() is then
    // the whole commit. No steps at all means every character was refused, and the commit becomes
    // empty.
    const bool textOnly = std::none_of(steps.begin(), steps.end(),
                                       [](const TypedStep &step) { return step.control; });
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    // Locked holds here too: Qt's editors would insert a commit into a read-only box.
    if (!m_editor.isLocked()) {
        const QString commit = textOnly && !steps.isEmpty() ? steps.front().text : QString();
        // Set even when the commit is empty, so that the range the input method wants replaced is
        // still removed. With control codes among the steps, the text follows through applySteps()
        // once the composition has ended.
        filtered.setCommitString(m_editor.fitCommit(commit, *event), event->replacementStart(),
                                 event->replacementLength());
    }
    m_editor.defaultInputMethod(&filtered);
    // The editor answered the copy, so its answer is carried back to the event that Qt delivered.
    event->setAccepted(filtered.isAccepted());
    if (!textOnly && alive)
        applySteps(steps);
}

// Raises key press for each character and collects the outcome without touching the editor. If
// "abc" is typed and the host turns b into 8, the steps are "a", control 8, "c": the control code
// ends one text step and the next character opens another. Stops early when a handler destroys the
// box; the caller must then drop the result.
TextInputHandler::TypedSteps TextInputHandler::passThroughKeyPress(const QString &typed)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    TypedSteps steps;
    const auto addText = [&steps](char32_t character) {
        if (steps.isEmpty() || steps.back().control != 0)
            steps.append(TypedStep{});
        steps.back().text += textOf(character);
    };
    // The leading characters key press left as they were typed stay in
    // `typed` until one changes: the usual key then copies no text.
    qsizetype leading = 0;
    bool changed = false;
    // Holds references to the locals above, so typedBefore(), called from inside a handler, sees
    // the progress up to the current character.
    const Typing typing{typed, leading, changed, steps};
    // Not restored once a handler destroyed the text box, and this with it.
    const Typing *const outer = std::exchange(m_typing, &typing);
    for (qsizetype position = 0; alive && position < typed.size();) {
        const auto [character, units] = characterAt(typed, position);
        // A lone surrogate is not whole: it counts as a change even when its code comes back
        // untouched, so that U+FFFD is inserted and not the broken unit.
        const bool whole = units == 2 || !typed[position].isSurrogate();
        position += units;
        const qint16 original = ZunelCore::AnsiCodePage::typedCode(character);
        qint16 keyAscii = original;
        raiseKeyPress(keyAscii);
        if (!changed) {
            if (keyAscii == original && whole) {
                leading = position;
                continue;
            }
            changed = true;
            if (leading > 0)
                steps.append(TypedStep{typed.first(leading)});
        }
        if (keyAscii == original) {
            // Adds the character itself rather than one rebuilt from its code, so a character that
            // the code page cannot express survives.
            addText(character);
        } else if (keyAscii > 0 && keyAscii < 32) {
            steps.append(TypedStep{QString(), keyAscii});
        } else if (keyAscii != 0) {
            // A code the host chose; one outside the code page inserts nothing.
            if (const auto replacement = ZunelCore::AnsiCodePage::character(keyAscii))
                addText(*replacement);
        }
    }
    if (alive)
        m_typing = outer;
    // Nothing changed: the step shares the typed string, which is also what handleKeyPress()
    // compares against.
    if (!changed && leading > 0)
        steps.append(TypedStep{leading == typed.size() ? typed : typed.first(leading)});
    return steps;
}

QString TextInputHandler::typedBefore() const
{
    if (!m_typing)
        return {};
    // Until a change, `steps` is still empty and the earlier characters are found only in `typed`.
    // At the second character of "ab", `leading` is 1 and the result is "a".
    if (!m_typing->changed)
        return m_typing->typed.first(m_typing->leading);
    QString before;
    for (const TypedStep &step : m_typing->steps)
        before += step.text;
    return before;
}

void TextInputHandler::applySteps(const TypedSteps &steps)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    for (const TypedStep &step : steps) {
        // Tested before every step, as inserting or erasing can raise a text change whose handler
        // destroys the box. The lock is read anew each time for a similar reason: a handler may
        // have set it.
        if (!alive)
            return;
        if (step.control != 0)
            applyControlCode(step.control);
        else if (!m_editor.isLocked())
            m_editor.insertTyped(step.text);
    }
}

void TextInputHandler::applyControlCode(qint16 code)
{
    // Must come before the range below, where 8 would otherwise turn into Ctrl+H.
    if (code == ControlKit::VirtualKeys::kBack) {
        if (!m_editor.isLocked())
            m_editor.eraseBackward();
        return;
    }
    if (code >= 1 && code <= 26) {
        // Codes 1 to 26 stand for Ctrl+A to Ctrl+Z: 3 gives Key_A + 2, which is Ctrl+C. The lock
        // is not tested here, since copying is allowed in a locked box; the editor decides.
        QKeyEvent shortcut(QEvent::KeyPress, Qt::Key_A + (code - 1), Qt::ControlModifier);
        m_editor.defaultKeyPress(&shortcut);
        return;
    }
    const auto replacement = ZunelCore::AnsiCodePage::character(code);
    // Reached when the host puts a printable code in place of a control key's: 65 inserts "A".
    // Characters below 32 insert nothing.
    if (replacement && *replacement >= 32 && !m_editor.isLocked())
        m_editor.insertTyped(textOf(*replacement));
}

void TextInputHandler::raiseMouse(MouseHeard heard, MouseSignal signal, qint16 button,
                                  const QMouseEvent &event, QPointF position)
{
    // Local copies: the owner's changes reach the slots, but nothing is carried back to the mouse
    // event.
    qint16 shift = ControlKit::VirtualKeys::shiftMask(event.modifiers());
    float x = float(ControlKit::Twips::fromPixels(position.x()));
    float y = float(ControlKit::Twips::fromPixels(position.y()));
    if (ownerHeard(m_owner, m_editor, heard, button, shift, x, y))
        Q_EMIT(this->*signal)(button, shift, x, y);
}

void TextInputHandler::handleMousePress(const QMouseEvent &event, QPointF position)
{
    raiseMouse(&Owner::onMouseDown, &TextInputHandler::mouseDown,
               ControlKit::VirtualKeys::buttonMask(event.button()), event, position);
}

void TextInputHandler::handleMouseMove(const QMouseEvent &event, QPointF position)
{
    // A move has no button of its own, so the mask is built from all the buttons held, not from
    // button() as for press and release.
    raiseMouse(&Owner::onMouseMove, &TextInputHandler::mouseMove,
               ControlKit::VirtualKeys::buttonMask(event.buttons()), event, position);
}

void TextInputHandler::handleMouseRelease(const QMouseEvent &event, QPointF position, bool inside)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    raiseMouse(&Owner::onMouseUp, &TextInputHandler::mouseUp,
               ControlKit::VirtualKeys::buttonMask(event.button()), event, position);
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    // `inside` drops a press that was dragged off the box before its release.
    if (alive && event.button() == Qt::LeftButton && !endsDoubleClick && inside &&
        ownerHeard(m_owner, m_editor, &Owner::onClick))
        Q_EMIT click();
}

void TextInputHandler::handleDoubleClick(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Set before the notification, whose handler may destroy this object. A double click thus
    // gives click, double click, and no second click at the last release.
    m_releaseEndsDoubleClick = true;
    if (ownerHeard(m_owner, m_editor, &Owner::onDoubleClick))
        Q_EMIT doubleClick();
}

void TextInputHandler::handleFocusIn(const QFocusEvent &event)
{
    // A return with the window counts as coming back only if the focus left that way; otherwise
    // the box gains it for the first time and got focus is raised.
    const bool comesBack = event.reason() == Qt::PopupFocusReason ||
                           (event.reason() == Qt::ActiveWindowFocusReason && m_focusLeftWithWindow);
    m_focusLeftWithWindow = false;
    if (!comesBack)
        raiseGotFocus();
}

void TextInputHandler::handleFocusOut(const QFocusEvent &event)
{
    // Nothing is raised yet, because the focus may return with the window. The flag leaves the
    // decision to handleFocusIn() or handleWindowActivated().
    if (event.reason() == Qt::ActiveWindowFocusReason)
        m_focusLeftWithWindow = true;
    else if (event.reason() != Qt::PopupFocusReason)
        raiseLostFocus();
}

void TextInputHandler::handleWindowActivated()
{
    QWidget *box = m_editor.editorWidget();
    // The window's focus widget now being another one shows that the box will not get its focus
    // back, so the lost focus held over is raised now.
    if (m_focusLeftWithWindow && box->window()->focusWidget() != box) {
        m_focusLeftWithWindow = false;
        raiseLostFocus();
    }
}

QMenu *TextInputHandler::createEditMenu()
{
    auto *menu = new QMenu(m_editor.editorWidget());
    for (const EditMenuEntry &entry : kEditMenu) {
        if (entry.changesText && m_editor.isLocked())
            continue;
        // A locked box keeps only Copy and Select All, with one separator between them; the test
        // for an empty menu avoids one at the top.
        if (entry.action == EditAction::Cut || entry.action == EditAction::SelectAll)
            if (!menu->isEmpty())
                menu->addSeparator();
        QAction *action =
            menu->addAction(QString::fromUtf16(entry.text) + shortcutHint(entry.shortcut));
        // Availability is read once, here, so the menu should be built just before it is shown.
        action->setEnabled(m_editor.isEditActionAvailable(entry.action));
        QObject::connect(action, &QAction::triggered, menu,
                         [this, which = entry.action] { m_editor.runEditAction(which); });
    }
    return menu;
}

void TextInputHandler::popupEditMenu(QPoint globalPosition)
{
    QMenu *menu = createEditMenu();
    // popup() returns at once, so the menu has to outlive this call and delete itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

} // namespace TextKit
