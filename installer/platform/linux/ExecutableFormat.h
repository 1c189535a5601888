#pragma once

// What kind of program a file holds, read from its headers the way Wine
// tells them apart: a DOS header ("MZ") that may point to a newer header.

#include <QByteArrayView>

class QIODevice;

namespace Installer {

enum class ExecutableFormat
{
    NotMz,        // not a DOS-family program at all
    Dos,          // a plain DOS program, or one whose newer header is unknown
    Windows16,    // NE
    Windows32,    // PE for i386
    Windows64,    // PE32+ for x86-64
    WindowsOther, // PE for a machine Wine on a PC does not emulate (ARM, ...)
};

// Reads only the headers, at most two small reads.
ExecutableFormat executableFormat(QIODevice &file);

} // namespace Installer
