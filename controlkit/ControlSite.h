#pragma once

// What a container offers the controls it holds: ambient properties and the
// property-changed report.

#include "OleColor.h"

#include <QFont>
#include <QString>

namespace ControlKit {

class ControlSite
{
public:
    virtual ~ControlSite() = default;

    virtual QFont ambientFont() const = 0;
    virtual OleColor ambientBackColor() const = 0;
    // False at design time, true at run time.
    virtual bool ambientUserMode() const = 0;
    // A control property changed; the container marks its form as modified.
    virtual void propertyChanged(const QString &name) = 0;
};

} // namespace ControlKit
