/*
 * Turns a connection to a notify signal into a watch on its property, and emits that signal when a
 * later reading differs from the stored one. connected() resolves the signal to a property and
 * stores a first reading; notifyChanges() rereads the watched properties and passes differing
 * values to emitNotify(). They share m_watched, which holds one entry per property index.
 */
#include "PropertyNotifier.h"

#include <QMetaMethod>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace ControlKit {

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // QVariant finds "12" equal to 12.0; a value of another type is a change.
    if (a.metaType() != b.metaType())
        return false;
    // Pixmaps have no equality of their own; the same image keeps its key.
    if (a.metaType() == QMetaType::fromType<QPixmap>())
        return a.value<QPixmap>().cacheKey() == b.value<QPixmap>().cacheKey();
    return a == b;
}

} // namespace

QMetaProperty PropertyNotifier::propertyNotifiedBy(const QMetaObject &meta,
                                                   const QMetaMethod &signal)
{
    if (!signal.isValid() || signal.methodType() != QMetaMethod::Signal)
        return {};
    const QByteArray name = signal.name();
    // The suffix is 7 characters long; a signal named just "Changed" leaves no property name.
    if (!name.endsWith("Changed") || name.size() == 7)
        return {};
    QByteArray propertyName = name.chopped(7);
    int index = meta.indexOfProperty(propertyName.constData());
    if (index < 0) {
        propertyName = propertyName.left(1).toUpper() + propertyName.mid(1);
        index = meta.indexOfProperty(propertyName.constData());
    }
    if (index < 0)
        return {};
    const QMetaProperty property = meta.property(index);
    // A matching name is not enough: the property must also declare this signal as its notify
    // signal.
    return property.notifySignal() == signal ? property : QMetaProperty();
}

void PropertyNotifier::connected(const QMetaMethod &signal)
{
    const QMetaProperty property = propertyNotifiedBy(*m_owner.metaObject(), signal);
    if (!property.isValid())
        return;
    const auto known = std::find_if(m_watched.begin(), m_watched.end(), [&](const Watched &w) {
        return w.property.propertyIndex() == property.propertyIndex();
    });
    // A further receiver leaves the stored value alone; reading it again would swallow a change
    // not yet announced.
    if (known == m_watched.end())
        m_watched.push_back({property, m_reader(property)});
}

void PropertyNotifier::notifyChanges(const IsConnected &isConnected)
{
    // Receivers that were destroyed leave without a disconnect notice.
    std::erase_if(m_watched,
                  [&](const Watched &w) { return !isConnected(w.property.notifySignal()); });
    // A receiver may delete the owner, so the loop tests this before touching m_watched again.
    const QPointer<QObject> alive(&m_owner);
    // A receiver may connect, disconnect or change other properties.
    for (std::size_t i = 0; alive && i < m_watched.size(); ++i) {
        // Copied, because a receiver may resize m_watched and leave a reference dangling.
        const QMetaProperty property = m_watched[i].property;
        std::optional<QVariant> now = m_reader(property);
        if (!now || (m_watched[i].last && sameValue(*m_watched[i].last, *now)))
            continue;
        // Stored before emitting, so a nested notifyChanges() finds the value equal and does not
        // emit it again.
        m_watched[i].last = now;
        emitNotify(property, *now);
    }
}

void PropertyNotifier::emitNotify(const QMetaProperty &property, QVariant value)
{
    const QMetaMethod signal = property.notifySignal();
    if (signal.parameterCount() == 0) {
        signal.invoke(&m_owner, Qt::DirectConnection);
        return;
    }
    const QMetaType type = signal.parameterMetaType(0);
    if (type == QMetaType::fromType<QVariant>()) {
        signal.invoke(&m_owner, Qt::DirectConnection, Q_ARG(QVariant, value));
        return;
    }
    // Converts this method's own copy; the stored value keeps the type the reader gave.
    if (value.metaType() != type && !value.convert(type))
        return;
    signal.invoke(&m_owner, Qt::DirectConnection, QGenericArgument(type.name(), value.constData()));
}

} // namespace ControlKit
