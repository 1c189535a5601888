#pragma once

#include "ControlPlugin.h"

#include <QObject>

namespace KMTextBox {

// The control plugin of the KMTextBox library.
class KMTextPlugin : public QObject, public ControlKit::ControlPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "KMTextBox.json")
    Q_INTERFACES(ControlKit::ControlPlugin)

public:
    ControlKit::Control *create(QWidget *parent) override;
};

} // namespace KMTextBox
