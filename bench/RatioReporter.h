#pragma once

// Console reporter that, after the usual table, prints for every benchmark
// named "<case>/ours" its time as a ratio of "<case>/baseline" measured in the
// same run; when there is none, a shared baseline of a shorter case is used
// ("a/b/c/ours" falls back to "a/b/baseline", then "a/baseline"). A ratio
// below 1 means ours is faster. A benchmark run in repetitions counts with
// its median.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians.insert(name);
            else if (run.run_type != Run::RT_Iteration || m_medians.count(name))
                continue;
            m_nanoseconds[name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatio to the baseline measured in this run (CPU time, lower is better):\n");
        for (const auto &[name, ours] : m_nanoseconds) {
            const std::size_t slash = name.find("/ours");
            if (slash == std::string::npos)
                continue;
            const auto baseline = findBaseline(name.substr(0, slash));
            if (baseline == m_nanoseconds.end() || baseline->second <= 0)
                continue;
            std::printf("  %-60s %8.3fx\n",
                        name.substr(0, slash).append(name.substr(slash + 5)).c_str(),
                        ours / baseline->second);
        }
    }

private:
    using Times = std::map<std::string, double>;

    Times::const_iterator findBaseline(std::string caseName) const
    {
        for (;;) {
            const auto found = m_nanoseconds.find(caseName + "/baseline");
            const std::size_t slash = caseName.rfind('/');
            if (found != m_nanoseconds.end() || slash == std::string::npos)
                return found;
            caseName.resize(slash);
        }
    }

    std::map<std::string, double> m_nanoseconds;
    std::set<std::string> m_medians; // names whose time is their median
};

#define ZUNEL_BENCHMARK_MAIN()                                                                     \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        RatioReporter reporter;                                                                    \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                              \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
