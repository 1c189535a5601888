#include "WineWindowsDirectory.h"

#include "InstallerLog.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace Installer {

WineWindowsDirectory::WineWindowsDirectory(const WinePrefix &prefix) : m_prefix(prefix) {}

quint32 WineWindowsDirectory::GetWindowsDirectoryA(QByteArray &buffer, quint32 size)
{
    if (!m_prefix.hasSystemDrive()) {
        const QString reason =
            QStringLiteral("No Wine prefix at %1 (it has no dosdevices/c:), so there is no Windows "
                           "directory; run winecfg to create it.")
                .arg(m_prefix.root());
        qCDebug(lcInstaller).noquote() << reason;
        // The log is silent by default; a user who starts the launcher from a
        // terminal still learns why it found no Windows directory, once, under
        // the program's name as command-line tools say it.
        if (!m_reasonPrinted) {
            m_reasonPrinted = true;
            std::fprintf(stderr, "%s: %s\n",
                         QCoreApplication::applicationName().toLocal8Bit().constData(),
                         reason.toLocal8Bit().constData());
            std::fflush(stderr);
        }
        return 0;
    }

    const QByteArray directory = m_prefix.windowsDirectory().toLatin1();
    const qsizetype room = qMin<qsizetype>(size, buffer.size());
    // Like Windows: too small a buffer gets the size it needs, NUL included.
    if (directory.size() >= room)
        return quint32(directory.size() + 1);
    std::memcpy(buffer.data(), directory.constData(), size_t(directory.size()));
    buffer[directory.size()] = '\0';
    return quint32(directory.size());
}

} // namespace Installer
