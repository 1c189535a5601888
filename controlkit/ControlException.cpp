#include "ControlException.h"

#include "Control.h"

namespace ControlKit {

ControlException::ControlException(const ZunelCore::ControlError &error)
    : std::runtime_error(
          QString(QString::number(int(error.number())) + u' ' + error.description()).toStdString()),
      m_error(error)
{}

void throwIfRefused(bool accepted, const Control &control)
{
    // Call before another refusal replaces lastError().
    if (!accepted)
        throw ControlException(control.lastError());
}

} // namespace ControlKit
