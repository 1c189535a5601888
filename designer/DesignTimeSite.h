#pragma once

// The site a control gets inside Qt Designer: design time, with the form's
// font and background as ambient values. It lives as long as its control.

#include "ControlSite.h"

namespace ControlKit {
class Control;
}

namespace ZunelDesigner {

class DesignTimeSite : public ControlKit::ControlSite
{
public:
    // Gives `control` a site of its own, deleted with the control.
    static void attach(ControlKit::Control *control);

    QFont ambientFont() const override;
    ControlKit::OleColor ambientBackColor() const override;
    bool ambientUserMode() const override { return false; }
    // Designer changes properties itself and knows of every change.
    void propertyChanged(const QString &) override {}

private:
    explicit DesignTimeSite(const ControlKit::Control *control) : m_control(control) {}
    const QWidget *form() const;

    const ControlKit::Control *m_control;
};

} // namespace ZunelDesigner
