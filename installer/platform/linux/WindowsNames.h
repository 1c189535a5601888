#pragma once

// File names as Windows sees them: which names a Windows file can have, and
// the order a CD or NTFS folder lists its files in.

#include <QString>

namespace Installer::WindowsNames {

// False for a name holding a character Windows keeps out of file names
// (\ / : * ? " < > | and the control characters 1 to 31), or for an empty
// name: no Windows program can see such a file by that name.
bool isPossible(const QString &name);

// The order of a CD-ROM (ISO 9660, Joliet) or NTFS folder: each UTF-16 unit
// upper-cased on its own (simple mapping, as NTFS's upcase table does, so
// "ß" stays one character), then compared unit by unit. Names equal but for
// case, which only a Linux folder can hold, follow their own units.
bool listsBefore(const QString &a, const QString &b);

} // namespace Installer::WindowsNames
