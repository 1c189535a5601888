#include "QVText.h"

namespace QVTextBox {

QVText::QVText(QWidget *parent) : TypedTextBox(Edition::First, parent) {}

} // namespace QVTextBox
