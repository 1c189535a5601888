/*
 * Joins a refusal's number and its description into one displayable line.
 */
#include "RefusalText.h"

namespace TestContainer {

QString refusalText(const ZunelCore::ControlError &error)
{
    return QStringLiteral("Error %1: %2").arg(int(error.number())).arg(error.description());
}

} // namespace TestContainer
