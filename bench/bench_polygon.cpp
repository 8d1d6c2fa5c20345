// Polygon measures and hole subtraction, each beside a baseline measured in
// the same run: Clipper's difference for the subtraction, and Clipper's
// point-in-polygon for ours. The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/DPolygon.h"

#ifdef VELLOMAR_HAVE_CLIPPER
#include <polyclipping/clipper.hpp>
#endif

namespace
{
// Times hole subtraction, area and point-in-polygon on one fixed set of shapes. Outline(), Holes()
// and Queries() build the inputs once, and both sides work from the same data, with Clipper's copy
// scaled to integers. Benchmarks pair up by name, BM_X_Ours with BM_X_Clipper; the reporter stores
// their times under those names while they run, and main prints the ratios afterwards. Without
// VELLOMAR_HAVE_CLIPPER only our side is built and no ratio lines appear.
constexpr int kOutlineVertices = 2000;
constexpr int kHoles = 50;
constexpr int kQueryPoints = 100000;
constexpr double kClipperScale = 1000.0; // Clipper works on integers

// A wavy ring of radius about 1000, positive shoelace sum.
CHmDPolygon MakeOutline()
{
    CHmDPolygon poly;
    for (int i = 0; i < kOutlineVertices; ++i) {
        const double a = 2 * std::numbers::pi * i / kOutlineVertices;
        // 37 waves round the ring keep the radius between 980 and 1020 and make the outline
        // concave in places, at about 54 vertices a wave.
        const double r = 1000 + 20 * std::sin(a * 37);
        poly.m_Points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    poly.m_iKind = CHmDPolygon::KIND_OUTLINE;
    return poly;
}

CHmDPolygon Square(double cx, double cy, double h)
{
    // Against the outline's sense, as the cut expects.
    CHmDPolygon hole;
    // h is half the side, so h = 25 gives a 50 by 50 square. With y up the corners run clockwise,
    // giving a negative shoelace sum.
    hole.m_Points = {{cx - h, cy - h}, {cx - h, cy + h}, {cx + h, cy + h}, {cx + h, cy - h}};
    hole.m_iKind = CHmDPolygon::KIND_HOLE;
    return hole;
}

// 40 holes on a grid well inside, 10 across the outline's edge.
std::vector<CHmDPolygon> MakeHoles()
{
    std::vector<CHmDPolygon> holes;
    // Eight columns by five rows. The farthest corner, (485, -375), lies about 613 from the
    // centre, well short of 980, and steps of 130 and 170 keep the 50-wide squares apart.
    for (int i = 0; i < 40; ++i)
        holes.push_back(Square(-450 + (i % 8) * 130, -350 + (i / 8) * 170, 25));
    for (int i = 0; i < kHoles - 40; ++i) {
        // Centres sit at 18, 54, 90 degrees and so on, at distance 1000. Reaching 40 each way,
        // every square straddles the edge whatever the wave does there.
        const double a = 2 * std::numbers::pi * (i + 0.5) / (kHoles - 40);
        holes.push_back(Square(1000 * std::cos(a), 1000 * std::sin(a), 40));
    }
    return holes;
}

std::vector<CHmDPoint> MakeQueries()
{
    // The fixed seed repeats the same points from run to run. The range covers the whole ring with
    // a margin, so about 65% of them fall inside.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> dist(-1100, 1100);
    std::vector<CHmDPoint> pts;
    pts.reserve(kQueryPoints);
    for (int i = 0; i < kQueryPoints; ++i)
        pts.emplace_back(dist(rng), dist(rng));
    return pts;
}

const CHmDPolygon& Outline()
{
    static const CHmDPolygon poly = MakeOutline();
    return poly;
}
const std::vector<CHmDPolygon>& Holes()
{
    static const std::vector<CHmDPolygon> holes = MakeHoles();
    return holes;
}
const std::vector<CHmDPoint>& Queries()
{
    static const std::vector<CHmDPoint> pts = MakeQueries();
    return pts;
}

double TotalArea(const std::vector<CHmDPolygon>& pieces)
{
    double d = 0;
    for (const CHmDPolygon& p : pieces)
        d += p.GetArea();
    return d;
}

#ifdef VELLOMAR_HAVE_CLIPPER
// Rounds to the nearest thousandth of a unit: 12.3456 becomes 12346. Only the points carry over,
// not m_iKind.
ClipperLib::Path ToPath(const CHmDPolygon& poly)
{
    ClipperLib::Path path;
    path.reserve(poly.m_Points.size());
    for (const CHmDPoint& p : poly.m_Points)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale)));
    return path;
}

ClipperLib::Paths ClipperSubtract(const CHmDPolygon& outline, const std::vector<CHmDPolygon>& holes)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToPath(outline), ClipperLib::ptSubject, true);
    for (const CHmDPolygon& h : holes)
        clipper.AddPath(ToPath(h), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    // The holes wind negatively, and non-zero filling still counts them as solid; a positive fill
    // rule would ignore them.
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

double ClipperArea(const ClipperLib::Paths& paths)
{
    double d = 0;
    for (const ClipperLib::Path& p : paths)
        d += ClipperLib::Area(p); // holes come out negative
    // The sign is dropped only after the holes have been subtracted. Lengths were scaled by 1000,
    // so areas shrink by 1,000,000.
    return std::fabs(d) / (kClipperScale * kClipperScale);
}
#endif

void BM_Subtract_Ours(benchmark::State& state)
{
    std::vector<CHmDPolygon> pieces;
    for (auto _ : state) {
        // A fresh copy each pass keeps anything the call does to the vector from reaching the next
        // pass. The copying is part of the measured time.
        std::vector<CHmDPolygon> holes = Holes();
        pieces = CHmDPolygon::RemoveHoles({Outline()}, holes);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    state.counters["area"] = TotalArea(pieces);
}
BENCHMARK(BM_Subtract_Ours)->Unit(benchmark::kMillisecond);

#ifdef VELLOMAR_HAVE_CLIPPER
void BM_Subtract_Clipper(benchmark::State& state)
{
    ClipperLib::Paths result;
    for (auto _ : state) {
        // Converting the outline and holes to integer paths happens inside this call, so it is
        // timed too.
        result = ClipperSubtract(Outline(), Holes());
        benchmark::DoNotOptimize(result.data());
    }
    // Counts contours, with an enclosed hole as a path of its own, so this need not match our
    // piece count even when the areas agree.
    state.counters["pieces"] = static_cast<double>(result.size());
    state.counters["area"] = ClipperArea(result);
}
BENCHMARK(BM_Subtract_Clipper)->Unit(benchmark::kMillisecond);
#endif

void BM_Area_Ours(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Outline().GetArea());
}
BENCHMARK(BM_Area_Ours)->Unit(benchmark::kMicrosecond);

#ifdef VELLOMAR_HAVE_CLIPPER
void BM_Area_Clipper(benchmark::State& state)
{
    // Converted before the loop, so only the area computation is timed.
    const ClipperLib::Path path = ToPath(Outline());
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipperLib::Area(path));
}
BENCHMARK(BM_Area_Clipper)->Unit(benchmark::kMicrosecond);
#endif

void BM_PointInPolygon_Ours(benchmark::State& state)
{
    const CHmDPolygon& poly = Outline();
    const std::vector<CHmDPoint>& pts = Queries();
    int nInside = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter shows one pass's count however many iterations run.
        nInside = 0;
        for (const CHmDPoint& p : pts)
            nInside += poly.PtInPolygon(p) ? 1 : 0;
        benchmark::DoNotOptimize(nInside);
    }
    state.counters["inside"] = nInside;
}
BENCHMARK(BM_PointInPolygon_Ours)->Unit(benchmark::kMillisecond);

#ifdef VELLOMAR_HAVE_CLIPPER
void BM_PointInPolygon_Clipper(benchmark::State& state)
{
    const ClipperLib::Path path = ToPath(Outline());
    std::vector<ClipperLib::IntPoint> pts;
    for (const CHmDPoint& p : Queries())
        pts.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                         static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale)));
    int nInside = 0;
    for (auto _ : state) {
        nInside = 0;
        // Clipper returns 0 outside, 1 inside and -1 on the boundary, so boundary points count as
        // inside here.
        for (const ClipperLib::IntPoint& p : pts)
            nInside += ClipperLib::PointInPolygon(p, path) != 0 ? 1 : 0;
        benchmark::DoNotOptimize(nInside);
    }
    state.counters["inside"] = nInside;
}
BENCHMARK(BM_PointInPolygon_Clipper)->Unit(benchmark::kMillisecond);
#endif

// Console output as usual, plus the time ratios of ours against the baseline.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregate rows such as mean and median are skipped; a repeated run of the same name
        // overwrites the earlier time.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_Times[run.benchmark_name()] = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nRatio ours / baseline (real time; above 1 means ours is slower):\n");
        for (const char* sWhat : {"Subtract", "Area", "PointInPolygon"}) {
            // The lookup needs the exact registered name. Adding an argument to a benchmark
            // appends a suffix to its name, and its ratio would silently disappear.
            const auto ours = m_Times.find(std::string("BM_") + sWhat + "_Ours");
            const auto base = m_Times.find(std::string("BM_") + sWhat + "_Clipper");
            if (ours != m_Times.end() && base != m_Times.end() && base->second > 0)
                std::printf("  %-16s %.2f\n", sWhat, ours->second / base->second);
        }
        // The grid holes remove 40 × 2500 = 100,000 and the edge holes roughly half of 10 × 6400,
        // so both 'area' counters should be about 132,000 below this figure.
        const double dExpected = Outline().GetArea();
        std::printf("Outline area %.1f; the holes take a part of it: compare the 'area' counters.\n", dExpected);
    }

private:
    std::map<std::string, double> m_Times;
};
} // namespace

int main(int argc, char** argv)
{
    // Removes the flags the library knows from argv, so whatever remains is reported as
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
