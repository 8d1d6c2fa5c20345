// File number text against the standard library's locale-free conversions on
// the same inputs. DblSave does up to two fixed conversions and a trim, and
// DblLoad sums digits by hand; the baseline is one std::to_chars (fixed, 8
// decimals) or one std::from_chars per value. The ratio of each pair is
// printed after the table.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/Decimal.h"

namespace
{

// Typical file content: lengths with two decimals, coordinates with six,
// whole numbers and arbitrary doubles.
const std::vector<double>& Inputs()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> any(-50000.0, 50000.0);
        std::vector<double> v;
        v.reserve(4096);
        for (int i = 0; i < 4096; ++i)
        {
            const double x = any(rng);
            switch (i % 4)
            {
            case 0: v.push_back(std::round(x * 100.0) / 100.0); break;
            case 1: v.push_back(std::round(x * 1e6) / 1e6); break;
            case 2: v.push_back(std::round(x)); break;
            default: v.push_back(x); break;
            }
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& InputTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double v : Inputs())
            t.emplace_back(DblSave(v).c_str());
        return t;
    }();
    return texts;
}

void BM_DblSave(benchmark::State& state)
{
    const auto& in = Inputs();
    for (auto _ : state)
        for (double v : in)
            benchmark::DoNotOptimize(DblSave(v));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_DblSave);

void BM_ToCharsFixed8(benchmark::State& state)
{
    const auto& in = Inputs();
    char buf[400];
    for (auto _ : state)
        for (double v : in)
        {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 8);
            benchmark::DoNotOptimize(std::string(buf, r.ptr));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_ToCharsFixed8);

void BM_DblLoad(benchmark::State& state)
{
    const auto& in = InputTexts();
    for (auto _ : state)
        for (const std::string& t : in)
            benchmark::DoNotOptimize(DblLoad(t.c_str(), 0.0));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_DblLoad);

void BM_FromChars(benchmark::State& state)
{
    const auto& in = InputTexts();
    for (auto _ : state)
        for (const std::string& t : in)
        {
            double v = 0.0;
            std::from_chars(t.data(), t.data() + t.size(), v);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_FromChars);

// Prints the table as usual and keeps each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const char* base)
    {
        const auto a = m_times.find(what), b = m_times.find(base);
        if (a != m_times.end() && b != m_times.end() && b->second > 0.0)
            std::printf("%s / %s: %.2f\n", what, base, a->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("BM_DblSave", "BM_ToCharsFixed8");
    reporter.PrintRatio("BM_DblLoad", "BM_FromChars");
    return 0;
}
