#pragma once

#include "ControlPlugin.h"
#include "KMText.h"

namespace KMTextBox {

/// The control plugin of the KMTextBox library.
class KMTextPlugin : public ControlKit::ControlPluginOf<KMText>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "KMTextBox.json")
    Q_INTERFACES(ControlKit::ControlPlugin)
};

} // namespace KMTextBox
