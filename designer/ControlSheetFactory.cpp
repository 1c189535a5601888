/*
 * Supplies Designer with a ControlPropertySheet for each control and keeps it in m_sheets until
 * the control is destroyed. The extension manager calls extension(); the first request for a
 * control creates the sheet over Designer's own ones, which are fetched through the same manager
 * while m_creating makes this factory step aside. The sheet's signals lead to refreshRow() and
 * reportRefusal(), which queue their work in the event loop so that it runs after Designer has
 * finished the edit.
 */
#include "ControlSheetFactory.h"

#include "Control.h"
#include "ControlError.h"
#include "ControlPropertySheet.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace ZunelDesigner {

Q_LOGGING_CATEGORY(lcDesigner, "zunel.designer")

void ControlSheetFactory::registerWith(QDesignerFormEditorInterface *core)
{
    QExtensionManager *manager = core->extensionManager();
    // Registering again does nothing: the factory is a direct child of the manager and is found
    // there.
    if (!manager || manager->findChild<ControlSheetFactory *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *factory = new ControlSheetFactory(core);
    // The parent also ties the factory's lifetime to the manager's.
    factory->setParent(manager);
    manager->registerExtensions(factory, Q_TYPEID(QDesignerPropertySheetExtension));
    manager->registerExtensions(factory, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
}

ControlSheetFactory::ControlSheetFactory(QDesignerFormEditorInterface *core) : m_core(core) {}

QObject *ControlSheetFactory::extension(QObject *object, const QString &iid) const
{
    if (m_creating || !qobject_cast<ControlKit::Control *>(object))
        return nullptr;
    if (iid != QLatin1StringView(Q_TYPEID(QDesignerPropertySheetExtension))
        && iid != QLatin1StringView(Q_TYPEID(QDesignerDynamicPropertySheetExtension)))
        return nullptr;
    // Both interfaces are served by one object, so they share one row numbering.
    if (ControlPropertySheet *sheet = m_sheets.value(object))
        return sheet;
    return createSheet(object);
}

ControlPropertySheet *ControlSheetFactory::createSheet(QObject *object) const
{
    // The manager asks this factory first; while it is creating, the
    // manager goes on to Designer's own.
    m_creating = true;
    QExtensionManager *manager = m_core->extensionManager();
    auto *designerSheet = qt_extension<QDesignerPropertySheetExtension *>(manager, object);
    auto *designerDynamicSheet =
        qt_extension<QDesignerDynamicPropertySheetExtension *>(manager, object);
    m_creating = false;
    // Nothing is stored in this case, so a later request tries again.
    if (!designerSheet)
        return nullptr;

    // The sheet's parent and the connections need a non-const factory, while extension() is const.
    auto *self = const_cast<ControlSheetFactory *>(this);
    auto *sheet = new ControlPropertySheet(qobject_cast<ControlKit::Control *>(object),
                                           designerSheet, designerDynamicSheet, self);
    m_sheets.insert(object, sheet);
    // Only the address is used, as a key. Taking the entry out lets a later object at the same
    // address get a sheet of its own.
    connect(object, &QObject::destroyed, self, [self, object] {
        delete self->m_sheets.take(object);
    });
    connect(sheet, &ControlPropertySheet::rowValueChanged, self,
            [self, object](const QString &row) { self->refreshRow(object, row); });
    connect(sheet, &ControlPropertySheet::valueRefused, self,
            [self, object](const QString &row, const ZunelCore::ControlError &error) {
                // Replaces the refused value in the editor with the one the control kept.
                self->refreshRow(object, row);
                self->reportRefusal(object, error);
            });
    return sheet;
}

void ControlSheetFactory::refreshRow(QObject *object, const QString &row)
{
    // Designer shows the value it set after the sheet took it: queued, this
    // comes after.
    QMetaObject::invokeMethod(
        this,
        [this, object, row] {
            // The control may be gone or deselected by the time this runs, so the sheet is looked
            // up anew and `object` is only compared, not dereferenced.
            ControlPropertySheet *current = m_sheets.value(object);
            QDesignerPropertyEditorInterface *editor = m_core->propertyEditor();
            if (!current || !editor || editor->object() != object)
                return;
            // Found by name at this point, since indexes may have shifted while the call was
            // queued.
            const int index = current->indexOf(row);
            if (index >= 0)
                editor->setPropertyValue(row, current->property(index), current->isChanged(index));
        },
        Qt::QueuedConnection);
}

void ControlSheetFactory::reportRefusal(QObject *object, const ZunelCore::ControlError &error)
{
    const QString text = QStringLiteral("%1: %2").arg(object->objectName(), error.description());
    qCWarning(lcDesigner).noquote() << text;
    // A user's edit in the property editor; a form being loaded says it in the log only.
    QDesignerPropertyEditorInterface *editor = m_core->propertyEditor();
    if (!editor || editor->object() != object)
        return;
    // valueRefused is emitted in the middle of setting a property; queuing keeps the modal box
    // from opening inside that call.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            QMessageBox::warning(m_core->topLevel(), QStringLiteral("Zunel"), text);
        },
        Qt::QueuedConnection);
}

} // namespace ZunelDesigner
