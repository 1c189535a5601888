/*
 * Gives a deferred text box an accessible interface that has the box create its editor just before
 * its children are counted or fetched. The factory makes one for a DeferredMultiLineEditor and
 * answers null for other objects.
 */
#include "TextAccessibility_p.h"

#include "ControlAccessibility.h"
#include "DeferredMultiLineEditor_p.h"

#include <QAccessibleWidget>

namespace TextKit::TextAccessibility {

namespace {

class DeferredMultiLineEditorInterface : public QAccessibleWidget
{
public:
    explicit DeferredMultiLineEditorInterface(DeferredMultiLineEditor *box)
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
        auto *box = static_cast<DeferredMultiLineEditor *>(widget());
        // A hidden box is left without an editor, so a query then finds just the children it
        // already has. The call is made for its effect; the result is dropped.
        if (box->isVisible())
            box->editor();
    }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<DeferredMultiLineEditor *>(object))
        return new DeferredMultiLineEditorInterface(box);
    return nullptr;
}

} // namespace

void install()
{
    ControlKit::ControlAccessibility::installOnce(interfaceFor);
}

} // namespace TextKit::TextAccessibility
