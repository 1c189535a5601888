#include "CustomerDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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
    QSqlDatabase::removeDatabase(connectionName);
    if (error)
        *error = why;
    return false;
}

} // namespace CustomerDatabase
