#pragma once

// A port that cannot do what it was asked throws this, with a reason for
// the log.

#include <QString>

#include <stdexcept>

namespace Installer {

class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

} // namespace Installer
