#pragma once

// Part of libcontrolkit (namespace ControlKit).

// Base of every control: the lifecycle a container drives (new instance,
// read and write properties, ambient change; resizing is Qt's resize event)
// and what the control asks of its container. A control without a site acts
// as at run time, with its parent widget's font and background as ambient
// values until it is first shown; before that it is being set up and
// accepts design-time-only members, as uic-generated code needs.
//
// Errors: a member that refuses a value returns false (a getter its default
// value), changes and reports nothing, keeps the refusal as lastError() and
// emits errorOccurred(). Nothing is thrown to the host.

#include "ControlError.h"
#include "controlkit_export.h"
#include "OleColor.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

namespace ControlKit {

class ControlSite;
class PropertyBag;

/// Base of every control: the lifecycle a container drives and the errors a host reads.
class CONTROLKIT_EXPORT Control : public QWidget
{
    Q_OBJECT

public:
    /// A control without a site, child of `parent`.
    explicit Control(QWidget *parent = nullptr);
    /// Destroys the control; its site is not told.
    ~Control() override;

    /// Sets the container's site; it must outlive the control or be reset first.
    void setSite(ControlSite *site);
    /// The container's site, or null.
    ControlSite *site() const;

    /// A new instance: sets the initial property values.
    virtual void initProperties() = 0;
    /// A loaded instance: applies stored values without the setters' run-time
    /// checks. False, with nothing changed, when the bag holds a value of
    /// the wrong type (13), too large (6) or one that would leave the
    /// control unusable (380).
    virtual bool readProperties(const PropertyBag &bag) = 0;
    /// Saves the properties that differ from their defaults into `bag`.
    virtual void writeProperties(PropertyBag &bag) const = 0;
    /// The container reports that one of its ambient properties changed.
    /// Only "BackColor" (compared with case) matters: the control's own
    /// window follows the ambient background; its text box does not.
    virtual void ambientChanged(const QString &name);

    /// True at run time: a site in user mode, or no site once first shown.
    bool userMode() const;
    /// The container's font, or the parent widget's without a site.
    QFont ambientFont() const;
    /// The container's background, or the parent widget's without a site.
    OleColor ambientBackColor() const;

    /// The control window's own enabled state, whatever its parents'.
    bool isOwnWindowEnabled() const;

    /// The last refusal, kept until the next one or clearError(); null when none.
    ZunelCore::ControlError lastError() const;
    /// Forgets the last refusal.
    void clearError();

Q_SIGNALS:
    /// A member refused a value or a read; `error` says which and why.
    void errorOccurred(const ZunelCore::ControlError &error);

protected:
    /// Tells the container that a property changed, and emits the notify
    /// signals of the properties that changed with it.
    void reportChange(const QString &name);
    /// Emits the notify signals of the properties that changed since last time.
    void notifyPropertyChanges();

    /// Sets the control window's own enabled state without a change report
    /// (Enabled's setter); the text box follows it.
    void applyOwnEnabled(bool enabled);
    /// Sets the control window's font without a change report (Font's
    /// setter); the text box follows it.
    void applyOwnFont(const QFont &font);

    /// Emits the notify signals of what changed when it goes out of scope,
    /// also when a property bag read fails half way.
    class PropertyUpdate
    {
    public:
        /// Watches the properties of `control` until the end of the scope.
        explicit PropertyUpdate(Control &control) : m_control(control) {}
        /// Emits the notify signals of the properties that changed.
        ~PropertyUpdate() { m_control.notifyPropertyChanges(); }
        PropertyUpdate(const PropertyUpdate &) = delete;
        PropertyUpdate &operator=(const PropertyUpdate &) = delete;

    private:
        Control &m_control;
    };

    /// Sends the control a focus-out event when its text box loses the focus:
    /// an item delegate (QDataWidgetMapper's) commits its editor's data on it.
    void relayFocusOut();

    /// Reports a host's QWidget::setEnabled or QWidget::setFont as a change
    /// of Enabled or Font, as their setters would.
    void changeEvent(QEvent *event) override;
    /// Starts watching the property whose notify signal was connected.
    void connectNotify(const QMetaMethod &signal) override;
    /// The control's own window takes the container's ambient background.
    void followAmbientBackColor();

    /// Records `error` as lastError(), emits errorOccurred() and returns false.
    bool refuse(const ZunelCore::ControlError &error) const;
    /// True for a null `check`; otherwise refuses it and returns false.
    bool passes(const ZunelCore::ControlError &check) const;

    /// Marks the control as running once shown without a site.
    void showEvent(QShowEvent *event) override;

private:
    // Private, so that the library can grow without changing the size of
    // the class hosts derive from.
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ControlKit
