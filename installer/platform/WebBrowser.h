#pragma once

#include <QString>

#include <memory>

namespace Installer {

// A new browser window, driven like the browser automation object: place
// it, open an address, show it. Releasing it leaves the window open.
class WebBrowser
{
public:
    virtual ~WebBrowser() = default;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void Navigate2(const QString &address) = 0;
    virtual void setVisible(bool visible) = 0;
};

class WebBrowserFactory
{
public:
    virtual ~WebBrowserFactory() = default;
    virtual std::unique_ptr<WebBrowser> create() = 0;
};

} // namespace Installer
