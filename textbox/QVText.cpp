#include "QVText.h"

namespace QVTextBox {

QVText::QVText(QWidget *parent) : TypedTextBox(ZunelCore::Edition::First, parent) {}

} // namespace QVTextBox
