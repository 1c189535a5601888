#include "CustomerBook.h"

#include "CustomerDatabase.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlTableModel>

namespace {

// A value as the table stores it: dates as dates (QML hands a Date as a
// QDateTime), and an empty text as no value.
QVariant stored(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().date();
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return {};
    return value;
}

bool sameValue(const QVariant &was, const QVariant &now)
{
    if (was.isNull() || now.isNull())
        return was.isNull() == now.isNull();
    if (now.metaType() == QMetaType::fromType<QDate>())
        return was.toDate() == now.toDate();
    if (now.typeId() == QMetaType::Double)
        return was.toDouble() == now.toDouble();
    return was.toString() == now.toString();
}

} // namespace

CustomerBook::CustomerBook(const QString &connectionName, QObject *parent) : QObject(parent)
{
    m_model = CustomerDatabase::newModel(connectionName, this);
}

int CustomerBook::count() const
{
    return m_model->rowCount();
}

bool CustomerBook::isModified() const
{
    return CustomerDatabase::hasUnsavedChanges(*m_model);
}

QVariant CustomerBook::field(int row, const QString &column) const
{
    // A new row holds empty texts: no value, for a date field too.
    return stored(m_model->data(m_model->index(row, m_model->fieldIndex(column))));
}

void CustomerBook::setField(int row, const QString &column, const QVariant &value)
{
    const QModelIndex index = m_model->index(row, m_model->fieldIndex(column));
    const QVariant now = stored(value);
    if (!index.isValid() || sameValue(m_model->data(index), now))
        return;
    const bool modifiedBefore = isModified();
    m_model->setData(index, now);
    tell(count(), modifiedBefore);
}

int CustomerBook::addCustomer()
{
    const int countBefore = count();
    m_model->insertRow(countBefore);
    tell(countBefore, isModified());
    return countBefore;
}

QString CustomerBook::save()
{
    const int countBefore = count();
    const bool modifiedBefore = isModified();
    // An empty new customer is no change: the database would refuse a row
    // with no field at all, and then every later save with it.
    CustomerDatabase::dropEmptyNewCustomers(*m_model);
    const bool saved = m_model->submitAll();
    tell(countBefore, modifiedBefore);
    return saved ? QString() : m_model->lastError().databaseText();
}

void CustomerBook::discard()
{
    const int countBefore = count();
    const bool modifiedBefore = isModified();
    m_model->revertAll();
    tell(countBefore, modifiedBefore);
}

void CustomerBook::tell(int countBefore, bool modifiedBefore)
{
    if (count() != countBefore)
        Q_EMIT countChanged();
    if (isModified() != modifiedBefore)
        Q_EMIT modifiedChanged();
}
