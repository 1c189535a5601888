#include "Control.h"

#include "ControlSite.h"

namespace ControlKit {

Control::Control(QWidget *parent) : QWidget(parent) {}

Control::~Control() = default;

void Control::setSite(ControlSite *site)
{
    m_site = site;
}

bool Control::userMode() const
{
    return m_site ? m_site->ambientUserMode() : true;
}

QFont Control::ambientFont() const
{
    if (m_site)
        return m_site->ambientFont();
    return parentWidget() ? parentWidget()->font() : QFont();
}

OleColor Control::ambientBackColor() const
{
    if (m_site)
        return m_site->ambientBackColor();
    const QWidget *host = parentWidget();
    return host ? fromQColor(host->palette().color(host->backgroundRole()))
                : kSystemWindowBackground;
}

void Control::reportChange(const QString &name)
{
    if (m_site)
        m_site->propertyChanged(name);
}

} // namespace ControlKit
