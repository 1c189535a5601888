#include "Control.h"

#include "ControlAccessibility.h"
#include "ControlSite.h"
#include "PropertyNotifier.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>

namespace ControlKit {

struct Control::Private
{
    explicit Private(Control &q) : q(q) {}

    // The notifier's own reads are no host's: a refusal there is not reported.
    std::optional<QVariant> readQuietly(const QMetaProperty &property)
    {
        const QScopedValueRollback quiet(readingQuietly, true);
        quietRefusal = false;
        QVariant value = property.read(&q);
        if (quietRefusal)
            return std::nullopt;
        return value;
    }

    Control &q;
    ControlSite *site = nullptr;
    // Once a member refused something: few controls of a form ever do.
    std::unique_ptr<ZunelCore::ControlError> lastError;
    std::unique_ptr<PropertyNotifier> notifier; // once something is connected
    bool shown = false;
    bool readingQuietly = false;
    bool quietRefusal = false;
    bool ownEnabled = true;
    bool applyingOwnState = false;
};

Control::Control(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>(*this))
{
    ControlAccessibility::install();
}

Control::~Control() = default;

void Control::setSite(ControlSite *site)
{
    d->site = site;
}

ControlSite *Control::site() const
{
    return d->site;
}

ZunelCore::ControlError Control::lastError() const
{
    return d->lastError ? *d->lastError : ZunelCore::ControlError();
}

bool Control::userMode() const
{
    return d->site ? d->site->ambientUserMode() : d->shown;
}

QFont Control::ambientFont() const
{
    if (d->site)
        return d->site->ambientFont();
    return parentWidget() ? parentWidget()->font() : QFont();
}

OleColor Control::ambientBackColor() const
{
    if (d->site)
        return d->site->ambientBackColor();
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
    d->lastError.reset();
}

bool Control::refuse(const ZunelCore::ControlError &error) const
{
    // Getters refuse too (393); the record is not part of the value.
    if (d->readingQuietly) {
        d->quietRefusal = true;
        return false;
    }
    d->lastError = std::make_unique<ZunelCore::ControlError>(error);
    Q_EMIT const_cast<Control *>(this)->errorOccurred(error);
    return false;
}

bool Control::passes(const ZunelCore::ControlError &check) const
{
    return check.isNull() || refuse(check);
}

void Control::showEvent(QShowEvent *event)
{
    d->shown = true;
    QWidget::showEvent(event);
}

void Control::reportChange(const QString &name)
{
    if (d->site)
        d->site->propertyChanged(name);
    notifyPropertyChanges();
}

void Control::applyOwnEnabled(bool enabled)
{
    const QScopedValueRollback applying(d->applyingOwnState, true);
    QWidget::setEnabled(enabled);
    d->ownEnabled = isOwnWindowEnabled();
}

void Control::applyOwnFont(const QFont &font)
{
    const QScopedValueRollback applying(d->applyingOwnState, true);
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
    if (d->applyingOwnState)
        return;
    // A host that called QWidget::setEnabled or QWidget::setFont on the
    // control: the same change as through Enabled and Font. An enabled state
    // that only follows a parent is no change of Enabled.
    if (event->type() == QEvent::EnabledChange && d->ownEnabled != isOwnWindowEnabled()) {
        d->ownEnabled = isOwnWindowEnabled();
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
    if (!d->notifier)
        d->notifier = std::make_unique<PropertyNotifier>(
            *this, [this](const QMetaProperty &property) { return d->readQuietly(property); });
    d->notifier->connected(signal);
}

void Control::notifyPropertyChanges()
{
    if (d->notifier)
        d->notifier->notifyChanges(
            [this](const QMetaMethod &signal) { return isSignalConnected(signal); });
}

} // namespace ControlKit
