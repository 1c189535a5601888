#pragma once

// Base of every control: the lifecycle a container drives (new instance,
// read and write properties, ambient change; resizing is Qt's resize event)
// and what the control asks of its container. A control without a site acts
// as at run time, with its parent widget's font and background as ambient
// values.

#include "OleColor.h"

#include <QFont>
#include <QWidget>

#include <exception>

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
    // Only "BackColor" (compared with case) matters: the control's own
    // window follows the ambient background; its text box does not.
    virtual void ambientChanged(const QString &name);

    bool userMode() const;
    QFont ambientFont() const;
    OleColor ambientBackColor() const;

    // The control window's own enabled state, whatever its parents'.
    bool isOwnWindowEnabled() const;

protected:
    // Tells the container that a property changed.
    void reportChange(const QString &name);
    // The control's own window takes the container's ambient background.
    void followAmbientBackColor();

    // Runs one step of setting up a new instance; a step that fails is
    // passed over and the next one runs.
    template <typename Step>
    static void ignoringFailure(Step &&step)
    {
        try {
            step();
        } catch (const std::exception &) {
        }
    }

private:
    ControlSite *m_site = nullptr;
};

} // namespace ControlKit
