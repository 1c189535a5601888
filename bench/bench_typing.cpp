// One typed character through the whole path of a KMText (key event, key
// rule, KeyPress, insertion) beside a bare QLineEdit receiving the same key
// events, for every data kind, on a short and a long text. Each iteration
// types one digit and takes it back with Backspace, so the text keeps its
// length; both sides do the same.

#include "KMText.h"
#include "WidgetBenchmarkMain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaEnum>

namespace {

// Zeros: an amount takes no digit beyond what a double holds, and a digit
// typed after leading zeros is its first significant one.
QString textOfLength(int length)
{
    return QStringLiteral("0").repeated(length);
}

void typeAndErase(QLineEdit *target, benchmark::State &state)
{
    QKeyEvent digitPress(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QKeyEvent digitRelease(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QKeyEvent backPress(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent backRelease(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    const qsizetype length = target->text().size();
    for (auto _ : state) {
        QApplication::sendEvent(target, &digitPress);
        QApplication::sendEvent(target, &digitRelease);
        QApplication::sendEvent(target, &backPress);
        QApplication::sendEvent(target, &backRelease);
    }
    if (target->text().size() != length)
        state.SkipWithError("the text changed length: a key was refused");
}

void bareLineEdit(benchmark::State &state, int length)
{
    QLineEdit edit;
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setText(textOfLength(length));
    typeAndErase(&edit, state);
}

void kmText(benchmark::State &state, int length, KMTextBox::KMText::qvDataTypes kind)
{
    KMTextBox::KMText control;
    control.setZDataType(kind);
    int keyPresses = 0;
    QObject::connect(&control, &KMTextBox::KMText::KeyPress, [&](qint16 &) { ++keyPresses; });
    control.setText(textOfLength(length));
    typeAndErase(control.textBox(), state);
    benchmark::DoNotOptimize(keyPresses);
}

void registerAll()
{
    for (const int length : {10, 10000}) {
        benchmark::RegisterBenchmark(("typing/" + std::to_string(length) + "/baseline").c_str(),
                                     bareLineEdit, length);
        const QMetaEnum kinds = QMetaEnum::fromType<KMTextBox::KMText::qvDataTypes>();
        for (int i = 0; i < kinds.keyCount(); ++i) {
            const auto kind = KMTextBox::KMText::qvDataTypes(kinds.value(i));
            const std::string name =
                "typing/" + std::to_string(length) + "/" + kinds.key(i) + "/ours";
            benchmark::RegisterBenchmark(name.c_str(), kmText, length, kind);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, registerAll);
}
