#include "CustomerFieldDelegate.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QMetaProperty>
#include <QWidget>

namespace {

bool isEmpty(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// `value` as the table stores it.
QVariant storedForm(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace

void CustomerFieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (!user.isValid()) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QVariant now = storedForm(user.read(editor));
    // A field that shows a text but has no value (a date that is no date)
    // is not written: the model would hand the empty value back to it, and
    // the form could no longer tell the user.
    if (now.isNull() && !editor->property("Text").toString().isEmpty())
        return;
    const QVariant before = model->data(index, Qt::EditRole);
    if (isEmpty(now) && isEmpty(before))
        return;
    if (now.isNull() == before.isNull() && now == before)
        return;
    model->setData(index, now, Qt::EditRole);
}
