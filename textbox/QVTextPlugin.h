#pragma once

#include "ControlPlugin.h"

#include <QObject>

namespace QVTextBox {

// The control plugin of the QVTextBox library.
class QVTextPlugin : public QObject, public ControlKit::ControlPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "QVTextBox.json")
    Q_INTERFACES(ControlKit::ControlPlugin)

public:
    ControlKit::Control *create(QWidget *parent) override;
};

} // namespace QVTextBox
