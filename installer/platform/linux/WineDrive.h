#pragma once

#include "FileSystem.h"

namespace Installer {

// A drive of a Wine prefix: a letter standing for a Unix folder.
class WineDrive : public Drive
{
public:
    WineDrive(QChar letter, qint32 type, const QString &target);

    qint32 DriveType() const override { return m_type; }
    // Asked of the folder each time: a disc can go in after the listing.
    bool IsReady() const override;
    QString Path() const override;

private:
    QChar m_letter;
    qint32 m_type;
    QString m_target;
};

} // namespace Installer
