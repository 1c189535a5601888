#pragma once

// Part of libcontrolkit (namespace ControlKit).

// Opt-in for C++ hosts that prefer exceptions to checking what a control's
// members return: nothing in the controls throws by itself.

#include "ControlError.h"
#include "controlkit_export.h"

#include <stdexcept>

namespace ControlKit {

class Control;

/// An exception that carries a control's refusal, thrown only by throwIfRefused().
class CONTROLKIT_EXPORT ControlException : public std::runtime_error
{
public:
    /// An exception for `error`; what() gives its number and description.
    explicit ControlException(const ZunelCore::ControlError &error);

    /// The refusal this exception carries.
    const ZunelCore::ControlError &error() const { return m_error; }

private:
    ZunelCore::ControlError m_error;
};

/// Throws ControlException with `control`'s lastError() when `accepted` is false.
CONTROLKIT_EXPORT void throwIfRefused(bool accepted, const Control &control);

} // namespace ControlKit
