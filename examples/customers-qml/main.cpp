// customers-qml: the customer form in Qt Quick, with Zunel's TypedTextField.
//
//   customers-qml [FILE]
//
// FILE is the database, the same file the widget example `customers` uses,
// created when it does not exist; by default clientes.sqlite in the user's
// application data folder.

#include "CustomerBook.h"
#include "CustomerDatabase.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zunel-customers"));

    // Qt's own texts (the dialog's buttons) in the user's language, like ours.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QGuiApplication::installTranslator(&qtTexts);

    const QString path = CustomerDatabase::pathFrom(QGuiApplication::arguments());
    const QString connection = QStringLiteral("customers");
    QString error;
    if (!CustomerDatabase::open(path, connection, &error)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("No se puede abrir %1: %2").arg(path, error)));
        return 1;
    }

    int status = 1;
    {
        CustomerBook book(connection);
        QQmlApplicationEngine engine;
#ifdef ZUNEL_QML_IMPORT_DIR
        engine.addImportPath(QStringLiteral(ZUNEL_QML_IMPORT_DIR));
#endif
        engine.setInitialProperties({{QStringLiteral("book"), QVariant::fromValue(&book)}});
        engine.load(QStringLiteral("qrc:/Customers/CustomerForm.qml"));
        if (!engine.rootObjects().isEmpty())
            status = QGuiApplication::exec();
    }
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
    return status;
}
