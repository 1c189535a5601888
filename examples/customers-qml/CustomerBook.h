#pragma once

// The customers' table for the QML form: one customer's fields read and
// written by column name over a QSqlTableModel that keeps every change until
// save(). A field is written only when its value changed, in the form the
// table stores (a date as its ISO text), so a customer merely looked at is no
// change; a customer added and left empty is dropped when saved.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariant>

class QSqlTableModel;

class CustomerBook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("El programa abre el archivo de clientes")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool modified READ isModified NOTIFY modifiedChanged)

public:
    // `connectionName` names an open Qt SQL connection holding the table.
    explicit CustomerBook(const QString &connectionName, QObject *parent = nullptr);

    int count() const;
    // True when some change has not been saved yet.
    bool isModified() const;

    Q_INVOKABLE QVariant field(int row, const QString &column) const;
    Q_INVOKABLE void setField(int row, const QString &column, const QVariant &value);
    // Adds an empty customer at the end; its row.
    Q_INVOKABLE int addCustomer();
    // Writes every change; empty when saved, else what the database answers.
    Q_INVOKABLE QString save();
    // Forgets every change not saved.
    Q_INVOKABLE void discard();

Q_SIGNALS:
    void countChanged();
    void modifiedChanged();

private:
    void tell(int countBefore, bool modifiedBefore);

    QSqlTableModel *m_model = nullptr;
};
