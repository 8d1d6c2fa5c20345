// Writing the objects of a floor as an X3D scene: 10,000 mixed objects
// (plain shapes, library objects, extruded polygons, shelves, stairs, corner
// sofas, in ten colours and many sizes) through CHmPart::ExportToVRML, beside
// a baseline measured in the same run: as many plain Transform/Box nodes
// written with fprintf. A third figure is the time tovrmlx3d needs to load
// each result, so the cost of the smaller, shared scene shows on the reading
// side too. Medians of five repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/AppHelper.h"
#include "objects/PartPayloadStairs.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"

namespace
{
constexpr int kObjects = 10000;

// An unset or empty TMPDIR falls back to /tmp. The names are fixed, so each repetition overwrites
// the file of the one before, and the export and parse benchmarks share scene.x3d.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vellomar_bench_" + name;
}

// Everything follows from i alone, so each run writes the same scene. For i = 1234, k is 4
// (library object 313), the place is (4080, 1440), the size 98 x 54 x 192 and the rotation 150.
CHmPart Make(int i)
{
    // Pairs of type and library id, the id 0 for kinds that are not library objects. Indexed by i
    // % 10, each row serves 1,000 of the objects.
    static const int kinds[][2] = {{HM_PT_RECTANGLE, 0}, {HM_PT_CIRCLE, 0},         {HM_PT_LIBRARYOBJECT, 5},
                                   {HM_PT_POLYGON, 0},   {HM_PT_LIBRARYOBJECT, 313}, {HM_PT_LIBRARYOBJECT, 65},
                                   {HM_PT_LIBRARYOBJECT, 298}, {HM_PT_HEXAGON, 0},   {HM_PT_LIBRARYOBJECT, 20},
                                   {HM_PT_TRIANGLE, 0}};
    CHmPart p(CHmPart::RawTag{});
    const int k = i % 10;
    p.m_nType = static_cast<int16_t>(kinds[k][0]);
    p.m_nLibObjID = kinds[k][1];
    p.m_bUsed = true;
    p.m_dPosX = (i % 100) * 120.0;
    p.m_dPosY = (i / 100) * 120.0;
    // The multipliers share no factor with the moduli, so width and height each take all 60 values
    // and the z height all 150. Kind and size together repeat after 300 objects, so the scene
    // holds many equal shapes.
    p.m_dWidth = 40 + (i * 7) % 60;
    p.m_dHeight = 40 + (i * 11) % 60;
    p.m_dZHeight = 50 + (i * 13) % 150;
    p.m_dRotation = (i * 15) % 360;
    p.m_dThickness = 3;
    p.m_nSubType = k == 4 ? 0x0303 : 0;
    // Seven greys, 0x202020 to 0xE0E0E0; no factor up to 7 carries into the next byte. i / 10
    // gives ten neighbours, one of each kind, the same grey.
    p.SetFillColor(0x202020u * static_cast<unsigned>(1 + (i / 10) % 7));
    if (k == 3)
        p.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(800, 1000), CHmDPoint(0, 700)};
    if (k == 5)
        p.m_pPayload = new CHmStairsPayload();
    return p;
}

// Built on the first call and kept as the unchanged master: the export works on copies, the plain
// baseline reads it directly.
const std::vector<CHmPart>& Objects()
{
    static std::vector<CHmPart> parts = [] {
        std::vector<CHmPart> v;
        v.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i)
            v.push_back(Make(i));
        return v;
    }();
    return parts;
}

// The dependency file is read on the first call only; later scenes reuse the map.
const HmProtoDependsMap& Depends()
{
    static HmProtoDependsMap deps = [] {
        HmProtoDependsMap d;
        SHm3DExportPars::LoadProtoDepends(d, CHmString(VELLOMAR_RESOURCES) + "/lib-proto-depends.txt");
        return d;
    }();
    return deps;
}

// The export may change objects (a triangle without points gets its
// outline), so it works on a copy made outside the timed part.
void WriteScene(const std::string& path, std::vector<CHmPart>& parts)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    SHm3DExportPars pars;
    pars.pFile = f;
    pars.dScale = 0.01;
    pars.eViewerMode = HM_3D_VIEWER_OTHER;
    pars.sProtoFolder = CHmString(VELLOMAR_RESOURCES) + "/lib-x3d/";
    pars.sProtoExt = ".x3d";
    pars.pProtoDepends = &Depends();
    // The generator is reached through the class, not through pars, so it is cleared before and
    // after each scene to keep one from leaking into the next.
    CHmWrlProtosGenerator::Clear();
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Full\" version=\"3.3\"><Scene>\n", f);
    // X3D wants a prototype declared before it is instanced, so one pass writes the declarations
    // of all the objects before the second writes the objects.
    for (CHmPart& p : parts)
        p.WriteVRMLProto(&pars);
    for (CHmPart& p : parts)
        p.ExportToVRML(&pars, nullptr, nullptr, 0, 0);
    std::fputs(CHmWrlProtosGenerator::GetLinesAtEOF().c_str(), f);
    std::fputs("\n</Scene>\n</X3D>\n", f);
    // pars still points at f here, so this has to come before fclose.
    CHmWrlProtosGenerator::FinishFile(&pars);
    std::fclose(f);
    CHmWrlProtosGenerator::Clear();
}

void WritePlain(const std::string& path)
{
    const std::vector<CHmPart>& parts = Objects();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Full\" version=\"3.3\"><Scene>\n", f);
    for (const CHmPart& p : parts) {
        const unsigned c = p.GetFillColor();
        // X3D's Y axis points up: the plan's y becomes Z and the z height becomes Y. The angle
        // changes sign and goes from degrees to radians, so 90 is written as -1.5708. The low
        // colour byte is red.
        std::fprintf(f,
                     "<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\" scale=\"%.3f %.3f %.3f\">"
                     "<Shape><Appearance><Material diffuseColor=\"%.2f %.2f %.2f\"/></Appearance><Box/></Shape>"
                     "</Transform>\n",
                     p.m_dPosX * 0.01, p.m_dPosZ * 0.01, p.m_dPosY * 0.01, -p.m_dRotation * 3.14159265 / 180,
                     p.m_dWidth * 0.01, p.m_dZHeight * 0.01, p.m_dHeight * 0.01, (c & 0xFF) / 255.0,
                     ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
    }
    std::fputs("</Scene>\n</X3D>\n", f);
    std::fclose(f);
}

void BM_ExportMixedObjects(benchmark::State& state)
{
    const std::string path = TempPath("scene.x3d");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CHmPart> parts = Objects();
        state.ResumeTiming();
        WriteScene(path, parts);
        state.PauseTiming();
        // Cleared by hand while the clock is stopped; left to the end of the scope, the 10,000
        // objects would be destroyed in timed code.
        parts.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_PlainFprintfBoxes(benchmark::State& state)
{
    const std::string path = TempPath("plain.x3d");
    // Builds the shared objects before the loop, so that the first timed pass does not pay for
    // them.
    Objects();
    for (auto _ : state)
        WritePlain(path);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Times the whole tovrmlx3d process, its start included. A non-zero status, which a missing
// program gives too, skips the benchmark instead of reporting a meaningless time.
void Parse(benchmark::State& state, const std::string& path)
{
    const std::string command = "ALSOFT_DRIVERS=null tovrmlx3d '" + path + "' --encoding=xml >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tovrmlx3d failed (is view3dscene installed?)");
            break;
        }
}

void BM_TovrmlParseExportedScene(benchmark::State& state)
{
    const std::string path = TempPath("scene.x3d");
    std::vector<CHmPart> parts = Objects();
    // Written here, outside the timed loop, so this benchmark also works when a filter runs it
    // alone.
    WriteScene(path, parts);
    Parse(state, path);
}

void BM_TovrmlParsePlainScene(benchmark::State& state)
{
    const std::string path = TempPath("plain.x3d");
    WritePlain(path);
    Parse(state, path);
}
} // namespace

BENCHMARK(BM_ExportMixedObjects)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainFprintfBoxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The parsing happens in a child process, which this process's CPU time would miss, hence real
// time. Each repetition is a single load.
BENCHMARK(BM_TovrmlParseExportedScene)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TovrmlParsePlainScene)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
