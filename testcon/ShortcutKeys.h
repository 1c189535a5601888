#pragma once

// Keeps the window's shortcut keys from the form's controls at run time, so
// that their key events are the keys typed into them. A shortcut's keys
// reach the focus widget on either side of it: its modifiers go down first
// (Ctrl of the Ctrl+R that leaves run time) and its keys come up after (Ctrl
// and R of the Ctrl+R that entered it). So a modifier pressed in a control
// waits until the next key shows whether a shortcut takes it, and the keys
// of a shortcut that ran are not released into a control.

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <vector>

class QKeyEvent;
class QKeySequence;

namespace TestContainer {

class ShortcutKeys
{
public:
    ShortcutKeys();
    ~ShortcutKeys();

    // Whether a key press or release on its way to `receiver` must not
    // arrive (yet); `toControl` when the receiver is part of a control at
    // run time. Every key event passes here, so that releases are seen
    // wherever they go.
    bool holdBack(QWidget *receiver, QKeyEvent *event, bool toControl);
    // A shortcut ran: the modifiers waiting were its, and its keys are the
    // window's until they come up.
    void shortcutRan(const QKeySequence &keys);
    // The waiting modifiers go to their widgets, in order: something other
    // than a key (a click, an input method) follows them.
    void deliverWaiting();
    // The waiting modifiers went elsewhere (another window took the focus)
    // or to no control (the form is back at design time).
    void forgetWaiting();

private:
    struct Waiting
    {
        QPointer<QWidget> receiver;
        std::unique_ptr<QKeyEvent> event;
    };

    std::vector<Waiting> m_waiting;
    QSet<int> m_shortcutKeys; // down since their shortcut ran
    bool m_delivering = false;
};

} // namespace TestContainer
