/*
 * Puts a text control's accessible name and description on the editor inside it and leaves the
 * control's own interface blank for both. Once install() has registered the factory, a client that
 * asks the control for children first triggers the installed callback, then gets the ordinary
 * QAccessibleWidget answer. announce() works out the strings from the control, its label and its
 * tool tips.
 */
#include "TextControlAccessibility_p.h"

#include "AccessibleField_p.h"
#include "ControlAccessibility.h"
#include "TextControl.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace TextKit::TextControlAccessibility {

namespace {

// Null until install() sets it; reach() calls it without a test.
void (*g_reached)(TextControl &control) = nullptr;

// A client area around Text1, as Control's own factory has it, whose name
// and description are its editor's.
class TextControlInterface final : public QAccessibleWidget
{
public:
    explicit TextControlInterface(TextControl *control)
        : QAccessibleWidget(control, QAccessible::Client)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Description)
            return {};
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override
    {
        // Runs before the base call, so the callback has finished by the time the client gets its
        // answer.
        reach();
        return QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        reach();
        return QAccessibleWidget::child(index);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        reach();
        return QAccessibleWidget::childAt(x, y);
    }

private:
    void reach() const { g_reached(*static_cast<TextControl *>(widget())); }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<TextControl *>(object))
        return new TextControlInterface(control);
    return nullptr;
}

} // namespace

QString buddyLabelText(const QWidget &control)
{
    const QWidget *parent = control.parentWidget();
    if (!parent)
        return {};
    // A host may have made the text box the buddy, which is a child of the control.
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QWidget *buddy = label->buddy();
        // isAncestorOf() is false for the widget itself, so the control needs its own comparison.
        // The first matching label in child order wins.
        if (buddy && (buddy == &control || control.isAncestorOf(buddy)))
            return label->text();
    }
    return {};
}

void announce(const QWidget &control, TextEditor &editor, const QString &msgName, bool required,
              bool acceptable)
{
    // The first non-empty text wins: accessible description, the control's tool tip, then the
    // editor's.
    QString description = control.accessibleDescription();
    if (description.isEmpty())
        description = control.toolTip();
    if (description.isEmpty())
        description = editor.widget()->toolTip();
    editor.setAccessibleField(
        AccessibleField::name(control.accessibleName(), buddyLabelText(control), msgName),
        AccessibleField::description(description, required, acceptable));
}

void install(void (*reached)(TextControl &control))
{
    // Set before the factory is registered, so no interface can exist while the pointer is null.
    g_reached = reached;
    ControlKit::ControlAccessibility::installOnce(interfaceFor);
}

} // namespace TextKit::TextControlAccessibility
