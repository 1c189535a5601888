/*
 * Hands the host a new QVText under the given parent.
 */
#include "QVTextPlugin.h"

#include "QVText.h"

namespace QVTextBox {

ControlKit::Control *QVTextPlugin::create(QWidget *parent)
{
    return new QVText(parent);
}

} // namespace QVTextBox
