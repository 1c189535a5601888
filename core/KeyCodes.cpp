/*
 * Sorts key presses for the key rules: controlCode gives the control character a key stands for,
 * and typesText tells whether a press enters a character.
 */
#include "KeyCodes.h"

namespace TypedText::KeyCodes {

qint16 controlCode(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    modifiers &= ~Qt::KeypadModifier;
    // Ctrl+A gives 1 and Ctrl+V 22; Ctrl+H gives 8, the same as Backspace. With Alt held as well,
    // the result is 0.
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
        key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(1 + (key - Qt::Key_A));
    return 0;
}

bool typesText(const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Only the first character counts; asked on every key, so nothing is copied.
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    // A surrogate pair is joined first, so that the category is that of the whole character.
    const char32_t first = pair ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
    return QChar::category(first) != QChar::Other_Control;
}

} // namespace TypedText::KeyCodes
