/*
 * Turns a refusal's number into the Spanish text a host can show, with the member added when one
 * is known.
 */
#include "ControlError.h"

namespace ZunelCore {

ControlError::ControlError(Number number, const QString &member)
    : m_number(number), m_member(member)
{}

QString ControlError::description() const
{
    // Checked first because a null error may still carry a member: None with "Text" would
    // otherwise read " (Text)".
    if (isNull())
        return {};
    if (m_member.isEmpty())
        return standardText(m_number);
    return standardText(m_number) + QStringLiteral(" (") + m_member + u')';
}

QString ControlError::standardText(Number number)
{
    switch (number) {
    case None:
        return {};
    case Overflow:
        return QStringLiteral("Desbordamiento");
    case TypeMismatch:
        return QStringLiteral("No coinciden los tipos");
    case InvalidPropertyValue:
        return QStringLiteral("El valor de la propiedad no es válido");
    case CannotSetAtRunTime:
        return QStringLiteral("No se puede establecer la propiedad en tiempo de ejecución");
    case CannotReadAtRunTime:
        return QStringLiteral("No se puede leer la propiedad en tiempo de ejecución");
    }
    // Reached only by a number that is no enumerator, such as one cast from an int: 7 gives "7".
    return QString::number(int(number));
}

} // namespace ZunelCore
