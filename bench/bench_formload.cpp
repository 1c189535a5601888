// Opening a test container form of many controls: reading the file
// (FormFile::parse) and the whole open in the container's window (file,
// controls, properties, tab order), beside the baseline of only parsing the
// same bytes with QJsonDocument. The form holds the three kinds of control
// in turn, each with a few stored properties.
//
// A second form holds text areas in sight, each with the longest text the
// limits let through, all line breaks: opening it is timed as above, and the
// memory it takes is counted too (peak_MB, the most the process held above
// what it held before, and peak_ratio, that peak over the baseline's).

#include "ControlRegistry.h"
#include "DeferredMultiLineEditor_p.h"
#include "DesignForm.h"
#include "FormFile.h"
#include "WidgetBenchmarkMain.h"
#include "TestContainerWindow.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWindow>

#include <malloc.h>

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

// Text areas of kMaxTextLength line breaks each, six to a row, within the
// part of the form the container's window shows, so that every one is painted.
QByteArray formOfLongAreas(int count)
{
    const QString text(ControlKit::FormFile::kMaxTextLength, u'\r');
    QJsonArray controls;
    for (int i = 0; i < count; ++i) {
        controls.append(QJsonObject{{"progId", "QVTextMultiline.QVTextArea"},
                                    {"name", QStringLiteral("Notas%1").arg(i)},
                                    {"left", 120 + 1020 * (i % 6)},
                                    {"top", 120 + 1380 * (i / 6)},
                                    {"width", 960},
                                    {"height", 1200},
                                    {"properties", QJsonArray{QJsonArray{"Text", text}}}});
    }
    return QJsonDocument(
               QJsonObject{{"format", "zunel-form"}, {"version", 1}, {"controls", controls}})
        .toJson(QJsonDocument::Compact);
}

// The process's peak resident memory from now on, as Linux counts it
// (VmHWM, reset through clear_refs); freed heap goes back first, so that an
// earlier case's leftovers do not hide this one's.
class PeakMemory
{
public:
    PeakMemory()
    {
        malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        m_start = field("VmRSS:");
    }

    // The peak above the resident memory at the start, in megabytes.
    double megabytes() const { return double(field("VmHWM:") - m_start) / 1024; }

private:
    static qint64 field(const QByteArray &name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }

    qint64 m_start = 0; // kB
};

double parsePeak(const QByteArray &form)
{
    const PeakMemory peak;
    benchmark::DoNotOptimize(QJsonDocument::fromJson(form));
    return peak.megabytes();
}

void parseBaseline(benchmark::State &state, const QByteArray &form)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(form));
    state.counters["peak_MB"] = parsePeak(form);
}

void parseOurs(benchmark::State &state, const QByteArray &form)
{
    for (auto _ : state) {
        QString error;
        if (!ControlKit::FormFile::parse(form, &error))
            state.SkipWithError(qPrintable(error));
    }
}

// Whether each open waits for the window to paint the form, as a user sees it.
enum class Painting
{
    Skipped,
    Awaited
};

void openOurs(benchmark::State &state, const QByteArray &form, int count, Painting painting)
{
    const double baselinePeak = parsePeak(form);
    const PeakMemory peak;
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
    if (painting == Painting::Awaited) {
        const QDeadlineTimer deadline(5000);
        while (!window.windowHandle()->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        if (!window.windowHandle()->isExposed()) {
            state.SkipWithError("the window never showed");
            return;
        }
    }
    for (auto _ : state) {
        QString error;
        if (!window.openForm(path, &error))
            state.SkipWithError(qPrintable(error));
        if (painting == Painting::Awaited)
            QCoreApplication::processEvents();
    }
    if (window.form()->controls().size() != count)
        state.SkipWithError("not every control was loaded");
    if (painting == Painting::Awaited) {
        for (const auto *box : window.form()->findChildren<TextKit::DeferredMultiLineEditor *>()) {
            if (!box->hasEditor())
                state.SkipWithError("not every text area was painted");
        }
    }
    state.counters["peak_MB"] = peak.megabytes();
    state.counters["peak_ratio"] = peak.megabytes() / baselinePeak;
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
        benchmark::RegisterBenchmark((prefix + "/open/ours").c_str(), openOurs, form, count,
                                     Painting::Skipped)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const int count : {1, 24}) {
        const QByteArray form = formOfLongAreas(count);
        const std::string prefix = "formload/longareas/" + std::to_string(count);
        benchmark::RegisterBenchmark((prefix + "/baseline").c_str(), parseBaseline, form)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "/open/ours").c_str(), openOurs, form, count,
                                     Painting::Awaited)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, registerAll);
}
