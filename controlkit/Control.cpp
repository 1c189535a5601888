#include "Control.h"

#include "ControlSite.h"

#include <QApplication>

namespace ControlKit {

Control::Control(QWidget *parent) : QWidget(parent) {}

Control::~Control() = default;

void Control::setSite(ControlSite *site)
{
    m_site = site;
}

bool Control::userMode() const
{
    return m_site ? m_site->ambientUserMode() : m_shown;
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

void Control::ambientChanged(const QString &name)
{
    if (name == QStringLiteral("BackColor"))
        followAmbientBackColor();
}

bool Control::isOwnWindowEnabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

void Control::followAmbientBackColor()
{
    const auto color = toQColor(ambientBackColor(), QApplication::palette(this));
    if (!color)
        return;
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), *color);
    setPalette(palette);
}

void Control::clearError()
{
    m_lastError = {};
}

bool Control::refuse(const ControlError &error) const
{
    // Getters refuse too (393); the record is not part of the value.
    auto *self = const_cast<Control *>(this);
    self->m_lastError = error;
    Q_EMIT self->errorOccurred(error);
    return false;
}

bool Control::passes(const ControlError &check) const
{
    return check.isNull() || refuse(check);
}

void Control::showEvent(QShowEvent *event)
{
    m_shown = true;
    QWidget::showEvent(event);
}

void Control::reportChange(const QString &name)
{
    if (m_site)
        m_site->propertyChanged(name);
}

} // namespace ControlKit
