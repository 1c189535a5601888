/*
 * Opens an address through the desktop once it is both set and shown, in whichever order the two
 * calls come. Navigating while visible opens at once; otherwise the address waits for the window
 * to be shown. A flag keeps a repeated show from opening the same address twice.
 */
#include "DesktopWebBrowser.h"

#include "InstallerLog.h"
#include "PlatformError.h"

#include <QDesktopServices>
#include <QUrl>

namespace Installer {

namespace {

bool isDrivePath(const QString &address)
{
    // Accepts "D:", "D:\Web" and "D:/Web", but not "D:Web", which lacks the separator.
    const bool letter = address.size() >= 2 && address.at(1) == u':' &&
                        ((address.at(0) >= u'a' && address.at(0) <= u'z') ||
                         (address.at(0) >= u'A' && address.at(0) <= u'Z'));
    return letter && (address.size() == 2 || address.at(2) == u'\\' || address.at(2) == u'/');
}

} // namespace

DesktopWebBrowser::DesktopWebBrowser(const WinePrefix &prefix) : m_prefix(prefix) {}

void DesktopWebBrowser::Navigate2(const QString &address)
{
    m_address = address;
    m_opened = false;
    if (m_visible)
        open();
}

void DesktopWebBrowser::setVisible(bool visible)
{
    if (visible && !m_opened)
        open();
    // Set last, so a throw from open() leaves the previous visibility in place.
    m_visible = visible;
}

void DesktopWebBrowser::open()
{
    if (m_address.isEmpty())
        return;
    QUrl url;
    if (isDrivePath(m_address)) {
        if (const std::optional<QString> unixPath = m_prefix.toUnix(m_address))
            url = QUrl::fromLocalFile(*unixPath);
    }
    // Also takes drive paths that the prefix could not map.
    if (url.isEmpty())
        url = QUrl::fromUserInput(m_address);
    if (!QDesktopServices::openUrl(url)) {
        throw PlatformError(
            QStringLiteral("The desktop could not open %1 (%2)").arg(m_address, url.toString()));
    }
    qCDebug(lcInstaller) << "Opened" << url << "in the desktop's browser";
    m_opened = true;
}

} // namespace Installer
