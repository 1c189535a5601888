#pragma once

#include "ControlPlugin.h"

#include <QObject>

namespace QVTextMultiline {

// The control plugin of the QVTextArea library.
class QVTextAreaPlugin : public QObject, public ControlKit::ControlPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZunelControlPlugin_iid FILE "QVTextArea.json")
    Q_INTERFACES(ControlKit::ControlPlugin)

public:
    ControlKit::Control *create(QWidget *parent) override;
};

} // namespace QVTextMultiline
