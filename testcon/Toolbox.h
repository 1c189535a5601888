#pragma once

// The toolbox: the installed controls, from their plugins' metadata, each
// with its toolbox picture and class name; its type library, version, help
// string and programmatic identifier in the tool tip.

#include "ControlRegistry.h"

#include <QListWidget>

namespace TestContainer {

class Toolbox : public QListWidget
{
    Q_OBJECT

public:
    explicit Toolbox(const QList<ControlKit::ControlInfo> &controls, QWidget *parent = nullptr);

    // The programmatic identifier of the chosen tool, empty when none.
    QString currentProgId() const;

Q_SIGNALS:
    void insertRequested(const QString &progId);
};

} // namespace TestContainer
