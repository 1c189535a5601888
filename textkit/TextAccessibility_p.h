#pragma once

// How assistive technology sees a text area's text box: a client area whose
// child is its editor, which the box creates only when asked for its
// children. Qt asks for every widget's interface when it is shown, so
// creating the editor any earlier would cost each text area of a form.

namespace TextKit::TextAccessibility {

/// Installs the factory once per process; later calls do nothing.
void install();

} // namespace TextKit::TextAccessibility
