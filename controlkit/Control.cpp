#include "Control.h"

#include "ControlAccessibility.h"
#include "ControlSite.h"
#include "PropertyNotifier.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>

namespace ControlKit {

Control::Control(QWidget *parent) : QWidget(parent)
{
    ControlAccessibility::install();
}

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
    // A colour the window shows already needs no palette of its own, which
    // would cost every control of a form.
    if (!color || palette().color(backgroundRole()) == *color)
        return;
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), *color);
    setPalette(palette);
}

void Control::clearError()
{
    m_lastError = {};
}

std::optional<QVariant> Control::readQuietly(const QMetaProperty &property)
{
    // The notifier's own reads are no host's: a refusal there is not reported.
    const QScopedValueRollback quiet(m_readingQuietly, true);
    m_quietRefusal = false;
    QVariant value = property.read(this);
    if (m_quietRefusal)
        return std::nullopt;
    return value;
}

bool Control::refuse(const ControlError &error) const
{
    // Getters refuse too (393); the record is not part of the value.
    auto *self = const_cast<Control *>(this);
    if (m_readingQuietly) {
        self->m_quietRefusal = true;
        return false;
    }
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
    notifyPropertyChanges();
}

void Control::applyOwnEnabled(bool enabled)
{
    const QScopedValueRollback applying(m_applyingOwnState, true);
    QWidget::setEnabled(enabled);
    m_ownEnabled = isOwnWindowEnabled();
}

void Control::applyOwnFont(const QFont &font)
{
    const QScopedValueRollback applying(m_applyingOwnState, true);
    QWidget::setFont(font);
}

void Control::relayFocusOut()
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &focusOut);
}

void Control::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (m_applyingOwnState)
        return;
    // A host that called QWidget::setEnabled or QWidget::setFont on the
    // control: the same change as through Enabled and Font. An enabled state
    // that only follows a parent is no change of Enabled.
    if (event->type() == QEvent::EnabledChange && m_ownEnabled != isOwnWindowEnabled()) {
        m_ownEnabled = isOwnWindowEnabled();
        reportChange(QStringLiteral("Enabled"));
    } else if (event->type() == QEvent::FontChange) {
        reportChange(QStringLiteral("Font"));
    }
}

void Control::connectNotify(const QMetaMethod &signal)
{
    QWidget::connectNotify(signal);
    // Qt's own connections (destroyed, for one) need no notifier.
    if (!PropertyNotifier::propertyNotifiedBy(*metaObject(), signal).isValid())
        return;
    if (!m_notifier)
        m_notifier = std::make_unique<PropertyNotifier>(
            *this, [this](const QMetaProperty &property) { return readQuietly(property); });
    m_notifier->connected(signal);
}

void Control::notifyPropertyChanges()
{
    if (m_notifier)
        m_notifier->notifyChanges(
            [this](const QMetaMethod &signal) { return isSignalConnected(signal); });
}

} // namespace ControlKit
