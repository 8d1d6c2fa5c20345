// Saving and loading a large project (5 floors, 2,000 walls, 10,000 objects)
// in both forms, and the deep copy; baselines in the same run: the reader's
// raw pass over the same text, and zlib's own deflate of the same bytes at
// the archive's level.

#include <benchmark/benchmark.h>

#include "app/AppCore.h"
#include "foundation/AppHelper.h"
#include "document/VEProject.h"
#include "foundation/MyIniFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <zlib.h>

namespace {

class BenchHost : public IHmAppHelperCallback
{
public:
    CHmString m_sRoot;
    CHmString GetUserAppDataPath() override { return m_sRoot; }
    CHmString GetUserAppRoamingDataPath() override { return m_sRoot; }
    CHmString GetUserDocsPath() override { return m_sRoot; }
};

// The sample's folder goes when the program ends, so that runs do not pile
// up copies of the large files in the temporary folder.
std::string g_SampleFolder;

void RemoveSampleFolder()
{
    std::error_code ignored;
    if (!g_SampleFolder.empty())
        std::filesystem::remove_all(g_SampleFolder, ignored);
}

struct Sample
{
    BenchHost host;
    CHmProject* project = nullptr;
    CHmString plain, archive;
    std::string text;

    Sample()
    {
        char pattern[] = "/tmp/vellomar-bench-XXXXXX";
        host.m_sRoot = CHmString(mkdtemp(pattern)) + "/";
        g_SampleFolder = pattern;
        std::atexit(RemoveSampleFolder);
        HM_SetAppHelperCallback(&host);
        HM_GetCore();
        project = new CHmProject();
        project->m_bReportErrors = false;
        while (project->GetFloorCount() < 5)
            project->m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < 5; ++f)
        {
            CHmFloor* floor = project->m_Floors[(size_t)f];
            floor->m_Walls.m_Walls.clear();
            for (int w = 0; w < 400; ++w)
            {
                CHmWall wall;
                wall.Set(w * 10.0, 0, w * 10.0, 300, CHmWall::ALIGN_CENTER, 10, 250, 250, true, false);
                floor->m_Walls.m_Walls.push_back(wall);
            }
            for (int o = 0; o < 2000; ++o)
            {
                CHmPart* part = floor->GetNewObject(nullptr, true);
                part->m_bUsed = true;
                part->m_dPosX = o % 100 * 40.0;
                part->m_dPosY = o / 100 * 40.0;
                part->m_sCaption = "Object";
            }
        }
        plain = host.m_sRoot + "big-plain.vep";
        archive = host.m_sRoot + "big-archive.vep";
        project->SaveToFile(plain, false, nullptr);
        project->SaveToFile(archive, true, nullptr);
        std::ifstream in(plain.c_str(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
};

Sample& TheSample()
{
    static Sample* sample = new Sample();
    return *sample;
}

void BM_SavePlain(benchmark::State& state)
{
    Sample& s = TheSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.project->SaveToFile(s.host.m_sRoot + "out-plain.vep", false, nullptr));
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

void BM_SaveArchive(benchmark::State& state)
{
    Sample& s = TheSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.project->SaveToFile(s.host.m_sRoot + "out-archive.vep", true, nullptr));
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

void BM_Load(benchmark::State& state, bool archive)
{
    Sample& s = TheSample();
    for (auto _ : state)
    {
        CHmProject p;
        p.m_bReportErrors = false;
        benchmark::DoNotOptimize(p.LoadFromFile(archive ? s.archive : s.plain, nullptr, nullptr, false, 0));
        p.RemoveTempFiles();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

void BM_LoadPlain(benchmark::State& state) { BM_Load(state, false); }
void BM_LoadArchive(benchmark::State& state) { BM_Load(state, true); }

void BM_CopyTo(benchmark::State& state)
{
    Sample& s = TheSample();
    for (auto _ : state)
    {
        CHmProject copy;
        s.project->CopyTo(&copy);
        benchmark::DoNotOptimize(copy.GetFloorCount());
    }
}

// Baseline: the reader's own pass over every section and key of the same file.
void BM_BaselineReaderRaw(benchmark::State& state)
{
    struct Sink : IHmReadIniClient
    {
        size_t n = 0;
        bool OnReadIniValue(const CHmString& k, const CHmString& v, CHmIniFileReader*) override
        {
            n += (size_t)(k.Length() + v.Length());
            return true;
        }
    } sink;
    Sample& s = TheSample();
    for (auto _ : state)
    {
        CHmIniFileReader reader(s.plain, 0);
        reader.Start();
        while (!reader.m_sSectionName.IsEmpty())
            reader.ReadSection(&sink);
        benchmark::DoNotOptimize(sink.n);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

// Baseline: zlib alone deflating the same text at level 1.
void BM_BaselineZlibDeflate(benchmark::State& state)
{
    Sample& s = TheSample();
    std::string out(compressBound(s.text.size()), '\0');
    for (auto _ : state)
    {
        uLongf size = out.size();
        compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(s.text.data()),
                  s.text.size(), 1);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

} // namespace

BENCHMARK(BM_SavePlain)->Unit(benchmark::kMillisecond);
// The project text is deflated on a second thread while it is made: the CPU
// column counts both threads.
BENCHMARK(BM_SaveArchive)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReaderRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
