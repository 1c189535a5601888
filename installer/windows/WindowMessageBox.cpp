/*
 * Counts the messages open through a wrapper around another message box, and builds a Platform
 * that shows its messages through that wrapper.
 */
#include "WindowMessageBox.h"

#include <QScopeGuard>

namespace Installer {

void WindowMessageBox::show(const QString &text, const QString &caption)
{
    ++m_open;
    // The guard lowers the count even if the wrapped box throws.
    const auto closed = qScopeGuard([this] { --m_open; });
    m_shown.show(text, caption);
}

Platform WindowMessageBox::platformShowingThrough(const Platform &platform,
                                                  WindowMessageBox &messages)
{
    return Platform{platform.windowsDirectory, platform.fileSystem, platform.processes,
                    platform.browsers,         messages,            platform.pause};
}

} // namespace Installer
