/*
 * Gives Qt an accessibility factory that answers directly for Control objects, and keeps one
 * process-wide list so that no factory is registered twice.
 */
#include "ControlAccessibility.h"

#include "Control.h"

#include <QAccessibleWidget>

namespace ControlKit::ControlAccessibility {

namespace {

// What Qt's own widget factory gives a plain QWidget, without the search.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<Control *>(object))
        return new QAccessibleWidget(control, QAccessible::Client);
    // Null passes the object on to Qt's other factories.
    return nullptr;
}

} // namespace

void install()
{
    installOnce(interfaceFor);
}

void installOnce(QAccessible::InterfaceFactory factory)
{
#if QT_CONFIG(accessibility)
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed.append(factory);
    QAccessible::installFactory(factory);
#else
    // Builds of Qt without accessibility have nothing to register.
    Q_UNUSED(factory);
#endif
}

} // namespace ControlKit::ControlAccessibility
