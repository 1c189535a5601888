/*
 * Turns Qt key, input-method and mouse events into notifications on an Editor, then acts on what
 * the handlers left in the by-reference arguments. A key press raises key down first. It then goes
 * on as a control code, as plain text filtered character by character, or straight to the editor's
 * default handling. A handler may destroy the text box, so the key and commit paths hold a guarded
 * pointer and test it before touching the editor again. Double clicks and releases share one flag,
 * which keeps the release that ends a double click from raising a second click.
 */
#include "ClassicTextInput.h"

#include "AnsiCodePage.h"
#include "Twips.h"
#include "VirtualKeys.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace ControlKit {

namespace {

// Spanish texts of the standard edit menu, by the actions' object names.
const std::pair<const char *, const char16_t *> kMenuTexts[] = {
    {"edit-undo", u"&Deshacer"},
    {"edit-redo", u"&Rehacer"},
    {"edit-cut", u"Cor&tar"},
    {"edit-copy", u"&Copiar"},
    {"edit-paste", u"&Pegar"},
    {"edit-delete", u"&Eliminar"},
    {"select-all", u"Seleccionar &todo"},
    {"link-copy", u"Copiar &dirección del vínculo"},
};

// A character above U+FFFF becomes a surrogate pair, so the result can have size 2.
QString textOf(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

} // namespace

void ClassicTextInput::keyPress(QKeyEvent *event)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    qint16 keyCode = VirtualKeys::keyCode(*event);
    qint16 shift = VirtualKeys::shiftMask(event->modifiers());
    // A key with code 0 raises no key down but still goes through the key press steps below.
    if (keyCode != 0)
        m_editor.raiseKeyDown(keyCode, shift);
    if (!alive)
        return;

    // Control codes must be caught before the printable test below, which would hand them to the
    // editor without raising key press.
    if (const qint16 control = VirtualKeys::controlCode(*event)) {
        qint16 keyAscii = control;
        m_editor.raiseKeyPress(keyAscii);
        if (!alive)
            return;
        // An unchanged code lets the editor handle the original event; a changed one drops that
        // event and acts on the new code alone.
        if (keyAscii == control)
            m_editor.defaultKeyPress(event);
        else
            applyControlCode(keyAscii);
        event->accept();
        return;
    }

    const QString typed = event->text();
    if (typed.isEmpty() || !typed.front().isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        m_editor.defaultKeyPress(event); // editing and navigation keys
        return;
    }
    const QString accepted = passThroughKeyPress(typed);
    if (!alive)
        return;
    // Accepted even when nothing gets inserted, so that a refused character does not travel on to
    // the parent widget. The lock is tested only after key press, so a locked box still notifies.
    event->accept();
    if (accepted.isEmpty() || m_editor.isLocked())
        return;
    if (accepted == typed)
        m_editor.defaultKeyPress(event); // keeps overwrite mode and undo grouping
    else
        m_editor.insertTyped(accepted);
}

void ClassicTextInput::keyRelease(QKeyEvent *event)
{
    qint16 keyCode = VirtualKeys::keyCode(*event);
    qint16 shift = VirtualKeys::shiftMask(event->modifiers());
    // A held key repeats key down, but its auto-repeat releases are skipped, so the host gets a
    // single key up at the end.
    if (keyCode != 0 && !event->isAutoRepeat())
        m_editor.raiseKeyUp(keyCode, shift);
}

void ClassicTextInput::inputMethod(QInputMethodEvent *event)
{
    // Without a commit, as in a preedit update during composition, there are no characters to
    // filter.
    if (event->commitString().isEmpty()) {
        m_editor.defaultInputMethod(event);
        return;
    }
    const QPointer<QWidget> alive(m_editor.editorWidget());
    const QString accepted = passThroughKeyPress(event->commitString());
    if (!alive)
        return;
    // The filtered commit travels in a copy of the event. In a locked box the copy keeps the
    // preedit text but has neither a commit nor a replacement range.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    // Locked holds here too: Qt's editors would insert a commit into a read-only box.
    if (!m_editor.isLocked())
        filtered.setCommitString(m_editor.fitCommit(accepted, *event), event->replacementStart(),
                                 event->replacementLength());
    m_editor.defaultInputMethod(&filtered);
    event->setAccepted(filtered.isAccepted());
}

QString ClassicTextInput::passThroughKeyPress(const QString &typed)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    QString accepted;
    // Walking by code points raises one key press for a surrogate pair, not two. If the handler
    // turns 97 into 65, "a" is accepted as "A".
    for (const char32_t character : typed.toUcs4()) {
        if (!alive)
            break;
        const qint16 original = AnsiCodePage::typedCode(character);
        qint16 keyAscii = original;
        m_editor.raiseKeyPress(keyAscii);
        // Tested before the zero case and answered with the original character, so text the code
        // page cannot represent survives when the host leaves its code alone.
        if (keyAscii == original) {
            accepted += textOf(character);
        } else if (keyAscii != 0) {
            // A code the host chose; one outside the code page inserts nothing.
            const auto replacement = AnsiCodePage::character(keyAscii);
            if (replacement && *replacement >= 32)
                accepted += textOf(*replacement);
        }
    }
    return accepted;
}

void ClassicTextInput::applyControlCode(qint16 code)
{
    if (code == VirtualKeys::kBack) {
        if (!m_editor.isLocked())
            m_editor.eraseBackward();
        return;
    }
    // Codes 1 to 26 map to Ctrl+A to Ctrl+Z: 22 gives Key_A + 21, which is Ctrl+V. The made-up
    // event goes to the default handling, not back through keyPress, so it raises no second
    // notification.
    if (code >= 1 && code <= 26) {
        QKeyEvent shortcut(QEvent::KeyPress, Qt::Key_A + (code - 1), Qt::ControlModifier);
        m_editor.defaultKeyPress(&shortcut);
        return;
    }
    const auto replacement = AnsiCodePage::character(code);
    if (replacement && *replacement >= 32 && !m_editor.isLocked())
        m_editor.insertTyped(textOf(*replacement));
}

// The arguments are local copies, so values a handler writes into them are dropped after the call.
void ClassicTextInput::raiseMouse(MouseNotification notification, qint16 button,
                                  const QMouseEvent &event, QPointF position)
{
    qint16 shift = VirtualKeys::shiftMask(event.modifiers());
    float x = float(Twips::fromPixels(position.x()));
    float y = float(Twips::fromPixels(position.y()));
    (m_editor.*notification)(button, shift, x, y);
}

void ClassicTextInput::mouseDown(const QMouseEvent &event, QPointF position)
{
    raiseMouse(&Editor::raiseMouseDown, VirtualKeys::buttonMask(event.button()), event, position);
}

void ClassicTextInput::mouseMove(const QMouseEvent &event, QPointF position)
{
    // A move reports the buttons being held, since Qt gives it no single button; press and release
    // report the one that changed.
    raiseMouse(&Editor::raiseMouseMove, VirtualKeys::buttonMask(event.buttons()), event, position);
}

void ClassicTextInput::mouseUp(const QMouseEvent &event, QPointF position, bool inside)
{
    const QPointer<QWidget> alive(m_editor.editorWidget());
    raiseMouse(&Editor::raiseMouseUp, VirtualKeys::buttonMask(event.button()), event, position);
    // Reading the flag also clears it. A double click thus runs as press, release with click,
    // double click, release without click.
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (alive && event.button() == Qt::LeftButton && !endsDoubleClick && inside)
        m_editor.raiseClick();
}

void ClassicTextInput::doubleClick(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Set before the notification, whose handler may destroy the box.
    m_releaseEndsDoubleClick = true;
    m_editor.raiseDoubleClick();
}

void ClassicTextInput::translateStandardMenu(QMenu *menu)
{
    // Matching by object name works whatever language the labels are in; actions with other names
    // keep their text.
    for (QAction *action : menu->actions()) {
        for (const auto &[name, text] : kMenuTexts) {
            if (action->objectName() == QLatin1StringView(name))
                action->setText(QString::fromUtf16(text));
        }
    }
}

} // namespace ControlKit
