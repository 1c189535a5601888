#pragma once

// How assistive technology sees a control: as the widget it is, a client
// area whose text box is the focus. Qt finds a widget's accessible
// interface by looking up each class of its chain by name, which costs each
// control of a form a few microseconds when it is shown; a factory that
// knows the controls answers at once.

#include "controlkit_export.h"

#include <QAccessible>

namespace ControlKit::ControlAccessibility {

/// Installs the controls' factory once per process; later calls do nothing.
void install();

/// Installs `factory` beside Qt's own, once per process: a factory already
/// installed is not added again. For the libraries whose widgets need an
/// interface of their own.
CONTROLKIT_EXPORT void installOnce(QAccessible::InterfaceFactory factory);

} // namespace ControlKit::ControlAccessibility
