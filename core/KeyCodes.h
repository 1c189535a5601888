#pragma once

// The classic codes of the keys a user presses, from Qt's key numbers,
// modifiers and key texts: the same for the widgets and for Qt Quick, so
// QtCore only.

#include "zunelcore_export.h"

#include <QString>
#include <QtGlobal>

namespace ZunelCore::KeyCodes {

// The control code a key types as KeyAscii: 8 Backspace, 13 Enter, 27 Esc,
// 1 to 26 for Ctrl+A to Ctrl+Z (not with Alt: AltGr types text); 0 for none.
ZUNELCORE_EXPORT qint16 controlCode(int key, Qt::KeyboardModifiers modifiers);

// True when a key whose text is `text` types that text, rather than a
// control character or nothing; judged by whole characters, as a character
// beyond 16 bits arrives as two halves.
ZUNELCORE_EXPORT bool typesText(const QString &text, Qt::KeyboardModifiers modifiers);

// What of a pasted or committed `text` enters a text box: the text without
// its control characters (C0, DEL and C1), but for the line breaks (CR, LF)
// of a multi-line box. A control code is a key, which a commit or a clipboard
// cannot press: a TAB or an ESC among the characters would end up stored.
ZUNELCORE_EXPORT QString insertableText(const QString &text, bool multiLine);

} // namespace ZunelCore::KeyCodes
