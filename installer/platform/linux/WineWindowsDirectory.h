#pragma once

#include "WindowsDirectory.h"
#include "WinePrefix.h"

namespace Installer {

// The Windows directory of the prefix, as its programs see it ("C:\windows").
class WineWindowsDirectory : public WindowsDirectory
{
public:
    explicit WineWindowsDirectory(const WinePrefix &prefix);

    // Without a prefix there is no Windows directory: says why in the log
    // and, once, on standard error; writes nothing and returns 0.
    quint32 GetWindowsDirectoryA(QByteArray &buffer, quint32 size) override;

private:
    WinePrefix m_prefix;
    bool m_reasonPrinted = false;
};

} // namespace Installer
