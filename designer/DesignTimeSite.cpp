#include "DesignTimeSite.h"

#include "Control.h"

#include <QApplication>

namespace ZunelDesigner {

void DesignTimeSite::attach(ControlKit::Control *control)
{
    auto *site = new DesignTimeSite(control);
    control->setSite(site);
    // Emitted after the control's own destructors ran: nothing asks the
    // site anything any more.
    QObject::connect(control, &QObject::destroyed, [site] { delete site; });
}

const QWidget *DesignTimeSite::form() const
{
    return m_control->parentWidget();
}

QFont DesignTimeSite::ambientFont() const
{
    return form() ? form()->font() : QApplication::font();
}

ControlKit::OleColor DesignTimeSite::ambientBackColor() const
{
    if (!form())
        return ControlKit::kSystemWindowBackground;
    return ControlKit::fromQColor(form()->palette().color(form()->backgroundRole()));
}

} // namespace ZunelDesigner
