#include "ControlAccessibility.h"

#include "Control.h"

#include <QAccessibleWidget>

namespace ControlKit::ControlAccessibility {

namespace {

// What Qt's own widget factory gives a plain QWidget, without the search.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    auto *control = qobject_cast<Control *>(object);
    return control ? new QAccessibleWidget(control, QAccessible::Client) : nullptr;
}

} // namespace

void install()
{
#if QT_CONFIG(accessibility)
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
#endif
}

} // namespace ControlKit::ControlAccessibility
