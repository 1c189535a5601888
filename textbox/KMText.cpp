#include "KMText.h"

namespace KMTextBox {

KMText::KMText(QWidget *parent) : TypedTextBox(Edition::Second, parent) {}

} // namespace KMTextBox
