// Shows Main.qml under es_ES; its exit status tells whether the typed field
// formatted as it should.

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    QQmlApplicationEngine engine;
    engine.load(QStringLiteral("qrc:/ZunelQmlConsumer/Main.qml"));
    if (engine.rootObjects().isEmpty())
        return 2;
    return QGuiApplication::exec();
}
