/*
 * Tells whether a Linux file name could exist on Windows, and puts names in the order a Windows
 * folder lists them by comparing their capitals one UTF-16 unit at a time.
 */
#include "WindowsNames.h"

#include <algorithm>

namespace Installer::WindowsNames {

namespace {

char16_t upcased(char16_t unit)
{
    // Half of a surrogate pair has no capital of its own, so it is compared as it stands.
    if (QChar::isSurrogate(unit))
        return unit;
    const char32_t upper = QChar::toUpper(char32_t(unit));
    // A unit whose capital lies beyond the first plane keeps its place.
    return upper > 0xFFFF ? unit : char16_t(upper);
}

} // namespace

bool isPossible(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32)
            return false;
        switch (c.unicode()) {
        case u'\\':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

bool listsBefore(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = upcased(a.at(i).unicode());
        const char16_t right = upcased(b.at(i).unicode());
        if (left != right)
            return left < right;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Without this tie-break "A.EXE" and "a.exe" would count as equivalent, and std::sort could
    // leave them in either order.
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

} // namespace Installer::WindowsNames
