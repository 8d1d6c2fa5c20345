// The string class against plain std::string code on the same inputs. Each
// benchmark runs one CHmString operation and its obvious std::string (or C
// library) counterpart in the same loop, times both, reports our time as the
// benchmark's time and prints "ratio" = ours / baseline as a counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/hmString.h"

namespace
{

using Clock = std::chrono::steady_clock;

// A record value as the file formats hold it: mixed fields joined by "|",
// with some UTF-8 names.
std::string RecordLine(int i)
{
    std::string s;
    for (int f = 0; f < 12; ++f)
    {
        if (f % 4 == 1)
            s += "Kuchy\xC5\x88" "a " + std::to_string(i + f);
        else
            s += std::to_string((i * 37 + f * 101) % 100000) + "." + std::to_string(f);
        // The last field gets a separator too, so a line ends in '|' and BaselineSplit returns 12
        // pieces for it.
        s += '|';
    }
    return s;
}

const std::vector<std::string>& Lines()
{
    // Built once, on the first call. The benchmarks that use the lines first call this during
    // their setup, so building them is not timed.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 512; ++i)
            v.push_back(RecordLine(i));
        return v;
    }();
    return lines;
}

// Both callables run once per iteration, ours first, and must leave their inputs unchanged so that
// every iteration does the same work.
template <class Ours, class Base>
void RunPair(benchmark::State& state, Ours ours, Base base)
{
    double oursSec = 0, baseSec = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        ours();
        // One clock reading ends our span and starts the baseline's.
        auto t1 = Clock::now();
        base();
        auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSec += o;
        baseSec += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(o);
    }
    // The ratio comes from the sums over all iterations: 3 ms against 2 ms gives 1.5, and below 1
    // ours is faster. The test avoids a division by zero.
    state.counters["ratio"] = baseSec > 0 ? oursSec / baseSec : 0.0;
}

std::vector<std::string> BaselineSplit(const std::string& s, char d)
{
    std::vector<std::string> out;
    size_t p = 0;
    // "a||b|" gives "a", "" and "b": inner empty fields are kept, but nothing follows a final
    // separator. Empty input gives an empty vector.
    while (p < s.size())
    {
        size_t i = s.find(d, p);
        if (i == std::string::npos)
            i = s.size();
        out.push_back(s.substr(p, i - p));
        p = i + 1;
    }
    return out;
}

void BM_Split(benchmark::State& state)
{
    std::vector<CHmString> in(Lines().begin(), Lines().end());
    RunPair(
        state,
        [&] {
            // DoNotOptimize keeps the compiler from dropping results that nobody reads.
            for (const CHmString& s : in)
                benchmark::DoNotOptimize(s.Split('|'));
        },
        [&] {
            for (const std::string& s : Lines())
                benchmark::DoNotOptimize(BaselineSplit(s, '|'));
        });
}

void BM_ReplaceAll(benchmark::State& state)
{
    std::vector<CHmString> in(Lines().begin(), Lines().end());
    RunPair(
        state,
        [&] {
            for (const CHmString& s : in)
                benchmark::DoNotOptimize(s.ReplaceAll("|", "~~"));
        },
        [&] {
            // Taken by value because replace() edits in place and Lines() is shared; the copy
            // counts in the baseline's time.
            for (std::string s : Lines())
            {
                // The search resumes after the two characters just written: "a|b" becomes "a~~b"
                // and continues at index 3.
                for (size_t p = s.find('|'); p != std::string::npos; p = s.find('|', p + 2))
                    s.replace(p, 1, "~~");
                benchmark::DoNotOptimize(s);
            }
        });
}

void BM_SprintfInt(benchmark::State& state)
{
    RunPair(
        state,
        [&] {
            CHmString s;
            for (int i = 0; i < 512; ++i)
                benchmark::DoNotOptimize(s.sprintf("Layer%02d=%d|%s", i, i * 3, "x"));
        },
        [&] {
            char buf[64];
            for (int i = 0; i < 512; ++i)
            {
                // The longest text, "Layer511=1533|x", has 15 characters, so the buffer never
                // truncates and n is the true length.
                int n = std::snprintf(buf, sizeof buf, "Layer%02d=%d|%s", i, i * 3, "x");
                std::string s(buf, static_cast<size_t>(n));
                benchmark::DoNotOptimize(s);
            }
        });
}

void BM_FindAndMid(benchmark::State& state)
{
    std::vector<CHmString> in(Lines().begin(), Lines().end());
    RunPair(
        state,
        [&] {
            for (const CHmString& s : in)
            {
                int p = s.Find("Kuchy");
                benchmark::DoNotOptimize(s.Mid(p, 8));
            }
        },
        [&] {
            for (const std::string& s : Lines())
            {
                // Every line has the name in field 1, so p is never npos, for which substr would
                // throw. Eight bytes cover "Kuchyňa", as ň takes two.
                size_t p = s.find("Kuchy");
                benchmark::DoNotOptimize(s.substr(p, 8));
            }
        });
}

void BM_Sort(benchmark::State& state)
{
    std::vector<CHmString> in;
    std::vector<std::string> base;
    for (const std::string& s : Lines())
    {
        in.emplace_back(s.substr(s.size() / 2));
        base.push_back(s.substr(s.size() / 2));
    }
    RunPair(
        state,
        [&] {
            // Each round sorts a fresh copy, otherwise later rounds would get sorted input. Both
            // sides pay for the copy.
            std::vector<CHmString> v = in;
            std::sort(v.begin(), v.end());
            benchmark::DoNotOptimize(v);
        },
        [&] {
            std::vector<std::string> v = base;
            std::sort(v.begin(), v.end());
            benchmark::DoNotOptimize(v);
        });
}

// UTF-8 to code points and back: utfcpp against the C library's multibyte
// conversions under a UTF-8 locale.
void BM_Utf8ToWide(benchmark::State& state)
{
    // mbstowcs decodes by the LC_CTYPE locale, and a program starts in the "C" locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::vector<CHmString> in(Lines().begin(), Lines().end());
    RunPair(
        state,
        [&] {
            for (const CHmString& s : in)
                benchmark::DoNotOptimize(HM_StringFromUTF8(s));
        },
        [&] {
            for (const std::string& s : Lines())
            {
                // UTF-8 never decodes to more characters than it has bytes; the extra element is
                // for the terminator.
                std::wstring w(s.size() + 1, L'\0');
                size_t n = std::mbstowcs(w.data(), s.c_str(), w.size());
                // mbstowcs returns -1 for an invalid sequence, which becomes an empty string here;
                // otherwise the unused tail is cut off.
                w.resize(n == static_cast<size_t>(-1) ? 0 : n);
                benchmark::DoNotOptimize(w);
            }
        });
}

void BM_WideToUtf8(benchmark::State& state)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::vector<CHmStringW> in;
    for (const std::string& s : Lines())
        in.push_back(HM_StringFromUTF8(s));
    RunPair(
        state,
        [&] {
            for (const CHmStringW& w : in)
                benchmark::DoNotOptimize(HM_StringToUTF8(w));
        },
        [&] {
            for (const CHmStringW& w : in)
            {
                // A code point needs at most four bytes in UTF-8, plus one byte for the
                // terminator.
                std::string s(w.wstr().size() * 4 + 1, '\0');
                size_t n = std::wcstombs(s.data(), w.c_str(), s.size());
                s.resize(n == static_cast<size_t>(-1) ? 0 : n);
                benchmark::DoNotOptimize(s);
            }
        });
}

} // namespace

// UseManualTime makes the library use the time given to SetIterationTime; without it the
// baseline's run would count too. Any benchmark built on RunPair needs it.
BENCHMARK(BM_Split)->UseManualTime();
BENCHMARK(BM_ReplaceAll)->UseManualTime();
BENCHMARK(BM_SprintfInt)->UseManualTime();
BENCHMARK(BM_FindAndMid)->UseManualTime();
BENCHMARK(BM_Sort)->UseManualTime();
BENCHMARK(BM_Utf8ToWide)->UseManualTime();
BENCHMARK(BM_WideToUtf8)->UseManualTime();

BENCHMARK_MAIN();
