#pragma once

// Gives Designer a ControlPropertySheet for every control on a form, in
// place of its own property sheets, which the sheet stands on. It shows in
// the property editor what the sheet changes: the other row of a colour,
// and a refused value (the control's kept value, and a message why).

#include <QHash>
#include <QtDesigner/QAbstractExtensionFactory>
#include <QObject>

class QDesignerFormEditorInterface;

namespace ZunelCore {
class ControlError;
}

namespace ZunelDesigner {

class ControlPropertySheet;

class ControlSheetFactory : public QObject, public QAbstractExtensionFactory
{
    Q_OBJECT
    Q_INTERFACES(QAbstractExtensionFactory)

public:
    // Registers the factory with `core`'s extension manager, once per manager.
    static void registerWith(QDesignerFormEditorInterface *core);

    QObject *extension(QObject *object, const QString &iid) const override;

private:
    explicit ControlSheetFactory(QDesignerFormEditorInterface *core);

    ControlPropertySheet *createSheet(QObject *object) const;
    // Shows `row`'s value as the sheet has it, once Designer has shown its own.
    void refreshRow(QObject *object, const QString &row);
    void reportRefusal(QObject *object, const ZunelCore::ControlError &error);

    QDesignerFormEditorInterface *m_core;
    mutable QHash<QObject *, ControlPropertySheet *> m_sheets;
    // Set while Designer's own sheets are looked up for a new sheet.
    mutable bool m_creating = false;
};

} // namespace ZunelDesigner
