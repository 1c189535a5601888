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
#include <memory>

namespace ControlKit {

class ControlSite;
class PropertyBag;
class PropertyNotifier;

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
    // Tells the container that a property changed, and emits the notify
    // signals of the properties that changed with it.
    void reportChange(const QString &name);
    // Emits the notify signals of the properties that changed since last time.
    void notifyPropertyChanges();

    // Set the control window's own enabled state and font without a report;
    // the text box follows both. QWidget::setEnabled and QWidget::setFont
    // called by a host reach the control too: changeEvent reports them.
    void applyOwnEnabled(bool enabled);
    void applyOwnFont(const QFont &font);

    // Notifies what changed when it goes out of scope, also when a property
    // bag read fails half way.
    class PropertyUpdate
    {
    public:
        explicit PropertyUpdate(Control &control) : m_control(control) {}
        ~PropertyUpdate() { m_control.notifyPropertyChanges(); }
        PropertyUpdate(const PropertyUpdate &) = delete;
        PropertyUpdate &operator=(const PropertyUpdate &) = delete;

    private:
        Control &m_control;
    };

    // An item delegate (QDataWidgetMapper's among them) commits an editor's
    // data when the editor loses the focus; the focus is the text box's, so
    // the control passes its text box's focus loss on to itself.
    void relayFocusOut();

    void changeEvent(QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;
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
    std::unique_ptr<PropertyNotifier> m_notifier; // once something is connected
    bool m_ownEnabled = true;
    bool m_applyingOwnState = false;
};

} // namespace ControlKit
