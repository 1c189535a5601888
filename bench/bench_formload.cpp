// Opening a test container form of many controls: reading the file
// (FormFile::parse) and the whole open in the container's window (file,
// controls, properties, tab order), beside the baseline of only parsing the
// same bytes with QJsonDocument. The form holds the three kinds of control
// in turn, each with a few stored properties.

#include "ControlRegistry.h"
#include "DesignForm.h"
#include "FormFile.h"
#include "WidgetBenchmarkMain.h"
#include "TestContainerWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QByteArray formOf(int count)
{
    static const char *const progIds[] = {"KMTextBox.KMText", "QVTextBox.QVText",
                                          "QVTextMultiline.QVTextArea"};
    QJsonArray controls;
    for (int i = 0; i < count; ++i) {
        const QJsonArray properties{QJsonArray{"Text", QStringLiteral("Valor %1").arg(i)},
                                    QJsonArray{"MaxLength", 40},
                                    QJsonArray{"ZMsgName", QStringLiteral("Campo %1").arg(i)}};
        controls.append(QJsonObject{{"progId", progIds[i % 3]},
                                    {"name", QStringLiteral("Campo%1").arg(i)},
                                    {"left", 120 * (i % 50)},
                                    {"top", 360 * (i / 50)},
                                    {"width", 1200},
                                    {"height", 300},
                                    {"properties", properties}});
    }
    return QJsonDocument(
               QJsonObject{{"format", "zunel-form"}, {"version", 1}, {"controls", controls}})
        .toJson(QJsonDocument::Compact);
}

void parseBaseline(benchmark::State &state, const QByteArray &form)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(form));
}

void parseOurs(benchmark::State &state, const QByteArray &form)
{
    for (auto _ : state) {
        QString error;
        if (!ControlKit::FormFile::parse(form, &error))
            state.SkipWithError(qPrintable(error));
    }
}

void openOurs(benchmark::State &state, const QByteArray &form, int count)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(form) != form.size()) {
        state.SkipWithError("cannot write the form");
        return;
    }
    file.close();
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainer::TestContainerWindow window(registry);
    window.show();
    for (auto _ : state) {
        QString error;
        if (!window.openForm(path, &error))
            state.SkipWithError(qPrintable(error));
    }
    if (window.form()->controls().size() != count)
        state.SkipWithError("not every control was loaded");
}

void registerAll()
{
    for (const int count : {1000, 10000}) {
        const QByteArray form = formOf(count);
        const std::string prefix = "formload/" + std::to_string(count);
        benchmark::RegisterBenchmark((prefix + "/baseline").c_str(), parseBaseline, form)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/parse/ours").c_str(), parseOurs, form)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/open/ours").c_str(), openOurs, form, count)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, registerAll);
}
