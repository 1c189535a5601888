#pragma once

// What assistive technology hears of a text control's field, on the editor
// that takes the focus: its name and its description. Qt 6.4 carries no
// required or invalid-entry state to AT-SPI (its state set has neither), so
// both are spoken as part of the description, in the words screen readers
// use for those states in Spanish.

#include "textkit_export.h"

#include <QString>

namespace TextKit::AccessibleField {

/// Said of a field that must not be left empty.
TEXTKIT_EXPORT QString requiredText();
/// Said of a field whose input the control cannot take.
TEXTKIT_EXPORT QString notAcceptableText();

/// A label's text as it is spoken: without the mnemonic marks (an `&&`
/// stays as one `&`).
TEXTKIT_EXPORT QString withoutMnemonic(const QString &labelText);

/// The field's name: the control's own accessible name, else the text of the
/// label whose buddy it is (without its mnemonic), else its name for the
/// host's messages.
TEXTKIT_EXPORT QString name(const QString &ownName, const QString &buddyLabelText,
                            const QString &msgName);

/// The field's description: `ownDescription` (the control's own, else its
/// tool tip), followed by whether it is required and whether its input is
/// not acceptable.
TEXTKIT_EXPORT QString description(const QString &ownDescription, bool required, bool acceptable);

} // namespace TextKit::AccessibleField
