#pragma once

// The customers' SQLite file: opened through Qt SQL's QSQLITE driver and
// given its table when it is new.
//
//   customers(id INTEGER PRIMARY KEY, name TEXT, tax_id TEXT,
//             birth_date TEXT, credit_limit REAL, notes TEXT)
//
// Dates are stored as ISO 8601 texts ("1980-05-17"), as Qt SQL writes a QDate.

#include <QSqlDatabase>
#include <QString>

class QObject;
class QSqlTableModel;

namespace CustomerDatabase {

inline const QString kTable = QStringLiteral("customers");

// Opens (and creates, with its folder) the file at `path` under the Qt SQL
// connection `connectionName`. On failure the connection is removed again
// and `error` says why.
bool open(const QString &path, const QString &connectionName, QString *error);

// The file a program was given as its first argument, else clientes.sqlite
// in the user's application data folder.
QString pathFrom(const QStringList &arguments);

// The customers of the connection `connectionName`, by id, edited in memory
// until submitted.
QSqlTableModel *newModel(const QString &connectionName, QObject *parent);

// A customer added and not written yet: the table gives the id on writing.
bool isNew(const QSqlTableModel &model, int row);
// A customer with no field filled in.
bool isEmpty(const QSqlTableModel &model, int row);
// Drops the customers added and left empty: they are no change, and the
// database refuses a row with no field, and then every later save with it.
void dropEmptyNewCustomers(QSqlTableModel &model);
// True when a change is not written yet; an empty new customer is none.
bool hasUnsavedChanges(const QSqlTableModel &model);

} // namespace CustomerDatabase
