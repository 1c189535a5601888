// One typed key in a TypedTextField (key filter and the rest of the typed
// field's path) beside a bare TextField with an IntValidator receiving the
// same key events through the same window, for every data kind. The text
// has eight digits, so that the validator takes one more; zeros, so that a
// 16-bit kind takes it too. Each iteration types one digit and takes it back
// with Backspace, so the text keeps its length; both sides do the same.

#include "WidgetBenchmarkMain.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace {

// The kinds by their TypedTextField names, as QML writes them.
const char *const kKinds[] = {"String", "AlfaNumeric",  "Integer",  "IntegerNoSign",
                              "Long",   "LongNoSign",   "Currency", "CurrencyNoSign",
                              "Double", "DoubleNoSign", "Date",     "Month",
                              "Year"};

QString textOfLength(int length)
{
    return QStringLiteral("0").repeated(length);
}

// One field, alone in a shown window with the focus.
class FieldWindow
{
public:
    explicit FieldWindow(const QString &fieldDeclaration)
    {
        m_engine.addImportPath(QStringLiteral(ZUNEL_QML_IMPORT_DIR));
        QQmlComponent component(&m_engine);
        component.setData(
            ("import QtQuick\nimport QtQuick.Controls\nimport Zunel.Controls\n" + fieldDeclaration)
                .toUtf8(),
            QUrl());
        m_field.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_field)
            qFatal("%s", qPrintable(component.errorString()));
        m_field->setParentItem(m_window.contentItem());
        m_window.show();
        m_field->forceActiveFocus();
        // The caret after the text, nothing selected (entering a typed field
        // selects its text).
        QMetaObject::invokeMethod(m_field.get(), "deselect");
        m_field->setProperty("cursorPosition", int(text().size()));
    }

    QQuickItem *field() const { return m_field.get(); }

    // Types a digit and Backspace into the window, as the keyboard does.
    void typeAndErase(benchmark::State &state)
    {
        QKeyEvent digitPress(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QKeyEvent digitRelease(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QKeyEvent backPress(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QKeyEvent backRelease(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
        const qsizetype length = text().size();
        for (auto _ : state) {
            QCoreApplication::sendEvent(&m_window, &digitPress);
            QCoreApplication::sendEvent(&m_window, &digitRelease);
            QCoreApplication::sendEvent(&m_window, &backPress);
            QCoreApplication::sendEvent(&m_window, &backRelease);
        }
        if (text().size() != length)
            state.SkipWithError("the text changed length: a key was refused");
    }

private:
    QString text() const { return m_field->property("text").toString(); }

    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_field;
};

void bareTextField(benchmark::State &state, int length)
{
    FieldWindow window(QStringLiteral("TextField { text: \"%1\"; validator: IntValidator {} }")
                           .arg(textOfLength(length)));
    window.typeAndErase(state);
}

void typedTextField(benchmark::State &state, int length, const char *kind)
{
    FieldWindow window(
        QStringLiteral("TypedTextField { dataType: TypedTextField.%1; text: \"%2\" }")
            .arg(QLatin1String(kind), textOfLength(length)));
    window.typeAndErase(state);
}

void registerAll()
{
    constexpr int length = 8;
    benchmark::RegisterBenchmark("typing_qml/baseline", bareTextField, length);
    for (const char *kind : kKinds) {
        const std::string name = std::string("typing_qml/") + kind + "/ours";
        benchmark::RegisterBenchmark(name.c_str(), typedTextField, length, kind);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, registerAll);
}
