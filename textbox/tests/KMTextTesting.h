#pragma once

// A KMText form for its tests: two controls on one run-time site whose
// ambient back colour no default equals, and a control's state by name.

#include "ControlError.h"
#include "ControlMetadata.h"
#include "ControlSite.h"
#include "FakeSite.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "RegionalText.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using ZunelCore::ControlError;
using KMTextBox::KMText;

namespace KMTextTesting {

// An ambient back colour no default equals, so a test sees whether a control took it.
struct DistinctSite : FakeSite
{
    DistinctSite() { backColor = 0x00C0FFEE; }
};

// A form with two controls on one site, shown and active, at run time.
struct Form
{
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        for (KMText *&control : controls) {
            control = new KMText(&window);
            control->setSite(&site);
            control->initProperties();
            layout->addWidget(control);
        }
        site.userMode = true;
        site.reported.clear();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        first()->setFocus(Qt::TabFocusReason);
        return first()->textBox()->hasFocus();
    }

    KMText *first() const { return controls[0]; }
    KMText *second() const { return controls[1]; }

    DistinctSite site;
    QWidget window;
    KMText *controls[2] = {};
};

inline QVariantMap stateOf(KMText &control)
{
    QVariantMap state;
    for (const QString &name : ControlKit::ControlMetadata::properties(KMText::staticMetaObject)) {
        if (name != QStringLiteral("hwnd") && name != QStringLiteral("FormattedText") &&
            name != QStringLiteral("MouseIcon"))
            state.insert(name, control.property(name.toLatin1().constData()));
    }
    return state;
}

} // namespace KMTextTesting
