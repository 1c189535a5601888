#pragma once

#include "ControlPlugin.h"
#include "QVTextArea.h"

namespace QVTextMultiline {

/// The control plugin of the QVTextArea library.
class QVTextAreaPlugin : public ControlKit::ControlPluginOf<QVTextArea>
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "QVTextArea.json")
    Q_INTERFACES(ControlKit::ControlPlugin)
};

} // namespace QVTextMultiline
