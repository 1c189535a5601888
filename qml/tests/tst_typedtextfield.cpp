// Runs the QML test cases of this folder with the build tree's Zunel.Controls,
// a `Regional` object that sets the default locale, as the widgets' tests do
// with QLocale::setDefault, and an `InputMethodCommit` that commits text as an
// input method does, which QML cannot send.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLocale>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class Regional : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The locale every rule reads its symbols from, by name ("es_ES").
    Q_INVOKABLE void use(const QString &name) { QLocale::setDefault(QLocale(name)); }
};

class InputMethodCommit : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Commits `text` to the item with the focus, as a dead key or a
    // compose sequence does.
    Q_INVOKABLE void send(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        if (QObject *target = QGuiApplication::focusObject())
            QCoreApplication::sendEvent(target, &event);
    }
};

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(ZUNEL_QML_IMPORT_DIR));
        qmlRegisterSingletonInstance("Zunel.Testing", 1, 0, "Regional", &m_regional);
        qmlRegisterSingletonInstance("Zunel.Testing", 1, 0, "InputMethodCommit",
                                     &m_inputMethodCommit);
    }

private:
    Regional m_regional;
    InputMethodCommit m_inputMethodCommit;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_typedtextfield, Setup)

#include "tst_typedtextfield.moc"
