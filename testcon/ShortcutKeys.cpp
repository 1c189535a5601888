#include "ShortcutKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScopedValueRollback>

#include <algorithm>

namespace TestContainer {

namespace {

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutKeys::ShortcutKeys() = default;

ShortcutKeys::~ShortcutKeys() = default;

bool ShortcutKeys::holdBack(QWidget *receiver, QKeyEvent *event, bool toControl)
{
    if (m_delivering)
        return false;
    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;
    if (m_shortcutKeys.contains(key)) {
        if (!press || event->isAutoRepeat()) {
            if (!press && !event->isAutoRepeat())
                m_shortcutKeys.remove(key);
            if (toControl)
                event->accept(); // not on to the control's parents either
            return toControl;
        }
        // Pressed anew: its release went to another window.
        m_shortcutKeys.remove(key);
    }
    if (!toControl)
        return false;
    // A modifier's auto-repeat comes as release and press: both wait with it.
    const bool waits =
        press ? isModifier(key)
              : event->isAutoRepeat() &&
                    std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                                [key](const Waiting &w) { return w.event->key() == key; });
    if (waits) {
        m_waiting.push_back({receiver, std::unique_ptr<QKeyEvent>(event->clone())});
        event->accept();
        return true;
    }
    // Another key, or a modifier's own release: what waited was typed.
    deliverWaiting();
    return false;
}

void ShortcutKeys::shortcutRan(const QKeySequence &keys)
{
    for (const Waiting &w : m_waiting)
        m_shortcutKeys.insert(w.event->key());
    m_waiting.clear();
    if (keys.isEmpty())
        return;
    const QKeyCombination last = keys[keys.count() - 1];
    m_shortcutKeys.insert(last.key());
    const Qt::KeyboardModifiers modifiers = last.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        m_shortcutKeys.insert(Qt::Key_Shift);
    if (modifiers & Qt::ControlModifier)
        m_shortcutKeys.insert(Qt::Key_Control);
    if (modifiers & Qt::AltModifier)
        m_shortcutKeys.insert(Qt::Key_Alt);
    if (modifiers & Qt::MetaModifier)
        m_shortcutKeys.insert(Qt::Key_Meta);
}

void ShortcutKeys::deliverWaiting()
{
    // A handler of the key may run an event loop (a dialog), whose keys come
    // here again.
    const std::vector<Waiting> waiting = std::exchange(m_waiting, {});
    const QScopedValueRollback delivering(m_delivering, true);
    for (const Waiting &w : waiting) {
        if (w.receiver)
            QCoreApplication::sendEvent(w.receiver, w.event.get());
    }
}

void ShortcutKeys::forgetWaiting()
{
    m_waiting.clear();
}

} // namespace TestContainer
