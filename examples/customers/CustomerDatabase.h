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

namespace CustomerDatabase {

inline const QString kTable = QStringLiteral("customers");

// Opens (and creates, with its folder) the file at `path` under the Qt SQL
// connection `connectionName`. On failure the connection is removed again
// and `error` says why.
bool open(const QString &path, const QString &connectionName, QString *error);

} // namespace CustomerDatabase
