#pragma once

// How assistive technology hears a text control: its field's name and
// description (AccessibleField) on the editor that takes the focus, and the
// control around it as a client area that says nothing of its own, so that
// a reader says nothing twice.

#include "TextEditor_p.h"

class QWidget;

namespace TextKit {
class TextControl;
}

namespace TextKit::TextControlAccessibility {

/// The text of the label that names `control` as Qt's own widgets find it:
/// a sibling whose buddy it is (or its text box); empty without one.
QString buddyLabelText(const QWidget &control);

/// Names and describes the field of `control` on its `editor`.
void announce(const QWidget &control, TextEditor &editor, const QString &msgName, bool required,
              bool acceptable);

/// Installs the text controls' interface once per process. Reaching into a
/// control (asking for its children) calls `reached` first: assistive
/// technology that came after the form was shown (a screen reader started
/// later), which Qt tells nobody of, walks down to fields that never had
/// the focus.
void install(void (*reached)(TextControl &control));

} // namespace TextKit::TextControlAccessibility
