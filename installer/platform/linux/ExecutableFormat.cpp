#include "ExecutableFormat.h"

#include <QIODevice>
#include <QtEndian>

namespace Installer {

namespace {

constexpr qint64 kDosHeaderSize = 64;
constexpr qint64 kNewHeaderOffsetAt = 0x3C;
constexpr quint16 kMachineI386 = 0x014C;
constexpr quint16 kMachineAmd64 = 0x8664;

} // namespace

ExecutableFormat executableFormat(QIODevice &file)
{
    if (!file.seek(0))
        return ExecutableFormat::NotMz;
    const QByteArray dosHeader = file.read(kDosHeaderSize);
    if (!dosHeader.startsWith("MZ"))
        return ExecutableFormat::NotMz;
    // A DOS program too short for the pointer to a newer header has none.
    if (dosHeader.size() < kDosHeaderSize)
        return ExecutableFormat::Dos;
    const quint32 newHeaderAt =
        qFromLittleEndian<quint32>(dosHeader.constData() + kNewHeaderOffsetAt);
    if (newHeaderAt < kDosHeaderSize || !file.seek(newHeaderAt))
        return ExecutableFormat::Dos;
    // "PE\0\0", then the machine the program was built for.
    const QByteArray newHeader = file.read(6);
    if (newHeader.startsWith(QByteArrayView("PE\0\0", 4)) && newHeader.size() == 6) {
        switch (qFromLittleEndian<quint16>(newHeader.constData() + 4)) {
        case kMachineI386:
            return ExecutableFormat::Windows32;
        case kMachineAmd64:
            return ExecutableFormat::Windows64;
        default:
            return ExecutableFormat::WindowsOther;
        }
    }
    if (newHeader.startsWith("NE"))
        return ExecutableFormat::Windows16;
    // LE and LX are DOS extenders and OS/2; whatever else is there, DOS
    // runs the program's DOS part.
    return ExecutableFormat::Dos;
}

} // namespace Installer
