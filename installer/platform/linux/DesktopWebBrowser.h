#pragma once

#include "WebBrowser.h"
#include "WinePrefix.h"

#include <QString>

namespace Installer {

// The user's own browser, reached through the desktop. The desktop places
// its windows itself, so Left and Top are kept but have no effect.
class DesktopWebBrowser : public WebBrowser
{
public:
    // Addresses on a drive ("D:\Web\index.htm") are opened from the folder
    // the prefix maps them to.
    explicit DesktopWebBrowser(const WinePrefix &prefix);

    void setLeft(int left) override { m_left = left; }
    void setTop(int top) override { m_top = top; }
    void Navigate2(const QString &address) override;
    // Showing opens the address; throws PlatformError when the desktop
    // cannot.
    void setVisible(bool visible) override;

private:
    void open();

    WinePrefix m_prefix;
    QString m_address;
    bool m_visible = false;
    bool m_opened = false;
    int m_left = 0;
    int m_top = 0;
};

} // namespace Installer
