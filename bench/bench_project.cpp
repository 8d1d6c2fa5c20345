// Saving and loading a large project (5 floors, 2,000 walls, 10,000 varied
// objects) in both forms, and the deep copy; baselines in the same run: the
// reader's raw pass over the same text, and zlib's own deflate of the same
// bytes at the archive's level. Plain load and archive save also run at 4x
// and 16x the walls and objects, beside their baselines at the same scales.

#include <benchmark/benchmark.h>

#include "app/AppCore.h"
#include "foundation/AppHelper.h"
#include "document/VEProject.h"
#include "foundation/HeapSettings.h"
#include "foundation/MyIniFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

BenchHost& TheHost()
{
    static BenchHost* host = [] {
        BenchHost* h = new BenchHost();
        char pattern[] = "/tmp/vellomar-bench-XXXXXX";
        h->m_sRoot = CHmString(mkdtemp(pattern)) + "/";
        g_SampleFolder = pattern;
        std::atexit(RemoveSampleFolder);
        HM_SetAppHelperCallback(h);
        HM_GetCore();
        return h;
    }();
    return *host;
}

// A deterministic mix of what real plans hold: shapes, doors, windows,
// library pieces and polygons of varied size and rotation, captions of
// different lengths, some colours, textures and front appearances, a few
// comments and links; walls of varied thickness and height. Identical default
// objects would let the loader's and the writer's fast paths look better than
// they are on a user's file.
void BuildFloor(CHmFloor* floor, int f, int scale)
{
    static const int kinds[][2] = {{HM_PT_RECTANGLE, 0},       {HM_PT_CIRCLE, 0},  {HM_PT_LIBRARYOBJECT, 5},
                                   {HM_PT_POLYGON, 0},         {HM_PT_DOOR, 0},    {HM_PT_WINDOW, 0},
                                   {HM_PT_LIBRARYOBJECT, 313}, {HM_PT_HEXAGON, 0}, {HM_PT_LABEL, 0},
                                   {HM_PT_LIBRARYOBJECT, 20},  {HM_PT_ELLIPSE, 0}, {HM_PT_LINE, 0}};
    static const char* const captions[] = {"", "Chair", "Desk", "Living room sofa, three seats",
                                           "Bookshelf", "Kitchen cupboard with two doors and a drawer",
                                           "Lamp", "Bed 160 x 200"};
    const int walls = 400 * scale;
    const int objects = 2000 * scale;
    floor->m_Walls.m_Walls.clear();
    for (int w = 0; w < walls; ++w)
    {
        CHmWall wall;
        const double x = (w % 400) * 10.0, y = (w / 400) * 400.0;
        const double thickness = 8 + (w * 7 + f) % 25;
        const double height = 240 + (w * 13) % 60;
        wall.Set(x, y, x + (w % 3 == 0 ? 0 : 150), y + 300, w % 3, thickness, height, height + (w % 5 == 0 ? 20 : 0),
                 true, false);
        floor->m_Walls.m_Walls.push_back(wall);
    }
    for (int o = 0; o < objects; ++o)
    {
        CHmPart* part = floor->GetNewObject(nullptr, true);
        const int kind = (o + f) % 12;
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(kinds[kind][0]);
        part->m_nLibObjID = kinds[kind][1];
        part->m_dPosX = o % 100 * 40.0 + (o % 7) * 0.25;
        part->m_dPosY = o / 100 * 40.0 + (o % 3) * 1.5;
        part->m_dPosZ = kind == 5 ? 90 : 0;
        part->m_dWidth = 30 + (o * 7) % 150;
        part->m_dHeight = 20 + (o * 11) % 90;
        part->m_dZHeight = 40 + (o * 13) % 200;
        part->m_dRotation = (o * 15) % 360 + (o % 4 == 0 ? 0.5 : 0.0);
        part->m_sCaption = captions[(o * 5 + f) % 8];
        if (o % 3 == 0)
            part->SetFillColor(0x102030u * static_cast<unsigned>(1 + o % 7));
        if (o % 11 == 0)
        {
            part->m_AppearFill.m_Material1.m_sTexture = "/textures/wood-oak.jpg";
            part->m_AppearFill.m_nTiling = 1;
            part->m_AppearFill.m_dTileWidth = 50 + o % 30;
        }
        if (o % 5 == 0)
        {
            part->m_bFrontColorEnable = true;
            part->SetFrontColor(0x405060u + static_cast<unsigned>(o % 97));
            part->m_AppearFront.m_Material1.m_nTransparency = o % 40;
        }
        if (o % 9 == 0)
            part->m_clLineColor = 0x00336699u;
        if (o % 17 == 0)
            part->m_nLayer = 1 + o % 3;
        if (o % 50 == 0)
            part->m_sComment = "Ordered; delivery in the second week";
        if (o % 97 == 0)
            part->m_sFileLink = "https://example.org/catalogue/item";
        if (o % 13 == 0)
            part->m_nPrice = 1999 + o;
        if (kind == 3)
            part->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(800, 1000),
                                        CHmDPoint(0, 700 + o % 200)};
        if (kind == 4 || kind == 5)
            part->m_bSnapToWall = o % 2 == 0;
    }
}

struct Sample
{
    CHmProject* project = nullptr;
    CHmString plain, archive;
    std::string text;

    explicit Sample(int scale)
    {
        project = new CHmProject();
        project->m_bReportErrors = false;
        while (project->GetFloorCount() < 5)
            project->m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < 5; ++f)
            BuildFloor(project->m_Floors[(size_t)f], f, scale);
        const CHmString prefix = TheHost().m_sRoot + "big" + CHmString(std::to_string(scale).c_str());
        plain = prefix + "-plain.vep";
        archive = prefix + "-archive.vep";
        project->SaveToFile(plain, false, nullptr);
        project->SaveToFile(archive, true, nullptr);
        std::ifstream in(plain.c_str(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
};

// One project of a kind per scale (1x, 4x, 16x the walls and objects), made
// when a benchmark first asks for it.
template <class TSample> TSample& OnePerScale(int scale)
{
    static std::map<int, TSample*> samples;
    TSample*& sample = samples[scale];
    if (!sample)
        sample = new TSample(scale);
    return *sample;
}

Sample& TheSample(int scale = 1)
{
    return OnePerScale<Sample>(scale);
}

void BM_SavePlain(benchmark::State& state)
{
    Sample& s = TheSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.project->SaveToFile(TheHost().m_sRoot + "out-plain.vep", false, nullptr));
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

void BM_SaveArchive(benchmark::State& state)
{
    Sample& s = TheSample((int)state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.project->SaveToFile(TheHost().m_sRoot + "out-archive.vep", true, nullptr));
    state.SetBytesProcessed(state.iterations() * (int64_t)s.text.size());
}

void BM_Load(benchmark::State& state, bool archive)
{
    Sample& s = TheSample((int)state.range(0));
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
    Sample& s = TheSample((int)state.range(0));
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
    Sample& s = TheSample((int)state.range(0));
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

// A project whose doors and windows sit in its walls, as a person's do: each
// snapped one is placed on a wall of its floor, of every wall in turn, so
// that opening the project attaches every one of them to the wall it lies in.
struct SnappedSample
{
    CHmString path;

    explicit SnappedSample(int scale)
    {
        CHmProject project;
        project.m_bReportErrors = false;
        while (project.GetFloorCount() < 5)
            project.m_Floors.push_back(new CHmFloor());
        for (int f = 0; f < 5; ++f)
        {
            CHmFloor* floor = project.m_Floors[(size_t)f];
            BuildFloor(floor, f, scale);
            const auto& walls = floor->m_Walls.m_Walls;
            int k = 0;
            for (CHmPart& part : floor->m_Parts)
            {
                if (!part.m_bUsed || !part.m_bSnapToWall)
                    continue;
                const CHmWall& wall = walls[(size_t)((k * 7 + f) % (int)walls.size())];
                const double along = 0.2 + 0.15 * (k % 5);
                part.m_dPosX = wall.m_Start.x + along * (wall.m_End.x - wall.m_Start.x);
                part.m_dPosY = wall.m_Start.y + along * (wall.m_End.y - wall.m_Start.y);
                part.m_dWidth = 60 + (k * 10) % 40;
                part.m_dRotation = wall.m_dAngle;
                ++k;
            }
        }
        path = TheHost().m_sRoot + "snapped" + CHmString(std::to_string(scale).c_str()) + ".vep";
        project.SaveToFile(path, false, nullptr);
    }
};

SnappedSample& TheSnappedSample(int scale)
{
    return OnePerScale<SnappedSample>(scale);
}

// The core's open of the project with its doors and windows in the walls:
// the read, the walls rebuilt, the plan and every snapped object attached.
void BM_OpenSnapped(benchmark::State& state)
{
    SnappedSample& s = TheSnappedSample((int)state.range(0));
    CHmAppCore* core = HM_GetCore();
    for (auto _ : state)
        benchmark::DoNotOptimize(core->OpenMainProject(s.path, true));
}

// Baseline: the read of the same file alone.
void BM_BaselineReadSnapped(benchmark::State& state)
{
    SnappedSample& s = TheSnappedSample((int)state.range(0));
    for (auto _ : state)
    {
        CHmProject p;
        p.m_bReportErrors = false;
        benchmark::DoNotOptimize(p.LoadFromFile(s.path, nullptr, nullptr, false, 0));
        p.RemoveTempFiles();
    }
}

} // namespace

BENCHMARK(BM_SavePlain)->Unit(benchmark::kMillisecond);
// The project text is deflated on a second thread while it is made: the CPU
// column counts both threads.
// The argument is the project's scale: 1x, 4x and 16x the walls and objects,
// so that the growth shows beside the baselines at the same scales.
BENCHMARK(BM_SaveArchive)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_CopyTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReaderRaw)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_BaselineZlibDeflate)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
// The argument is the scale again: the open should grow as the project does.
BENCHMARK(BM_OpenSnapped)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_BaselineReadSnapped)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Arg(16);
// The benchmark sets the heap up as the program does: loading one project
// after another reuses the memory the previous one freed.
int main(int argc, char** argv)
{
    HM_KeepFreedHeapForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
