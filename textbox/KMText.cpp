#include "KMText.h"

namespace KMTextBox {

KMText::KMText(QWidget *parent) : TypedTextBox(ZunelCore::Edition::Second, parent) {}

} // namespace KMTextBox
