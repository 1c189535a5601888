#include "KMText.h"

namespace KMTextBox {

KMText::KMText(QWidget *parent) : TypedTextBox(parent) {}

} // namespace KMTextBox
