#include "WineDrive.h"

#include <QDirIterator>

namespace Installer {

WineDrive::WineDrive(QChar letter, qint32 type, const QString &target)
    : m_letter(letter), m_type(type), m_target(target)
{}

bool WineDrive::IsReady() const
{
    // A missing, unreadable or empty folder is an empty drive: an empty
    // mount point is what a CD drive without a disc looks like.
    QDirIterator entries(m_target,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return entries.hasNext();
}

QString WineDrive::Path() const
{
    return QString(m_letter) + u':';
}

} // namespace Installer
