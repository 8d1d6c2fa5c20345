// The drawing caches only save work: a plan of captioned objects of every
// kind, drawn at several zooms with the caches warm, must show exactly the
// pixels of the same redraw with every cache off.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/ReferencePicture.h"

namespace
{
constexpr int kW = 900, kH = 600;

void FillPlan(CHmAppCore* core)
{
    CHmProject* project = core->m_pProject;
    project->m_dWidth = kW - 120;
    project->m_dHeight = kH - 120;
    CHmFloor* floor = project->GetFloor();
    floor->Reset(project);
    const int types[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_ELLIPSE, HM_PT_HEXAGON, HM_PT_LINE,   HM_PT_MEASLINE,
                         HM_PT_TABLE,     HM_PT_LABEL,  HM_PT_POLYGON, HM_PT_ARROW,   HM_PT_ANGLE,  HM_PT_TRIANGLE};
    const int nTypes = static_cast<int>(sizeof types / sizeof types[0]);
    const char* const captions[] = {"~", "Desk", "A caption far too long for its box", "Shelf\nwith two lines", ""};
    for (int i = 0; i < 600; ++i)
    {
        CHmPart* p = floor->GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nType = static_cast<int16_t>(types[i % nTypes]);
        p->m_dPosX = (i % 30) * 26.0 + 1;
        p->m_dPosY = (i / 30) * 23.0 + 1;
        // Sizes from too small for any caption to roomy, so that every way
        // of fitting a caption is taken.
        p->m_dWidth = 6 + (i * 7) % 40;
        p->m_dHeight = 5 + (i * 5) % 30;
        p->m_dRotation = (i % 4 == 0) ? 0 : (i * 37) % 360;
        p->m_clLineColor = 0x202020;
        p->SetFillColor(0x3366CC + (i % 200));
        p->m_clTextColor = 0x101010;
        p->m_sCaption = captions[i % 5];
        if (p->m_nType == HM_PT_POLYGON)
            p->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 200), CHmDPoint(800, 1000), CHmDPoint(100, 700)};
        if (p->m_nType == HM_PT_TABLE)
            p->SetTableRowsCols(2, 2);
    }
    core->RebuildRoom();
    core->UpdateFloorPlan();
}

QImage Redraw(CHmAppCore* core, double zoom)
{
    core->m_dZoom = zoom;
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CHmQtDC dc(&painter, true, false);
    core->DrawProject(&dc, 0, 0, HmRECT{0, 0, kW, kH},
                      core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    painter.end();
    return image;
}

void SetEveryCache(bool on)
{
    CHmQtDC::SetDrawingCachesEnabled(on);
    CHmAppCore::SetPlanCachesEnabled(on);
}

struct CachesRestored
{
    ~CachesRestored() { SetEveryCache(true); }
};

int Differing(const QImage& a, const QImage& b)
{
    return HmComparePictures(a, b, a.rect(), 0).differing;
}
} // namespace

TEST(PlanDrawCaches, ARedrawWithWarmCachesEqualsOneWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    FillPlan(core);
    CachesRestored restore;
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    for (const double zoom : {0.5, 1.0, 2.5})
    {
        SetEveryCache(false);
        const QImage plain = Redraw(core, zoom);
        SetEveryCache(true);
        Redraw(core, zoom);
        const QImage cached = Redraw(core, zoom);
        if (zoom == 1.0)
            cached.save(QString(VELLOMAR_ARTEFACTS) + "/plan-draw-caches.png");
        EXPECT_EQ(Differing(plain, cached), 0) << "at zoom " << zoom;
        QImage blank(kW, kH, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        EXPECT_NE(cached, blank) << "the plan must show its objects at zoom " << zoom;
    }
}

// Drag steps as the plan view paints them: only the dirty rectangle of each
// step (grown by 20 pixels) is repainted, through the floor's object index
// and the kept extents. The picture after them must equal a full redraw that
// walks every object with every cache off. Labels whose text runs far past
// their boxes stand beside the dragged group's path.
TEST(PlanDrawCaches, DragStepRepaintsOfAnObjectAndOfAGroupEqualAFullRedrawWithEveryCacheOffPixelForPixel)
{
    CHmQtDC::InstallPlatformServices();
    CHmAppCore* core = HM_GetCore();
    FillPlan(core);
    CHmFloor* floor = core->m_pProject->GetFloor();
    for (int i = 0; i < 600; i += 30)
    {
        CHmPart* label = floor->SafeGetPart(i);
        label->m_nType = HM_PT_LABEL;
        label->m_sCaption = "A label whose text runs right across the path of the dragged objects";
        label->InvalidateCache();
    }
    CachesRestored restore;
    core->m_dZoom = 1.0;
    core->RebuildRoom();
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION;
    const struct
    {
        const char* what;
        std::vector<int> selected;
        double dx, dy;
    } drags[] = {
        {"one object", {250}, 3.0, -2.0},
        {"a group", {243, 244, 245, 246, 273, 274, 275, 276, 303, 304, 305, 306}, -4.0, 3.0},
    };
    for (const auto& drag : drags)
    {
        core->ClearSelection(false);
        for (int index : drag.selected)
            core->AddToSelection(index, false);
        QImage shown = Redraw(core, 1.0);
        for (int step = 0; step < 12; ++step)
        {
            HmRECT dirty = HmRectMake(0, 0, 0, 0);
            core->AddObjectToDirtyRect(&dirty, floor->SafeGetPart(drag.selected.front()), true);
            core->AddSelectionToDirtyRect(&dirty);
            core->MoveSelection(drag.dx, drag.dy, &dirty);
            core->AddSelectionToDirtyRect(&dirty);
            HmInflateRect(&dirty, 20, 20);
            QPainter painter(&shown);
            const QRect area(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
            painter.setClipRect(area);
            painter.fillRect(area, Qt::white);
            CHmQtDC dc(&painter, true, false);
            core->DrawProject(&dc, 0, 0, dirty, flags);
            painter.end();
        }
        SetEveryCache(false);
        const QImage plain = Redraw(core, 1.0);
        SetEveryCache(true);
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        shown.save(QString(VELLOMAR_ARTEFACTS) + "/plan-drag-steps-" + (drag.selected.size() > 1 ? "group" : "one") +
                   ".png");
        EXPECT_EQ(Differing(shown, plain), 0) << "after dragging " << drag.what;
    }
    core->ClearSelection(false);
}
