#pragma once

#include <QString>

namespace Installer {

// A message with an OK button only; returns when the user has closed it.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &text, const QString &caption) = 0;
};

} // namespace Installer
