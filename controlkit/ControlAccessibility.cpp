#include "ControlAccessibility.h"

#include "Control.h"
#include "DeferredTextArea.h"

#include <QAccessibleWidget>

namespace ControlKit::ControlAccessibility {

namespace {

// A text area's text box shows assistive technology its editor, which it
// creates when asked for its children while it is visible. Qt asks for every
// widget's interface when it is shown, so creating the editor any earlier
// would cost each one.
class DeferredTextAreaInterface : public QAccessibleWidget
{
public:
    explicit DeferredTextAreaInterface(DeferredTextArea *box)
        : QAccessibleWidget(box, QAccessible::Client)
    {}

    int childCount() const override
    {
        createEditor();
        return QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        createEditor();
        return QAccessibleWidget::child(index);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        createEditor();
        return QAccessibleWidget::childAt(x, y);
    }

private:
    void createEditor() const
    {
        auto *box = static_cast<DeferredTextArea *>(widget());
        if (box->isVisible())
            box->editor();
    }
};

// What Qt's own widget factory gives a plain QWidget, without the search.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<Control *>(object))
        return new QAccessibleWidget(control, QAccessible::Client);
    if (auto *box = qobject_cast<DeferredTextArea *>(object))
        return new DeferredTextAreaInterface(box);
    return nullptr;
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
