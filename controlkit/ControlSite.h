#pragma once

// Part of libcontrolkit (namespace ControlKit).

// What a container offers the controls it holds: ambient properties and the
// property-changed report.

#include "controlkit_export.h"
#include "OleColor.h"

#include <QFont>
#include <QString>

namespace ControlKit {

/// What a container offers each control it holds: the ambient properties
/// and the report of property changes. It must outlive the control.
class CONTROLKIT_EXPORT ControlSite
{
public:
    /// Destroys the site; its controls must be gone or have another site.
    virtual ~ControlSite() = default;

    /// The form's font, which a new control takes as its own.
    virtual QFont ambientFont() const = 0;
    /// The form's background colour, which the control's own window follows.
    virtual OleColor ambientBackColor() const = 0;
    /// False at design time, true at run time.
    virtual bool ambientUserMode() const = 0;
    /// A control property changed; the container marks its form as modified.
    virtual void propertyChanged(const QString &name) = 0;
};

} // namespace ControlKit
