#pragma once

// Program files as far as their headers go, for the tests that tell kinds
// of programs apart.

#include <QByteArray>

// "MZ", the pointer to the newer header at 0x3C, then that header
// ("PE\0\0" and the machine, or "NE") at `offset`.
inline QByteArray programImage(const QByteArray &newHeader, quint32 offset = 0x80)
{
    QByteArray image("MZ");
    image.resize(0x3C, '\0');
    for (int shift = 0; shift < 32; shift += 8)
        image.append(char((offset >> shift) & 0xFF));
    image.resize(0x80, '\0');
    return image + newHeader;
}
