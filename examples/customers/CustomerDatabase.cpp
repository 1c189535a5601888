/*
 * Opens the SQLite file, makes its table and hands out a model that holds edits until they are
 * submitted. open() comes first, since newModel() looks the connection up by name. The remaining
 * functions read a customer's state from the model alone: a null id marks a row not yet inserted,
 * and such a row counts as a change only once one of its fields has content.
 */
#include "CustomerDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QStringList>

namespace CustomerDatabase {

namespace {

// Opens the connection and makes the table; empty on success, else why not.
QString openAndCreate(const QString &path, const QString &connectionName)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("No se puede crear la carpeta de %1").arg(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (!db.isValid())
        return QStringLiteral("Falta el controlador QSQLITE de Qt SQL");
    db.setDatabaseName(path);
    if (!db.open())
        return db.lastError().text();
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS customers ("
                                    "id INTEGER PRIMARY KEY, name TEXT, tax_id TEXT, "
                                    "birth_date TEXT, credit_limit REAL, notes TEXT)"))) {
        const QString why = create.lastError().text();
        db.close();
        return why;
    }
    return {};
}

} // namespace

bool open(const QString &path, const QString &connectionName, QString *error)
{
    const QString why = openAndCreate(path, connectionName);
    if (why.isEmpty())
        return true;
    // The database handle and query of openAndCreate() are gone by now, as Qt requires before a
    // connection is removed.
    QSqlDatabase::removeDatabase(connectionName);
    if (error)
        *error = why;
    return false;
}

QString pathFrom(const QStringList &arguments)
{
    return arguments.size() > 1
               ? arguments.at(1)
               : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/clientes.sqlite");
}

QSqlTableModel *newModel(const QString &connectionName, QObject *parent)
{
    auto *model = new QSqlTableModel(parent, QSqlDatabase::database(connectionName));
    model->setTable(kTable);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // fieldIndex() knows the columns only after setTable(), and the sort applies from the next
    // select().
    model->setSort(model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
    model->select();
    return model;
}

bool isNew(const QSqlTableModel &model, int row)
{
    return model.record(row).value(QStringLiteral("id")).isNull();
}

bool isEmpty(const QSqlTableModel &model, int row)
{
    // The id is among the fields checked, so a stored row never counts as empty. A credit limit of
    // 0 is content too, since its text is "0".
    const QSqlRecord record = model.record(row);
    for (int field = 0; field < record.count(); ++field) {
        const QVariant value = record.value(field);
        if (!value.isNull() && !value.toString().isEmpty())
            return false;
    }
    return true;
}

void dropEmptyNewCustomers(QSqlTableModel &model)
{
    // Goes from the last row up, because reverting an inserted row removes it and shifts the rows
    // below it.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        if (isNew(model, row) && isEmpty(model, row))
            model.revertRow(row); // a row not yet in the table goes away
    }
}

bool hasUnsavedChanges(const QSqlTableModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (isNew(model, row)) {
            if (!isEmpty(model, row))
                return true;
            continue;
        }
        for (int column = 0; column < model.columnCount(); ++column) {
            if (model.isDirty(model.index(row, column)))
                return true;
        }
    }
    return false;
}

} // namespace CustomerDatabase
