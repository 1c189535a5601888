/*
 * Declares the browser factory that supplies desktop browsers sharing one Wine prefix setting.
 */
#pragma once

#include "WebBrowser.h"
#include "WinePrefix.h"

namespace Installer {

class DesktopWebBrowserFactory : public WebBrowserFactory
{
public:
    explicit DesktopWebBrowserFactory(const WinePrefix &prefix);

    std::unique_ptr<WebBrowser> create() override;

private:
    WinePrefix m_prefix;
};

} // namespace Installer
