#pragma once

// Part of libcontrolkit (namespace ControlKit).

// The plugin interface every control library ships beside itself. Its
// metadata (a JSON file given to Q_PLUGIN_METADATA) describes the control so
// that a host can list it without loading the plugin:
//   {"className", "progId", "typeLibrary", "version", "helpString",
//    "toolboxPicture": "<base64 PNG, 16 x 15>"}

#include "controlkit_export.h"

#include <QObject>
#include <QtPlugin>

class QWidget;

namespace ControlKit {

class Control;

/// The interface of a control plugin: makes new instances of its control.
class CONTROLKIT_EXPORT ControlPlugin
{
public:
    /// Destroys the plugin object (Qt's plugin loader owns it).
    virtual ~ControlPlugin() = default;

    /// A new control, owned by `parent`; the host calls initProperties or
    /// readProperties next.
    virtual Control *create(QWidget *parent) = 0;
};

/// A control plugin that makes `ControlClass` controls. A library's plugin
/// class adds only Q_OBJECT, its Q_PLUGIN_METADATA and
/// Q_INTERFACES(ControlKit::ControlPlugin).
template <class ControlClass>
class ControlPluginOf : public QObject, public ControlPlugin
{
public:
    /// A new `ControlClass`, owned by `parent`.
    Control *create(QWidget *parent) override { return new ControlClass(parent); }
};

} // namespace ControlKit

/// The Qt plugin interface identifier of control plugins.
#define ZunelControlPlugin_iid "org.zunel.ControlPlugin/1.0"
Q_DECLARE_INTERFACE(ControlKit::ControlPlugin, ZunelControlPlugin_iid)
