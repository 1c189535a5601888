// A data-entry form of 2,000 KMText controls beside the same form of 2,000
// QLineEdit: create the controls on a window, initialise each (a new
// instance with its text) and show the window until it has painted. Time is
// the usual ratio; memory is the heap the controls hold once the form is
// shown, and the highest heap seen on the way, both beyond an empty window
// of the same size (its backing store is the same for both forms and would
// only hide the difference).

#include "KMText.h"
#include "WidgetBenchmarkMain.h"

#include <QApplication>
#include <QLineEdit>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kControls = 2000;
constexpr int kColumns = 40;
constexpr QSize kCell(40, 20);
constexpr QSize kWindow(kColumns *kCell.width(), (kControls / kColumns) * kCell.height());

struct Memory
{
    double held = 0; // bytes once shown
    double peak = 0; // highest on the way
};
std::map<std::string, Memory> g_memory;

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

using MakeControl = std::function<void(QWidget *window, int index)>;

void form(benchmark::State &state, const std::string &name, int controls, const MakeControl &make)
{
    Memory memory;
    for (auto _ : state) {
        const double before = heapInUse();
        auto window = std::make_unique<QWidget>();
        window->resize(kWindow);
        for (int i = 0; i < controls; ++i)
            make(window.get(), i);
        const double created = heapInUse();
        window->show();
        window->repaint();
        QCoreApplication::processEvents();
        const double shown = heapInUse();
        memory = {shown - before, std::max(created, shown) - before};

        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    g_memory[name] = memory;
    state.counters["held_KiB"] = memory.held / 1024;
    state.counters["peak_KiB"] = memory.peak / 1024;
}

QRect cellOf(int index)
{
    return {QPoint((index % kColumns) * kCell.width(), (index / kColumns) * kCell.height()), kCell};
}

void emptyWindow(benchmark::State &state)
{
    form(state, "empty", 0, {});
}

void lineEdits(benchmark::State &state)
{
    form(state, "baseline", kControls, [](QWidget *window, int index) {
        auto *edit = new QLineEdit(window);
        edit->setGeometry(cellOf(index));
        edit->setFont(window->font());
        edit->setText(QString::number(index));
    });
}

void kmTexts(benchmark::State &state)
{
    form(state, "ours", kControls, [](QWidget *window, int index) {
        auto *control = new KMTextBox::KMText(window);
        control->setGeometry(cellOf(index));
        control->initProperties();
        control->setText(QString::number(index));
    });
}

void printMemoryRatios()
{
    const Memory empty = g_memory["empty"];
    const Memory baseline = g_memory["baseline"];
    const Memory ours = g_memory["ours"];
    if (baseline.held <= empty.held || baseline.peak <= empty.peak)
        return;
    std::printf("\nMemory beyond an empty window, ratio to the baseline (lower is better):\n");
    const auto print = [](const char *what, double ours, double baseline) {
        std::printf("  %-60s %8.3fx  (%.0f KiB vs %.0f KiB)\n", what, ours / baseline, ours / 1024,
                    baseline / 1024);
    };
    print("form/2000 held once shown", ours.held - empty.held, baseline.held - empty.held);
    print("form/2000 peak", ours.peak - empty.peak, baseline.peak - empty.peak);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    initializeInTurns(argc, argv);
    benchmark::RegisterBenchmark("form/empty", emptyWindow)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("form/2000/baseline", lineEdits)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("form/2000/ours", kmTexts)->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printMemoryRatios();
    return 0;
}
