#pragma once

// How assistive technology sees a control: as the widget it is, a client
// area whose text box is the focus. Qt finds a widget's accessible
// interface by looking up each class of its chain by name, which costs each
// control of a form a few microseconds when it is shown; a factory that
// knows the controls answers at once. It also answers for a text area's
// text box, which creates its editor only when asked for its children.

namespace ControlKit::ControlAccessibility {

/// Installs the factory once per process; later calls do nothing.
void install();

} // namespace ControlKit::ControlAccessibility
