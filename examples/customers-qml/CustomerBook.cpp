#include "CustomerBook.h"

#include "CustomerDatabase.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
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
    m_model = new QSqlTableModel(this, QSqlDatabase::database(connectionName));
    m_model->setTable(CustomerDatabase::kTable);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->setSort(m_model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
    m_model->select();
}

int CustomerBook::count() const
{
    return m_model->rowCount();
}

bool CustomerBook::isModified() const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (isNew(row)) {
            if (!isEmpty(row))
                return true;
            continue;
        }
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (m_model->isDirty(m_model->index(row, column)))
                return true;
        }
    }
    return false;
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
    dropEmptyNewCustomers();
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

void CustomerBook::dropEmptyNewCustomers()
{
    for (int row = m_model->rowCount() - 1; row >= 0; --row) {
        if (isNew(row) && isEmpty(row))
            m_model->revertRow(row); // a row not yet in the table goes away
    }
}

bool CustomerBook::isNew(int row) const
{
    // The table gives the id when the row is written.
    return m_model->record(row).value(QStringLiteral("id")).isNull();
}

bool CustomerBook::isEmpty(int row) const
{
    const QSqlRecord record = m_model->record(row);
    for (int field = 0; field < record.count(); ++field) {
        if (!stored(record.value(field)).isNull())
            return false;
    }
    return true;
}

void CustomerBook::tell(int countBefore, bool modifiedBefore)
{
    if (count() != countBefore)
        Q_EMIT countChanged();
    if (isModified() != modifiedBefore)
        Q_EMIT modifiedChanged();
}
