// Reading and writing a 50 MB sectioned file, each beside a baseline measured
// in the same run: a plain line split of the same bytes for reading, and
// fwrite of the same text for writing.

#include <benchmark/benchmark.h>

#include "foundation/AppHelper.h"
#include "foundation/MyIniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What a saving class hands the writer: keys are literals of its code, the
// values and section names strings it holds.
struct Line
{
    const char* key;  // none for a header line, whose name is the value
    CHmString value;
};

struct Sample
{
    std::string folder;
    std::string input;
    std::string text;
    std::vector<Line> lines;
};

std::string g_SampleFolder;

void RemoveSampleFolder()
{
    std::error_code ignored;
    if (!g_SampleFolder.empty())
        std::filesystem::remove_all(g_SampleFolder, ignored);
}

// A project-like text: object sections with a dozen keys of the usual forms.
const Sample& GetSample()
{
    static Sample sample = [] {
        static IHmAppHelperCallback host;
        if (!g_pAppHelper)
            HM_SetAppHelperCallback(&host);
        Sample s;
        // A folder of this run's own, removed when the program ends: the
        // sample and the written copies come to some 150 MB.
        std::string pattern = (std::filesystem::temp_directory_path() / "vellomar-bench-ini-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            pattern = std::filesystem::temp_directory_path().string();
        else
        {
            g_SampleFolder = pattern;
            std::atexit(RemoveSampleFolder);
        }
        s.folder = pattern + "/";
        s.input = s.folder + "input.vep";
        // A smaller text for profiling runs under valgrind.
        const char* megabytes = getenv("VELLOMAR_BENCH_INI_MB");
        const size_t target = (size_t)(megabytes && atoi(megabytes) > 0 ? atoi(megabytes) : 50) << 20;
        char value[160];
        for (int part = 0; s.text.size() < target; ++part)
        {
            auto add = [&](const char* key, const char* v) {
                s.lines.push_back({key, CHmString(v)});
                s.text += key;
                s.text += '=';
                s.text += v;
                s.text += '\n';
            };
            const std::string name = "Part" + std::to_string(part);
            if (part > 0)
                s.text += '\n';
            s.text += "[" + name + "]\n";
            s.lines.push_back({nullptr, CHmString(name)});
            snprintf(value, sizeof value, "%d", part % 97);
            add("Type", value);
            snprintf(value, sizeof value, "%d.25|%d.5|0|%d", part, part * 3, part % 360);
            add("Pos", value);
            add("Size", "80|60|75");
            add("Caption", "Kitchen table with four chairs");
            add("Color", "0x00C0A080|0x00FFFFFF|0xEF000000");
            add("Texture", "textures/wood/oak-light.jpg");
            add("Appearance", "1|0x00FFFFFF|textures/tiles.png|50|50|0|0|0|0x00808080|2|0");
            add("Font", "Sans|10|0|0|0|0|0");
            add("Flags", "1");
            add("Layer", "0");
            add("Angle", "12.5");
            add("Desc", "Solid oak, oiled; legs of steel; seats four to six persons comfortably");
        }
        FILE* f = fopen(s.input.c_str(), "wb");
        fwrite(s.text.data(), 1, s.text.size(), f);
        fclose(f);
        return s;
    }();
    return sample;
}

class CountingClient : public IHmReadIniClient
{
public:
    size_t m_nKeys = 0;
    size_t m_nBytes = 0;
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*) override
    {
        ++m_nKeys;
        m_nBytes += (size_t)key.Length() + (size_t)value.Length();
        return true;
    }
};

void BM_IniRead(benchmark::State& state)
{
    const Sample& s = GetSample();
    for (auto _ : state)
    {
        CHmIniFileReader reader(CHmString(s.input.c_str()), 65001);
        CountingClient client;
        reader.Start();
        while (!reader.m_sSectionName.IsEmpty())
            reader.ReadSection(&client);
        benchmark::DoNotOptimize(client.m_nBytes);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text.size());
}

// Baseline: the same bytes read in large pieces and split at LF with memchr,
// touching every line once.
void BM_BaselineLineSplit(benchmark::State& state)
{
    const Sample& s = GetSample();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state)
    {
        FILE* f = fopen(s.input.c_str(), "rb");
        size_t lines = 0, bytes = 0, got;
        while ((got = fread(buffer.data(), 1, buffer.size(), f)) > 0)
        {
            const char* p = buffer.data();
            const char* end = p + got;
            while (const char* lf = (const char*)memchr(p, '\n', (size_t)(end - p)))
            {
                ++lines;
                bytes += (size_t)(lf - p);
                p = lf + 1;
            }
            bytes += (size_t)(end - p);
        }
        fclose(f);
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text.size());
}

// The argument: blocks written on a second thread when a core is free (0),
// never (1), always (2).
void BM_IniWrite(benchmark::State& state)
{
    const Sample& s = GetSample();
    CHmIniWriter::SetWriteBehind((CHmIniWriter::EWriteBehind)state.range(0));
    const std::string out = s.folder + "written.vep";
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        CHmIniWriter writer(CHmString(out.c_str()));
        for (const Line& line : s.lines)
        {
            if (!line.key)
                writer.StartSection(line.value);
            else
                writer.WriteString(line.key, line.value);
        }
        if (!writer.Close())
            state.SkipWithError("write failed");
    }
    CHmIniWriter::SetWriteBehind(CHmIniWriter::EWriteBehind::eWhenCoreFree);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text.size());
}

// The writer's own work without the kernel's: every block is handed to a sink
// that only counts it.
class CountingSink : public CHmIniWriter
{
public:
    explicit CountingSink(const CHmString& path) : CHmIniWriter(path, SToSink{}) {}
    size_t m_nBytes = 0;
    bool Flush() { return FlushBlock(); }

protected:
    bool WriteOut(const char* data, size_t length) override
    {
        benchmark::DoNotOptimize(data);
        m_nBytes += length;
        return true;
    }
};

void BM_IniFormatOnly(benchmark::State& state)
{
    const Sample& s = GetSample();
    for (auto _ : state)
    {
        CountingSink writer(CHmString((s.folder + "unused.vep").c_str()));
        for (const Line& line : s.lines)
        {
            if (!line.key)
                writer.StartSection(line.value);
            else
                writer.WriteString(line.key, line.value);
        }
        writer.Flush();
        benchmark::DoNotOptimize(writer.m_nBytes);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text.size());
}

// Baseline: the same text handed to fwrite in one call.
void BM_BaselineFwrite(benchmark::State& state)
{
    const Sample& s = GetSample();
    const std::string out = s.folder + "fwrite.vep";
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove(out);
        state.ResumeTiming();
        FILE* f = fopen(out.c_str(), "wb");
        fwrite("\xEF\xBB\xBF\n", 1, 4, f);
        fwrite(s.text.data(), 1, s.text.size(), f);
        fclose(f);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text.size());
}

BENCHMARK(BM_BaselineLineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniWrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IniFormatOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
