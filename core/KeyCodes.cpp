/*
 * Tells key presses that stand for control codes from those that type text, and strips control
 * characters from text that arrives without key presses. The functions keep no state and can be
 * called in any order.
 */
#include "KeyCodes.h"

#include <algorithm>

namespace ZunelCore::KeyCodes {

namespace {

bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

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
    // A surrogate half without its partner is judged by its own code; its category is not control,
    // so it counts as text.
    const char32_t first = pair ? QChar::surrogateToUcs4(text[0], text[1]) : text[0].unicode();
    return QChar::category(first) != QChar::Other_Control;
}

QString insertableText(const QString &text, bool multiLine)
{
    const auto refused = [multiLine](QChar c) {
        return isControlCharacter(c) && !(multiLine && (c == u'\r' || c == u'\n'));
    };
    // Nearly every text holds none: it is handed back without a copy.
    if (std::none_of(text.cbegin(), text.cend(), refused))
        return text;
    QString kept = text;
    kept.removeIf(refused);
    return kept;
}

} // namespace ZunelCore::KeyCodes
