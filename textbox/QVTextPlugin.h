#pragma once

#include "ControlPlugin.h"
#include "QVText.h"

namespace QVTextBox {

/// The control plugin of the QVTextBox library.
class QVTextPlugin : public ControlKit::ControlPluginOf<QVText>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "QVTextBox.json")
    Q_INTERFACES(ControlKit::ControlPlugin)
};

} // namespace QVTextBox
