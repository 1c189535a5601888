/*
 * Builds a separate browser object per call, handing each the prefix that the factory keeps.
 */
#include "DesktopWebBrowserFactory.h"

#include "DesktopWebBrowser.h"

namespace Installer {

DesktopWebBrowserFactory::DesktopWebBrowserFactory(const WinePrefix &prefix) : m_prefix(prefix) {}

std::unique_ptr<WebBrowser> DesktopWebBrowserFactory::create()
{
    return std::make_unique<DesktopWebBrowser>(m_prefix);
}

} // namespace Installer
