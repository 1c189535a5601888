#pragma once

// The message box a window shows its messages through. A message runs a
// nested event loop, and the code that asked for it (often a callback of
// the window's own objects) resumes only once the user has closed it: the
// window asks isOpen() before anything would close it, so that nothing a
// waiting caller still uses is destroyed under the message.

#include "MessageBox.h"
#include "Platform.h"

namespace Installer {

class WindowMessageBox : public MessageBox
{
public:
    explicit WindowMessageBox(MessageBox &shown) : m_shown(shown) {}

    void show(const QString &text, const QString &caption) override;
    bool isOpen() const { return m_open > 0; }

    // `platform` with its messages shown through `messages`.
    static Platform platformShowingThrough(const Platform &platform, WindowMessageBox &messages);

private:
    MessageBox &m_shown;
    int m_open = 0; // messages may nest: one can open from another's event loop
};

} // namespace Installer
