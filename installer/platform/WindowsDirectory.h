#pragma once

#include <QByteArray>

namespace Installer {

// The Windows directory query: writes the directory, in the ANSI code page
// and followed by a NUL, at the start of `buffer` (of `size` bytes) and
// leaves the rest of the buffer as it was. Returns the directory's length.
class WindowsDirectory
{
public:
    virtual ~WindowsDirectory() = default;
    virtual quint32 GetWindowsDirectoryA(QByteArray &buffer, quint32 size) = 0;
};

} // namespace Installer
