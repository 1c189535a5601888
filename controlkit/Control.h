#pragma once

// Base of every control: the lifecycle a container drives (new instance,
// read and write properties, ambient change; resizing is Qt's resize event)
// and what the control asks of its container. A control without a site acts
// as at run time, with its parent widget's font and background as ambient
// values.

#include "OleColor.h"

#include <QFont>
#include <QWidget>

namespace ControlKit {

class ControlSite;
class PropertyBag;

class Control : public QWidget
{
    Q_OBJECT

public:
    explicit Control(QWidget *parent = nullptr);
    ~Control() override;

    // The container's site; it must outlive the control or be reset first.
    void setSite(ControlSite *site);
    ControlSite *site() const { return m_site; }

    // A new instance: initial property values.
    virtual void initProperties() = 0;
    // A loaded instance: stored values, applied without the setters' checks.
    // Bag failures (ControlError) reach the caller.
    virtual void readProperties(const PropertyBag &bag) = 0;
    virtual void writeProperties(PropertyBag &bag) const = 0;
    // The container reports that one of its ambient properties changed.
    virtual void ambientChanged(const QString &name) = 0;

    bool userMode() const;
    QFont ambientFont() const;
    OleColor ambientBackColor() const;

protected:
    // Tells the container that a property changed.
    void reportChange(const QString &name);

private:
    ControlSite *m_site = nullptr;
};

} // namespace ControlKit
