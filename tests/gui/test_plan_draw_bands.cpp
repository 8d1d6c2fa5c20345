// The plan drawn in bands (stacked rows, or tiles of them side by side) on
// several threads shows exactly the pixels of the same plan drawn whole on
// one thread: a plan of every simple
// kind of object with captions, groups, a selection and grid labels, at
// several zooms and origins, with bands of uneven heights, with an update
// rectangle smaller than the picture, and the shipped sample project with
// its rooms, walls, textures and library objects. The same tests run under
// ThreadSanitizer (scripts/test.sh --sanitize).

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "plan/PlanBandsQt.h"
#include "support/TestHost.h"
#include "support/GroupMembers.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

void AddGroup(CHmFloor* floor, double x, double y)
{
    CHmPart* group = floor->GetNewObject(nullptr, true);
    group->m_bUsed = true;
    group->m_nType = HM_PT_COMPLEX;
    group->m_dPosX = x;
    group->m_dPosY = y;
    group->m_dWidth = 60;
    group->m_dHeight = 40;
    group->m_dRotation = 30;
    HM_AddGroupMembers(*group);
}

// The varied plan with two groups and a selection.
void FillPlan(CHmAppCore* core)
{
    HM_FillVariedPlan(core, kW, kH, 700);
    CHmFloor* floor = core->m_pProject->GetFloor();
    AddGroup(floor, 200, 95);
    AddGroup(floor, 500, 300);
    core->ClearSelection(false);
    core->SetSelection(40, false);
}

const int kFlags = CHmAppCore::HM_DRAWFLAG_CAPTIONS | CHmAppCore::HM_DRAWFLAG_GRID |
                   CHmAppCore::HM_DRAWFLAG_GRID_LABELS | CHmAppCore::HM_DRAWFLAG_FLOOR_TEXTURES |
                   CHmAppCore::HM_DRAWFLAG_SELECTION;

QImage Redraw(CHmAppCore* core, int x, int y, const HmRECT& update, int bands)
{
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        CHmQtDC dc(&painter, true, false);
        if (bands == 0)
            core->DrawProject(&dc, x, y, update, kFlags);
        else
            HM_DrawProjectInBands(core, dc, x, y, update, kFlags, bands);
    }
    painter.end();
    return image;
}

// On a difference both pictures and where they differ (red) are kept.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& within = QRect(0, 0, kW, kH))
{
    int differing = 0;
    QImage where = a.convertToFormat(QImage::Format_ARGB32);
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
            {
                ++differing;
                where.setPixel(x, y, qRgb(255, 0, 0));
            }
    if (differing)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        const QString base = QString(VELLOMAR_ARTEFACTS) + "/plan-draw-bands-differ";
        a.save(base + "-whole.png");
        b.save(base + "-banded.png");
        where.save(base + "-where.png");
    }
    return differing;
}

class PlanDrawBands : public testing::Test
{
protected:
    PlanDrawBands()
    {
        CHmQtDC::InstallPlatformServices();
        CHmAppCore::SetBandsPayFromParts(0);
    }
    ~PlanDrawBands() override { CHmAppCore::SetBandsPayFromParts(1000); }
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore = HM_GetCore();
};
} // namespace

TEST_F(PlanDrawBands, ABandedRedrawEqualsTheWholeRedrawPixelForPixelAtEveryZoomOriginAndBandCount)
{
    FillPlan(m_pCore);
    QImage blank(kW, kH, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    struct SCase
    {
        double zoom;
        int x, y, bands;
    };
    // Bands laid as tiles (columns of stacked bands) for the most, stacked
    // over the whole width where the plan shows as a narrow column (the last).
    for (const SCase& c : {SCase{1.0, 13, -9, 0}, SCase{0.5, 40, 25, 4}, SCase{2.0, -310, -207, 13},
                           SCase{1.0, 0, 0, 7}, SCase{2.5, -310, -207, 13}, SCase{2.5, -100, -50, 5},
                           SCase{1.0, 720, 0, 8}})
    {
        m_pCore->m_dZoom = c.zoom;
        m_pCore->RebuildRoom();
        const HmRECT whole{0, 0, kW, kH};
        // The first redraw makes the fills' tiles, the next ones read them.
        Redraw(m_pCore, c.x, c.y, whole, 0);
        const QImage serial = Redraw(m_pCore, c.x, c.y, whole, 0);
        const QImage banded = Redraw(m_pCore, c.x, c.y, whole, c.bands);
        EXPECT_EQ(DifferingPixels(serial, banded), 0) << "zoom " << c.zoom << ", " << c.bands << " bands";
        EXPECT_NE(banded, blank) << "the plan must show its objects at zoom " << c.zoom;
        if (c.zoom == 1.0 && c.bands == 7)
        {
            QDir().mkpath(VELLOMAR_ARTEFACTS);
            banded.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-bands.png");
        }
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, ABandedRedrawOfObjectsWithWideLinesEqualsTheWholeRedrawPixelForPixel)
{
    // Bands leave out an object whose measure, or whose pens' reach past
    // its rectangle, keeps it out of their rows: wide outlines' corners and
    // wide lines' square ends must lie within both.
    FillPlan(m_pCore);
    CHmFloor* floor = m_pCore->m_pProject->GetFloor();
    for (int i = 0; i < floor->GetPartCount(); ++i)
        if (CHmPart* part = floor->SafeGetPart(i))
        {
            part->m_fLineThick = static_cast<float>(1 + (i * 3) % 24);
            part->InvalidateCache();
        }
    for (const double zoom : {1.0, 2.5})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        const HmRECT whole{0, 0, kW, kH};
        Redraw(m_pCore, -7, 5, whole, 0);
        const QImage serial = Redraw(m_pCore, -7, 5, whole, 0);
        const QImage banded = Redraw(m_pCore, -7, 5, whole, 17);
        EXPECT_EQ(DifferingPixels(serial, banded), 0) << "zoom " << zoom;
    }
    m_pCore->m_dZoom = 1.0;
}

// An object of a plan of pens, turned by `angle`; `ends` a measure line's.
struct SPenObject
{
    int kind;
    float thick;
    double x, y, w, h, angle;
    int ends;
    const char* caption;
};

// A plan of just those objects.
void FillPenObjects(CHmAppCore* core, const std::vector<SPenObject>& objects)
{
    CHmProject* project = core->m_pProject;
    project->m_dWidth = kW - 120;
    project->m_dHeight = kH - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    for (const SPenObject& o : objects)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(o.kind);
        p->m_dPosX = o.x;
        p->m_dPosY = o.y;
        p->m_dWidth = o.w;
        p->m_dHeight = o.h;
        p->m_dRotation = o.angle;
        p->m_fLineThick = o.thick;
        p->m_nLineEnds = o.ends;
        p->m_clLineColor = 0x203040 + 0x1010 * o.ends;
        p->SetFillColor(0x60A040);
        p->m_clTextColor = 0x101010;
        p->m_sCaption = o.caption;
    }
    core->RebuildRoom();
    core->UpdateFloorPlan();
}

// Open lines of wide pens, plain, measuring and broken, at angles from
// flat to steep, long enough to cross several bands and the picture's
// edges: the toolkit cuts such a line where a clip ends before it steps
// along it.
void FillWideLines(CHmAppCore* core)
{
    FillPenObjects(core, {
        {HM_PT_LINE, 2, 100, 30, 1, 500, 7, 0, ""},               {HM_PT_LINE, 3, 400, 200, 1, 420, 33, 0, ""},
        {HM_PT_LINE, 5, 250, 300, 1, 560, 61, 0, ""},             {HM_PT_LINE, 8, 600, 250, 1, 380, 89, 0, ""},
        {HM_PT_LINE, 13, 150, 250, 1, 700, 118, 0, ""},           {HM_PT_LINE, 24, 700, 300, 1, 300, 152, 0, ""},
        {HM_PT_LINE, 4, 820, 50, 1, 900, 45, 0, ""},              {HM_PT_LINE, 6, -60, 500, 1, 900, 12.5, 0, ""},
        {HM_PT_MEASLINE, 3, 300, 100, 40, 400, 20, 1, "%LENGTH%"}, {HM_PT_MEASLINE, 5, 500, 350, 40, 450, 71, 2, "%LENGTH%"},
        {HM_PT_MEASLINE, 9, 200, 200, 40, 350, 135, 3, "%LENGTH%"}, {HM_PT_MEASLINE, 2, 650, 150, 40, 520, 100, 4, "%LENGTH%"},
        {HM_PT_POLYLINE, 4, 350, 250, 40, 300, 25, 0, ""},        {HM_PT_POLYLINE, 11, 100, 350, 40, 260, 250, 0, ""},
        {HM_PT_POLYLINE, 7, 560, 120, 40, 240, 301, 0, ""},
    });
}

TEST_F(PlanDrawBands, WideOpenLinesDrawnInBandsOrInADirtyRectangleShowThePixelsOfTheWholeRedraw)
{
    FillWideLines(m_pCore);
    struct SCase
    {
        double zoom;
        int x, y, bands;
        HmRECT update;
    };
    const HmRECT whole{0, 0, kW, kH};
    for (const SCase& c : {SCase{1.0, 0, 0, 7, whole}, SCase{1.0, -13, 21, 13, whole}, SCase{0.5, 40, 25, 5, whole},
                           SCase{2.5, -310, -207, 17, whole}, SCase{1.3, -37, -3, 9, whole},
                           SCase{1.0, 0, 0, 0, HmRECT{211, 143, 377, 260}}, SCase{2.5, -310, -207, 0, HmRECT{5, 5, 60, 590}},
                           SCase{1.0, -13, 21, 9, HmRECT{130, 97, 517, 431}}})
    {
        m_pCore->m_dZoom = c.zoom;
        m_pCore->RebuildRoom();
        const QImage serial = Redraw(m_pCore, c.x, c.y, whole, 0);
        const QRect within(c.update.left, c.update.top, c.update.right - c.update.left,
                           c.update.bottom - c.update.top);
        EXPECT_EQ(DifferingPixels(serial, Redraw(m_pCore, c.x, c.y, c.update, c.bands), within), 0)
            << "zoom " << c.zoom << ", " << c.bands << " bands, update at " << c.update.left << ", " << c.update.top;
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, ARepaintOfASmallRectangleNearAnObjectShowsWhatTheWholeRedrawShowsThere)
{
    // Objects whose drawing reaches well past their rectangles without a
    // caption to measure (wide pens, turned), and long captions; small
    // repaints beside each, as a move or an edit of a neighbour asks.
    m_pCore->m_dZoom = 1.0;
    FillPenObjects(m_pCore, {
        {HM_PT_RECTANGLE, 60, 80, 80, 90, 60, 0, 0, ""},    {HM_PT_ELLIPSE, 30, 300, 70, 80, 50, 20, 0, ""},
        {HM_PT_HEXAGON, 24, 520, 80, 70, 70, 45, 0, ""},    {HM_PT_LINE, 36, 700, 60, 1, 120, 30, 0, ""},
        {HM_PT_POLYLINE, 28, 120, 300, 90, 80, 10, 0, ""},  {HM_PT_ARROW, 20, 330, 300, 40, 90, 75, 0, ""},
        {HM_PT_MEASLINE, 22, 520, 300, 40, 140, 110, 0, ""},
        {HM_PT_RECTANGLE, 1, 700, 300, 12, 10, 35, 0, "A caption far too long for so small a box"},
        {HM_PT_TRIANGLE, 3, 150, 470, 120, 70, 57, 0, "Turned caption in its box"},
    });
    CHmFloor* floor = m_pCore->m_pProject->GetFloor();
    const HmRECT whole{0, 0, kW, kH};
    const QImage serial = Redraw(m_pCore, 0, 0, whole, 0);
    const int ox = m_pCore->m_nLeftMarginPix, oy = m_pCore->m_nTopMarginPix;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        HmRECT r;
        floor->SafeGetPart(i)->GetCachedDrawingRect(&r, ox, oy, 1.0);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        for (const int d : {12, 17, 24})
            for (const QPoint at : {QPoint(r.left - d, cy), QPoint(r.right + d, cy), QPoint(cx, r.top - d),
                                    QPoint(cx, r.bottom + d), QPoint(r.left - d + 8, r.top - d + 8)})
            {
                const QRect probe(at.x() - 3, at.y() - 3, 6, 6);
                if (!QRect(0, 0, kW, kH).contains(probe))
                    continue;
                const HmRECT update{probe.left(), probe.top(), probe.right() + 1, probe.bottom() + 1};
                EXPECT_EQ(DifferingPixels(serial, Redraw(m_pCore, 0, 0, update, 0), probe), 0)
                    << "object " << i << ", " << d << " pixels off at " << at.x() << ", " << at.y();
            }
    }
}

TEST_F(PlanDrawBands, ABandedRedrawOfADirtyRectangleEqualsTheWholeOnePixelForPixel)
{
    FillPlan(m_pCore);
    m_pCore->m_dZoom = 1.0;
    m_pCore->RebuildRoom();
    // Across several bands and cutting objects and captions.
    const HmRECT dirty{130, 97, 517, 431};
    EXPECT_EQ(DifferingPixels(Redraw(m_pCore, 0, 0, dirty, 0), Redraw(m_pCore, 0, 0, dirty, 9)), 0);
}

TEST_F(PlanDrawBands, ABandedRedrawOfTheSampleProjectEqualsTheWholeRedrawPixelForPixel)
{
    const std::string sample = std::string(VELLOMAR_RESOURCES) + "/samples/Sample.vep";
    m_pCore->m_dZoom = 1.0;
    ASSERT_TRUE(m_pCore->OpenMainProject(CHmString(sample.c_str()), true));
    for (const double zoom : {0.4, 1.0})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        const HmRECT whole{0, 0, kW, kH};
        const QImage serial = Redraw(m_pCore, 10, 10, whole, 0);
        EXPECT_EQ(DifferingPixels(serial, Redraw(m_pCore, 10, 10, whole, 6)), 0) << "zoom " << zoom;
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, DoorsWindowsLibraryPiecesGroupsAndAnglesDrawnInBandsShowThePixelsOfTheWholeRedraw)
{
    // The bands draw these at once on several threads: each reads the
    // floor's walls, the catalogues of window and door designs and the
    // library's recipes, and changes only itself.
    HM_FillVariedPlan(m_pCore, kW, kH, 300);
    HM_AddVariedFurnishings(m_pCore, 500);
    const HmRECT whole{0, 0, kW, kH};
    for (const double zoom : {1.0, 2.5})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        const int x = zoom > 1.0 ? -310 : 0, y = zoom > 1.0 ? -207 : 0;
        Redraw(m_pCore, x, y, whole, 0);
        const QImage serial = Redraw(m_pCore, x, y, whole, 0);
        EXPECT_EQ(DifferingPixels(serial, Redraw(m_pCore, x, y, whole, 13)), 0) << "zoom " << zoom;
        if (zoom == 1.0)
        {
            QDir().mkpath(VELLOMAR_ARTEFACTS);
            serial.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-bands-furnished.png");
        }
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, AZoomedViewOfFewObjectsIsDrawnInFewerTallerBandsWithThePixelsOfTheWholeRedraw)
{
    // As the window pays for bands: from 1,000 objects near the view. The
    // walls and rooms reach past the bands and the view, which leave out
    // those wholly outside them (with the caches off, none is left out).
    CHmAppCore::SetBandsPayFromParts(1000);
    HM_FillVariedPlan(m_pCore, kW, kH, 5000);
    HM_AddVariedFurnishings(m_pCore, 500);
    const HmRECT whole{0, 0, kW, kH};
    struct SCase
    {
        double zoom;
        int x, y;
    };
    uint64_t atBestFit = 0;
    for (const SCase c : {SCase{1.0, 0, 0}, SCase{2.0, -310, -207}})
    {
        m_pCore->m_dZoom = c.zoom;
        m_pCore->RebuildRoom();
        const QImage serial = Redraw(m_pCore, c.x, c.y, whole, 0);
        // With the caches off every wall and room is drawn, clipped.
        CHmAppCore::SetPlanCachesEnabled(false);
        const QImage uncached = Redraw(m_pCore, c.x, c.y, whole, 0);
        CHmAppCore::SetPlanCachesEnabled(true);
        EXPECT_EQ(DifferingPixels(uncached, serial), 0) << "zoom " << c.zoom;
        const uint64_t before = CHmAppCore::PlanDrawCounts().bands;
        const QImage banded = Redraw(m_pCore, c.x, c.y, whole, 12);
        const uint64_t bands = CHmAppCore::PlanDrawCounts().bands - before;
        EXPECT_EQ(DifferingPixels(serial, banded), 0) << "zoom " << c.zoom;
        if (c.zoom == 1.0)
        {
            atBestFit = bands;
            EXPECT_LT(bands, 12u) << "fewer than 200 objects a band";
            continue;
        }
        // A quarter of the plan in view: a quarter of its objects.
        EXPECT_GE(bands, 2u);
        EXPECT_LT(bands, atBestFit);
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        banded.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-bands-fewer-zoomed.png");
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, BandEdgesMoveTowardTheObjectsAndTheBandsTileTheUpdateWithoutGapOrOverlap)
{
    // Four hundred small objects in a strip: across the picture's top 150
    // rows (the bands become columns of stacked bands, since bands of few
    // rows would each draw most objects that cross their edges), or down a
    // column 160 pixels wide (the bands stay stacked over the whole width).
    struct SCase
    {
        bool across;
        HmRECT objects;
    };
    for (const SCase& c : {SCase{true, HmRECT{20, 0, 810, 128}}, SCase{false, HmRECT{40, 0, 200, 580}}})
    {
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
        CHmFloor* floor = m_pCore->m_pProject->GetFloor();
        floor->Reset(m_pCore->m_pProject);
        const int perRow = c.across ? 40 : 8;
        for (int i = 0; i < 400; ++i)
        {
            CHmPart* part = floor->GetNewObject(nullptr, true);
            part->m_bUsed = true;
            part->m_nType = HM_PT_RECTANGLE;
            part->m_dPosX = c.objects.left + (i % perRow) * 20.0;
            part->m_dPosY = c.objects.top + (i / perRow) * (c.across ? 12.0 : 11.0);
            part->m_dWidth = 10;
            part->m_dHeight = 8;
        }
        QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CHmQtDC whole(&painter, true, false);
        const int count = 6;
        std::vector<CHmAppCore::SHmPlanBand> bands(count);
        for (int i = 0; i < count; ++i)
            bands[static_cast<size_t>(i)].area = HmRECT{0, kH * i / count, kW, kH * (i + 1) / count};
        // Without contexts the bands draw nothing; their areas are as they run.
        std::vector<HmRECT> ran(count);
        m_pCore->DrawProjectInBands(
            &whole, bands,
            [&](int n, const std::function<void(int)>& body) {
                for (int i = 0; i < n; ++i)
                {
                    ran[static_cast<size_t>(i)] = bands[static_cast<size_t>(i)].area;
                    body(i);
                }
            },
            0, 0, HmRECT{0, 0, kW, kH}, kFlags);
        painter.end();
        long long covered = 0;
        bool columns = false;
        for (int i = 0; i < count; ++i)
        {
            const HmRECT& a = ran[static_cast<size_t>(i)];
            EXPECT_GE(a.left, 0);
            EXPECT_LE(a.right, kW);
            EXPECT_GE(a.top, 0);
            EXPECT_LE(a.bottom, kH);
            EXPECT_GE(a.bottom - a.top, 16) << "band " << i;
            EXPECT_GE(a.right - a.left, 64) << "band " << i;
            columns = columns || a.left != 0 || a.right != kW;
            covered += static_cast<long long>(a.right - a.left) * (a.bottom - a.top);
            for (int j = 0; j < i; ++j)
            {
                HmRECT meet;
                EXPECT_FALSE(HmIntersectRect(&meet, &a, &ran[static_cast<size_t>(j)])) << "bands " << j << ", " << i;
            }
            // The objects are shared out: every band holds some of them.
            HmRECT meet;
            EXPECT_TRUE(HmIntersectRect(&meet, &a, &c.objects)) << "band " << i;
        }
        EXPECT_EQ(covered, static_cast<long long>(kW) * kH);
        EXPECT_EQ(columns, c.across);
    }
}

TEST_F(PlanDrawBands, AnExtentKeptForOneViewHoldsTheDrawingScrolledByWholePixels)
{
    // Measured afresh in the scrolled view, every part's drawing lies within
    // what the view before it kept, moved by the scroll and grown by a pixel.
    FillPlan(m_pCore);
    CHmFloor* floor = m_pCore->m_pProject->GetFloor();
    struct SScroll
    {
        int dx, dy;
    };
    for (const double zoom : {0.5, 1.0, 1.3, 2.5})
    {
        m_pCore->m_dZoom = zoom;
        m_pCore->RebuildRoom();
        const int ox = 13 + m_pCore->m_nLeftMarginPix, oy = -9 + m_pCore->m_nTopMarginPix;
        for (const SScroll s : {SScroll{40, 0}, SScroll{-40, 0}, SScroll{0, 1}, SScroll{-7, 33}, SScroll{301, -211}})
        {
            int measured = 0;
            for (int i = 0; i < floor->GetPartCount(); ++i)
            {
                CHmPart* part = floor->SafeGetPart(i);
                if (!part || !part->m_bUsed)
                    continue;
                CHmAppCore::SetPlanCachesEnabled(false);
                const HmRECT fresh = m_pCore->GetPartDrawnRect(*part, ox + s.dx, oy + s.dy, zoom, kFlags, nullptr);
                CHmAppCore::SetPlanCachesEnabled(true);
                part->InvalidateCache();
                m_pCore->GetPartDrawnRect(*part, ox, oy, zoom, kFlags, nullptr);
                const HmRECT kept = m_pCore->GetPartDrawnRect(*part, ox + s.dx, oy + s.dy, zoom, kFlags, nullptr);
                EXPECT_TRUE(kept.left <= fresh.left && kept.top <= fresh.top && kept.right >= fresh.right &&
                            kept.bottom >= fresh.bottom)
                    << "part " << i << " kind " << part->m_nType << " at zoom " << zoom << " scrolled by " << s.dx
                    << ", " << s.dy;
                EXPECT_LE(fresh.left - kept.left, 2) << "part " << i;
                EXPECT_LE(kept.bottom - fresh.bottom, 2) << "part " << i;
                ++measured;
            }
            EXPECT_GT(measured, 700);
        }
    }
    m_pCore->m_dZoom = 1.0;
}

TEST_F(PlanDrawBands, AScrolledBandedRedrawWithKeptExtentsEqualsAWholeRedrawWithTheCachesOff)
{
    FillPlan(m_pCore);
    struct SCase
    {
        double zoom;
        int x, y, dx, dy, bands;
    };
    const HmRECT whole{0, 0, kW, kH};
    // Bands laid as tiles but for the last (the plan a narrow column: stacked).
    for (const SCase& c : {SCase{1.0, 13, -9, 40, 0, 7}, SCase{1.0, 13, -9, -40, 3, 13},
                           SCase{2.5, -310, -207, 1, -1, 9}, SCase{0.5, 40, 25, -17, 29, 5},
                           SCase{1.0, 720, 0, -3, 5, 8}})
    {
        m_pCore->m_dZoom = c.zoom;
        m_pCore->RebuildRoom();
        // The kept extents of the view before the scroll, and the fills' tiles.
        Redraw(m_pCore, c.x, c.y, whole, c.bands);
        Redraw(m_pCore, c.x, c.y, whole, 0);
        const QImage scrolled = Redraw(m_pCore, c.x + c.dx, c.y + c.dy, whole, c.bands);
        CHmAppCore::SetPlanCachesEnabled(false);
        const QImage uncached = Redraw(m_pCore, c.x + c.dx, c.y + c.dy, whole, 0);
        CHmAppCore::SetPlanCachesEnabled(true);
        EXPECT_EQ(DifferingPixels(uncached, scrolled), 0)
            << "zoom " << c.zoom << " scrolled by " << c.dx << ", " << c.dy;
    }
    m_pCore->m_dZoom = 1.0;
}

TEST(PlanBandThreads, RunEveryPieceOfWorkOnceAndReturnWhenAllAreDone)
{
    for (const int count : {1, 3, 64})
    {
        std::vector<int> done(static_cast<size_t>(count), 0);
        HM_RunOnBandThreads(count, [&](int i) { done[static_cast<size_t>(i)] += 1; });
        EXPECT_EQ(std::count(done.begin(), done.end(), 1), count);
    }
}
