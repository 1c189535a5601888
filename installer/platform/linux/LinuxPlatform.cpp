/*
 * Builds the Linux ports from one stored copy of the Wine prefix, which member order has
 * constructed before them.
 */
#include "LinuxPlatform.h"

namespace Installer {

LinuxPlatform::LinuxPlatform(const WinePrefix &prefix)
    : m_prefix(prefix), m_windowsDirectory(m_prefix), m_fileSystem(m_prefix), m_processes(m_prefix),
      m_browsers(m_prefix)
{}

Platform LinuxPlatform::platform()
{
    return Platform{m_windowsDirectory, m_fileSystem, m_processes, m_browsers, m_messages, m_pause};
}

} // namespace Installer
