/*
 * Fixes the shared text box to the first edition's rules.
 */
#include "QVText.h"

namespace QVTextBox {

QVText::QVText(QWidget *parent) : TypedTextBox(TypedText::Edition::First, parent) {}

} // namespace QVTextBox
