/*
 * Creates the KMText control for whoever loads the plugin.
 */
#include "KMTextPlugin.h"

#include "KMText.h"

namespace KMTextBox {

ControlKit::Control *KMTextPlugin::create(QWidget *parent)
{
    return new KMText(parent);
}

} // namespace KMTextBox
