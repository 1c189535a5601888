// customers: a customer form on a SQLite file, made of the Zunel controls.
//
//   customers [FILE]
//
// FILE is the database, created when it does not exist; by default
// clientes.sqlite in the user's application data folder.

#include "CustomerDatabase.h"
#include "CustomerForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zunel-customers"));

    // Qt's own dialogs and menus in the user's language, like our texts.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const QString path = CustomerDatabase::pathFrom(QApplication::arguments());
    const QString connection = QStringLiteral("customers");
    QString error;
    if (!CustomerDatabase::open(path, connection, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Clientes"),
                              QStringLiteral("No se puede abrir %1:\n%2").arg(path, error));
        return 1;
    }

    int status = 0;
    {
        CustomerForm form(connection);
        form.show();
        status = QApplication::exec();
    }
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
    return status;
}
