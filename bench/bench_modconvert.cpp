// fTextAsDouble, fTextAsLong and the pattern formatter beside QLocale's own
// conversion and formatting on the same fixed mix of inputs.

#include "modConvert.h"
#include "RatioReporter.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Eight ordinary texts followed by eight awkward ones (empty, not a number, misplaced separators,
// very large), built once on the first call. A ratio covers the whole mix, so it does not tell
// which text is slow.
const QStringList &textInputs()
{
    static const QStringList inputs = [] {
        QStringList typical{QStringLiteral("1234.56"), QStringLiteral("-0.001"),
                            QStringLiteral(" 42 "),    QStringLiteral("1,234,567.89"),
                            QStringLiteral("32767"),   QStringLiteral("2147483647"),
                            QStringLiteral("0"),       QStringLiteral("99.5")};
        QStringList hostile{QStringLiteral(""),
                            QStringLiteral("abc"),
                            QStringLiteral("12a"),
                            QStringLiteral("1,,2"),
                            QStringLiteral("-"),
                            QStringLiteral("1e308"),
                            QStringLiteral("9").repeated(40),
                            QStringLiteral("1.2.3")};
        return typical + hostile;
    }();
    return inputs;
}

// Twelve values chosen for their effect at two decimals: 0.125 is an exact tie, 999.995 lies next
// to a carry into a fourth integer digit, -0.001 rounds to zero, and 1e300 needs 301 integer
// digits.
const std::vector<double> &numberInputs()
{
    static const std::vector<double> inputs{
        0.0,    1234.5,           -3.0,  1e15,  999.995,     0.125, -0.001,
        5e-324, 123456789.987654, -42.0, 1e300, std::nan("")};
    return inputs;
}

// Shared loop of the four text benchmarks; read is the conversion under test, and DoNotOptimize
// keeps its otherwise unused result alive.
template <typename Read>
void readTexts(benchmark::State &state, Read read)
{
    // Sets the default for the whole process, so that QLocale() reads 1,234,567.89 with comma
    // groups and a decimal point whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (auto _ : state) {
        for (const QString &text : textInputs())
            benchmark::DoNotOptimize(read(text));
    }
    // Counts single texts, 16 for each iteration, so the reported rate is per conversion and not
    // per pass.
    state.SetItemsProcessed(state.iterations() * textInputs().size());
}

void fTextAsDouble_ours(benchmark::State &state)
{
    readTexts(state, [](const QString &text) { return ZunelCore::modConvert::fTextAsDouble(text); });
}

void fTextAsDouble_baseline(benchmark::State &state)
{
    readTexts(state, [](const QString &text) { return QLocale().toDouble(text); });
}

void fTextAsLong_ours(benchmark::State &state)
{
    readTexts(state, [](const QString &text) { return ZunelCore::modConvert::fTextAsLong(text); });
}

void fTextAsLong_baseline(benchmark::State &state)
{
    readTexts(state, [](const QString &text) { return std::nearbyint(QLocale().toDouble(text)); });
}

void format_ours(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Built once outside the loop, so only applying the pattern is timed, not making it.
    const QString pattern = ZunelCore::modConvert::fDecimalNumberFormat(2);
    for (auto _ : state) {
        for (const double value : numberInputs())
            benchmark::DoNotOptimize(ZunelCore::modConvert::fFormatNumber(value, pattern));
    }
    state.SetItemsProcessed(state.iterations() * numberInputs().size());
}

void format_baseline(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (auto _ : state) {
        // Format 'f' with 2 decimals under en_US turns 1234.5 into 1,234.50.
        for (const double value : numberInputs())
            benchmark::DoNotOptimize(QLocale().toString(value, 'f', 2));
    }
    state.SetItemsProcessed(state.iterations() * numberInputs().size());
}

} // namespace

// Name() supplies the slash that a C++ function name cannot hold and that RatioReporter needs to
// pair the cases.
BENCHMARK(fTextAsDouble_ours)->Name("fTextAsDouble/ours");
BENCHMARK(fTextAsDouble_baseline)->Name("fTextAsDouble/baseline");
BENCHMARK(fTextAsLong_ours)->Name("fTextAsLong/ours");
BENCHMARK(fTextAsLong_baseline)->Name("fTextAsLong/baseline");
BENCHMARK(format_ours)->Name("fFormatNumber/ours");
BENCHMARK(format_baseline)->Name("fFormatNumber/baseline");

ZUNEL_BENCHMARK_MAIN()
