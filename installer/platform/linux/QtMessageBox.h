#pragma once

#include "MessageBox.h"

namespace Installer {

// A modal Qt message box with an OK button, over the active window.
class QtMessageBox : public MessageBox
{
public:
    void show(const QString &text, const QString &caption) override;
};

} // namespace Installer
