/*
 * Makes a text area that its parent, when given, owns.
 */
#include "QVTextAreaPlugin.h"

#include "QVTextArea.h"

namespace QVTextMultiline {

ControlKit::Control *QVTextAreaPlugin::create(QWidget *parent)
{
    return new QVTextArea(parent);
}

} // namespace QVTextMultiline
