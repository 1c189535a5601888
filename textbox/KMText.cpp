/*
 * Binds the shared text box to the second edition's rules.
 */
#include "KMText.h"

namespace KMTextBox {

KMText::KMText(QWidget *parent) : TypedTextBox(TypedText::Edition::Second, parent) {}

} // namespace KMTextBox
