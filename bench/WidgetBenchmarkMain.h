#pragma once

// The main() of a benchmark that needs widgets: an offscreen application
// unless a platform is chosen, then the registered benchmarks reported as
// ratios against their baselines.

#include "RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <vector>

// Initialises Google Benchmark to run every case in repetitions taken in
// random turns, each counted by its median, unless the command line chooses
// repetitions: a machine that slows down for a while then weighs on the
// baseline and on ours alike, not on whichever ran at the time.
inline void initializeInTurns(int argc, char **argv)
{
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char *> arguments(argv, argv + argc);
    if (std::none_of(argv + 1, argv + argc, [](const char *argument) {
            return std::string_view(argument).starts_with("--benchmark_repetitions");
        }))
        arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

inline int runWidgetBenchmarks(int argc, char **argv, void (*registerAll)())
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    initializeInTurns(argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
