#pragma once

// Emits a control's property notify signals (`<name>Changed`) when the
// property's value has changed, and only then, so that two controls bound
// both ways never loop. Only properties with a connected notify signal are
// watched: a control nobody listens to pays nothing. The control calls
// notifyChanges() wherever its properties may have changed (after a setter,
// a property-bag read or a change of its text); the notifier compares each
// watched property with the value it last saw.
//
// A property whose getter fails (a design-time-only property read at run
// time) is not notified while it cannot be read.

#include "controlkit_export.h"

#include <QMetaProperty>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace ControlKit {

/// Emits a control's `<name>Changed` signals when, and only when, the property's value changed.
class CONTROLKIT_EXPORT PropertyNotifier
{
public:
    /// Reads a property for comparison; nothing for a read the owner refuses.
    using Reader = std::function<std::optional<QVariant>(const QMetaProperty &)>;

    /// A notifier of `owner`'s properties, read through `reader`; it watches nothing yet.
    PropertyNotifier(QObject &owner, Reader reader) : m_owner(owner), m_reader(std::move(reader)) {}

    /// A receiver was connected to `signal`; starts watching its property.
    void connected(const QMetaMethod &signal);

    /// The owner's QObject::isSignalConnected: a property stops being watched
    /// when its notify signal has no receiver left.
    using IsConnected = std::function<bool(const QMetaMethod &)>;
    /// Emits the notify signal of each watched property whose value differs
    /// from the one last seen.
    void notifyChanges(const IsConnected &isConnected);

    /// The property of `meta` that `signal` notifies, named after it
    /// ("FontChanged" notifies "Font", Qt's "textChanged" notifies "Text");
    /// invalid for any other signal.
    static QMetaProperty propertyNotifiedBy(const QMetaObject &meta, const QMetaMethod &signal);

private:
    struct Watched
    {
        QMetaProperty property;
        std::optional<QVariant> last;
    };

    void emitNotify(const QMetaProperty &property, QVariant value);

    QObject &m_owner;
    Reader m_reader;
    std::vector<Watched> m_watched;
};

} // namespace ControlKit
