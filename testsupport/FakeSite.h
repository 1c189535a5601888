#pragma once

// A site for widget tests of controls: ambient values the test sets, and
// every property change the control reports, in order.

#include "Control.h"
#include "ControlSite.h"

#include <QFont>
#include <QStringList>

#include <functional>

class FakeSite : public ControlKit::ControlSite
{
public:
    QFont ambientFont() const override { return font; }
    ControlKit::OleColor ambientBackColor() const override { return backColor; }
    bool ambientUserMode() const override { return userMode; }
    void propertyChanged(const QString &name) override { reported.append(name); }

    QFont font = QFont(QStringLiteral("DejaVu Sans"), 10);
    ControlKit::OleColor backColor = ControlKit::kSystemWindowBackground;
    bool userMode = false;
    QStringList reported;
};

// Runs a call and gives the error number the control refused it with, 0 when none.
inline int errorOf(ControlKit::Control &control, const std::function<void()> &call)
{
    control.clearError();
    call();
    return control.lastError().number();
}
