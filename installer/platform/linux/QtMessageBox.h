#pragma once

#include "MessageBox.h"

namespace Installer {

// A modal Qt message box with an OK button, over the active window. It shows
// the text as given, with CR line breaks as line breaks, and is made wide
// enough that no Windows path in it ("D:\Programas\Cierre por Estacion") is
// broken across lines, as far as the screen allows.
class QtMessageBox : public MessageBox
{
public:
    void show(const QString &text, const QString &caption) override;
};

} // namespace Installer
