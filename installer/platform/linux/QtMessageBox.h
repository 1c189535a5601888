#pragma once

#include "MessageBox.h"

namespace Installer {

// A modal Qt message box with an OK button, over the active window.
class QtMessageBox : public MessageBox
{
public:
    void show(const QString &text, const QString &caption) override;

    // The text as the box shows it: CR line breaks become line breaks, and
    // a Windows path ("D:\Programas\Cierre por Estacion") stays on one line.
    // A path runs from its drive letter to the end of the line, or to a
    // comma and a space; a full stop that ends the line is not part of it.
    static QString shownText(const QString &text);
};

} // namespace Installer
