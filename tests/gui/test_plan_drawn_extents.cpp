// Every pixel an object of the plan draws must lie within its measured drawn
// rectangle (grown by its pens' reach where it is not measured): a repaint clears and redraws that rectangle around a moved or
// changed object, and a band leaves out an object whose rectangle misses it.
// On the fuller varied plan (every simple kind, turned, with captions of
// every fitting) at several zooms, each object drawn alone as the plan draws
// it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "objects/PartPenReach.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"
#include "support/GroupMembers.h"
#include "support/VariedPlan.h"

namespace
{
constexpr int kW = 900, kH = 600;

// The box of the pixels that are not white, or an empty one.
QRect Inked(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The box of what the part draws alone into the picture, cleared first, as
// the plan draws it (its captions in the project's font).
QRect InkOf(CHmPart& part, QImage& image, int ox, int oy, double zoom, int flags)
{
    CHmProject* project = HM_GetCore()->m_pProject;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        dc.SelectFont(project->m_CaptionFont);
        dc.SetBkMode(1);
        part.DrawToHdc(&dc, project->GetFloor(), project->m_nUnit, ox, oy, zoom, flags, 0, 1.0);
        dc.SelectOldFont();
    }
    return Inked(image);
}

// Whether what the object at `index` inked in the picture lies within
// `within` grown by `grow`; a failure that says where it does not.
bool InkWithin(const QRect& inked, const QImage& image, const HmRECT& within, int grow, const CHmPart& part, int index,
               double zoom, const char* what)
{
    const QRect box(QPoint(within.left - grow, within.top - grow),
                    QPoint(within.right + grow - 1, within.bottom + grow - 1));
    if (box.contains(inked.intersected(image.rect())))
        return true;
    ADD_FAILURE() << "object " << index << " of kind " << part.m_nType << " turned by " << part.m_dRotation
                  << " captioned \"" << part.m_sCaption.str() << "\" at zoom " << zoom << " draws " << inked.left()
                  << "," << inked.top() << " - " << inked.right() << "," << inked.bottom() << " past its " << what
                  << " " << within.left << "," << within.top << " - " << within.right << "," << within.bottom;
    return false;
}
} // namespace

// Each check draws on a core of its own, with the toolkit's drawing in place.
class PlanDrawnExtents : public ::testing::Test
{
protected:
    struct SServices
    {
        SServices() { CHmQtDC::InstallPlatformServices(); }
    } m_Services;
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* core = HM_GetCore();

    // The one object, in use, of an otherwise empty floor of the pictures'
    // size.
    CHmPart* LoneObject()
    {
        CHmProject* project = core->m_pProject;
        project->m_dWidth = kW - 120;
        project->m_dHeight = kH - 120;
        CHmFloor* floor = project->GetFloor();
        floor->Reset(project);
        CHmPart* part = floor->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        return part;
    }
};

TEST_F(PlanDrawnExtents, EveryPixelAnObjectOfTheFullerVariedPlanDrawsLiesInItsMeasuredRectangle)
{
    HM_FillVariedPlan(core, kW, kH, 700, true);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    const int flags = CHmAppCore::HM_DRAWFLAG_CAPTIONS;
    QImage image(kW, kH, QImage::Format_RGB32);
    int outside = 0;
    for (const double zoom : {1.0, 1.6, 2.5})
        for (const double shift : {0.0, 0.37, 0.71})
    {
        core->m_dZoom = zoom;
        core->RebuildRoom();
        // As a drag moves the objects by fractions of a pixel.
        for (int i = 0; i < floor->GetPartCount(); ++i)
            if (CHmPart* part = floor->SafeGetPart(i))
            {
                part->m_dPosX += shift;
                part->m_dPosY += shift / 2;
                part->InvalidateCache();
            }
        const int ox = (zoom > 2.0 ? -300 : 20) + core->m_nLeftMarginPix, oy = 10 + core->m_nTopMarginPix;
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed)
                continue;
            const QRect inked = InkOf(*part, image, ox, oy, zoom, flags);
            if (inked.isNull())
                continue;
            CHmAppCore::SetPlanCachesEnabled(false);
            const HmRECT r = core->GetPartDrawnRect(*part, ox, oy, zoom, flags, nullptr);
            CHmAppCore::SetPlanCachesEnabled(true);
            // A measured extent is grown by a pixel of bleed; an object kept
            // within its rectangle by its pens' reach.
            HmRECT own;
            part->GetCachedDrawingRect(&own, ox, oy, zoom);
            const int by = part->MayDrawBeyondRect(own, project->m_CaptionFont.m_dSize) ? 1 : HM_PartPenReach(*part);
            if (!InkWithin(inked, image, r, by, *part, i, zoom, "measure") && ++outside > 8)
                return;
        }
    }
    core->m_dZoom = 1.0;
}

namespace
{
// Groups whose members draw past their rectangles in every way a member
// can: shapes only (a door's swing, a tilted box drawn at the group's
// heights, a box far out of the group's frame, a turned group within the
// group), where the reach is tight; and text (a turned label in a font of
// its own and one in the project's, a captioned dimension line, an angle's
// arms, a file link's marker, a label within the inner group).
void AddFarReachingMembers(CHmPart& group, bool text)
{
    auto member = [&](int type, double x, double y, double w, double h, double turn) -> CHmPart& {
        CHmPart m;
        m.m_bUsed = true;
        m.m_nType = static_cast<int16_t>(type);
        m.m_dPosX = x;
        m.m_dPosY = y;
        m.m_dWidth = w;
        m.m_dHeight = h;
        m.m_dZHeight = 300;
        m.m_dRotation = turn;
        m.m_clLineColor = 0x102030;
        m.m_clTextColor = 0x101010;
        m.SetFillColor(0x60A040);
        group.m_SubParts.push_back(m);
        return group.m_SubParts.back();
    };
    CHmPart& door = member(HM_PT_DOOR, 1300, 1300, 300, 40, 0);
    door.m_nSubType = 1;
    CHmPart& tilted = member(HM_PT_RECTANGLE, -400, 1500, 200, 100, 0);
    tilted.m_dRotation3D = 60;
    member(HM_PT_RECTANGLE, 1400, -300, 80, 80, 20);
    CHmPart& inner = member(HM_PT_COMPLEX, 200, 700, 400, 300, 45);
    HM_AddGroupMembers(inner);
    if (!text)
        return;
    CHmPart& label = member(HM_PT_LABEL, 850, 50, 120, 40, 30);
    label.m_sCaption = "Living room with a view";
    label.m_pFont = new CHmFont();
    label.m_pFont->m_dSize = 16;
    member(HM_PT_LABEL, -150, 900, 100, 30, 300).m_sCaption = "Hall";
    member(HM_PT_MEASLINE, 0, 1100, 40, 900, 270).m_sCaption = "2.50 m";
    member(HM_PT_ANGLE, 300, -200, 200, 200, 15);
    member(HM_PT_RECTANGLE, 1000, 1000, 80, 80, 0).m_sFileLink = "plan.pdf";
    CHmPart innerLabel = member(HM_PT_LABEL, 900, 0, 200, 100, 0);
    innerLabel.m_sCaption = "Nook";
    group.m_SubParts.pop_back();
    group.m_SubParts[3].m_SubParts.push_back(innerLabel);
}
} // namespace

TEST_F(PlanDrawnExtents, EveryPixelAGroupsMembersDrawLieWithinTheReachTheRedrawLeavesItOutBy)
{
    CHmPart* group = LoneObject();
    group->m_nType = HM_PT_COMPLEX;
    group->m_dHeight = 40;
    group->m_dZHeight = 150;
    const int flags = core->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_CAPTIONS | CHmPart::HM_DRAW_MARKERS;
    // Room for the widest group at the largest zoom turned any way about
    // its corner in the middle.
    QImage image(1600, 1400, QImage::Format_RGB32);
    int outside = 0;
    for (const bool text : {false, true})
    {
        group->m_SubParts.clear();
        AddFarReachingMembers(*group, text);
        group->m_sCaption = text ? "Corner" : "";
    for (const double width : {60.0, 180.0})
        for (const double turn : {0.0, 33.0, 90.0, 217.0})
            for (const double zoom : {0.6, 1.0, 2.5})
            {
                group->m_dWidth = width;
                group->m_dRotation = turn;
                group->m_dPosX = (800 - core->m_nLeftMarginPix) / zoom;
                group->m_dPosY = (700 - core->m_nTopMarginPix) / zoom;
                group->InvalidateCache();
                const int ox = core->m_nLeftMarginPix, oy = core->m_nTopMarginPix;
                const QRect inked = InkOf(*group, image, ox, oy, zoom, flags);
                ASSERT_FALSE(inked.isNull());
                HmRECT r, bound;
                group->GetCachedDrawingRect(&r, ox, oy, zoom);
                ASSERT_TRUE(core->GetPartReachBound(*group, r, zoom, bound))
                    << "a group of members that can be bounded is left out by its reach, not measured";
                const QRect reach(QPoint(bound.left, bound.top), QPoint(bound.right - 1, bound.bottom - 1));
                if (!reach.contains(inked))
                {
                    ++outside;
                    ADD_FAILURE() << (text ? "a group with text " : "a group of shapes ") << width << " wide turned by " << turn << " at zoom " << zoom
                                  << " draws " << inked.left() << "," << inked.top() << " - " << inked.right() << ","
                                  << inked.bottom() << " past its reach " << bound.left << "," << bound.top << " - "
                                  << bound.right << "," << bound.bottom;
                    if (outside > 8)
                        return;
                }
            }
    }
    core->m_dZoom = 1.0;
}

// A redraw leaves out an object that may draw past its rectangle by the
// reach bound alone, unmeasured, when that bound misses the area: every
// pixel it draws must lie within it. On the fuller varied plan with its
// furnishings (library pieces, doors, windows, groups), and on boxes
// too small for their captions in fonts of their own up to large ones, turned
// and with wide pens, whose ellipsis is all that reaches past the box.
TEST_F(PlanDrawnExtents, EveryPixelAnObjectDrawsLiesWithinTheReachTheRedrawLeavesItOutBy)
{
    HM_FillVariedPlan(core, kW, kH, 500, true);
    HM_AddVariedFurnishings(core, 150);
    CHmProject* project = core->m_pProject;
    CHmFloor* floor = project->GetFloor();
    const int shapes[] = {HM_PT_RECTANGLE, HM_PT_CIRCLE, HM_PT_HEXAGON, HM_PT_TRIANGLE, HM_PT_TABLE};
    int n = 0;
    for (const double points : {0.0, 14.0, 40.0})
        for (const double size : {4.0, 18.0, 45.0})
            for (const double turn : {0.0, 30.0, 90.0})
            {
                CHmPart* part = floor->GetNewObject(nullptr, true);
                part->m_bUsed = true;
                part->m_nType = static_cast<int16_t>(shapes[n % 5]);
                part->m_dPosX = 60 + (n % 9) * 80;
                part->m_dPosY = 60 + (n / 9) * 150;
                part->m_dWidth = size;
                part->m_dHeight = size * 0.6;
                part->m_dRotation = turn;
                part->m_fLineThick = n % 4 == 0 ? 9 : 1;
                part->m_clLineColor = 0x203040;
                part->m_clTextColor = 0x101010;
                part->SetFillColor(0x70B050);
                part->m_sCaption = n % 2 ? "Bookcase with drawers" : "W";
                if (points > 0.0)
                {
                    part->m_pFont = new CHmFont();
                    part->m_pFont->m_dSize = points;
                }
                ++n;
            }
    const int flags = CHmAppCore::HM_DRAWFLAG_CAPTIONS;
    QImage image(kW, kH, QImage::Format_RGB32);
    int outside = 0, bounded = 0;
    for (const double zoom : {0.6, 1.0, 2.5})
    {
        core->m_dZoom = zoom;
        core->RebuildRoom();
        const int ox = (zoom > 2.0 ? -300 : 20) + core->m_nLeftMarginPix, oy = 10 + core->m_nTopMarginPix;
        for (int i = 0; i < floor->GetPartCount(); ++i)
        {
            CHmPart* part = floor->SafeGetPart(i);
            if (!part || !part->m_bUsed)
                continue;
            part->InvalidateCache();
            HmRECT r, bound;
            part->GetCachedDrawingRect(&r, ox, oy, zoom);
            if (!part->MayDrawBeyondRect(r, project->m_CaptionFont.m_dSize) || !core->GetPartReachBound(*part, r, zoom, bound))
                continue;
            const QRect inked = InkOf(*part, image, ox, oy, zoom, flags);
            if (inked.isNull())
                continue;
            ++bounded;
            if (!InkWithin(inked, image, bound, 0, *part, i, zoom, "reach") && ++outside > 8)
                return;
        }
    }
    EXPECT_GT(bounded, 300) << "objects that may draw past their rectangle, checked against their reach";
    core->m_dZoom = 1.0;
}

// A box as large as a few lines of the plan's captions is left out of a
// redraw by its rectangle alone (a band within the update by its pens'
// reach): whatever the size of the plan's captions, what it draws of its
// caption (the ellipsis of one its box cannot hold) must stay there.
TEST_F(PlanDrawnExtents, ABoxLeftOutByItsRectangleKeepsItsCaptionWithinItInAnyCaptionSize)
{
    CHmProject* project = core->m_pProject;
    CHmPart* part = LoneObject();
    part->m_clLineColor = 0x203040;
    part->m_clTextColor = 0x101010;
    part->SetFillColor(0xFFFFFF);
    part->m_sCaption = "Wardrobe";
    const int flags = CHmAppCore::HM_DRAWFLAG_CAPTIONS;
    QImage image(kW, kH, QImage::Format_RGB32);
    int checked = 0, outside = 0;
    for (const int kind : {HM_PT_RECTANGLE, HM_PT_CIRCLE})
        for (const double points : {9.0, 40.0, 72.0, 100.0})
            for (const double pixels : {66.0, 130.0, 240.0, 420.0})
                for (const double turn : {0.0, 45.0})
                {
                    core->m_dZoom = 1.0;
                    core->RebuildRoom();
                    project->m_CaptionFont.m_dSize = points;
                    part->m_nType = static_cast<int16_t>(kind);
                    part->m_dWidth = pixels;
                    part->m_dHeight = pixels * 0.8;
                    part->m_dRotation = turn;
                    part->m_dPosX = (kW - pixels) / 2 - core->m_nLeftMarginPix;
                    part->m_dPosY = (kH - pixels) / 2 - core->m_nTopMarginPix;
                    part->InvalidateCache();
                    const int ox = core->m_nLeftMarginPix, oy = core->m_nTopMarginPix;
                    HmRECT own;
                    part->GetCachedDrawingRect(&own, ox, oy, 1.0);
                    if (part->MayDrawBeyondRect(own, points))
                        continue;
                    ++checked;
                    const QRect inked = InkOf(*part, image, ox, oy, 1.0, flags);
                    if (!InkWithin(inked, image, own, HM_PartPenReach(*part), *part, 0, 1.0, "rectangle") &&
                        ++outside > 8)
                        return;
                }
    EXPECT_GT(checked, 16) << "boxes left out by their rectangles alone";
}
