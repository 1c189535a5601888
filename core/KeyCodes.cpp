#include "KeyCodes.h"

#include <QList>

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
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
        key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(1 + (key - Qt::Key_A));
    return 0;
}

bool typesText(const QString &text, Qt::KeyboardModifiers modifiers)
{
    const QList<uint> characters = text.toUcs4();
    return !characters.isEmpty() && QChar::category(characters.front()) != QChar::Other_Control &&
           !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace TypedText::KeyCodes
