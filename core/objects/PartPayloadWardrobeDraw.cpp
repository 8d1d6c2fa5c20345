/*
 * Draws the wardrobe in plan, from the front, as an open interior and as a preview. Each view maps
 * unit coordinates onto a quad of four device corners. The plan and the interior take their
 * elements from GetSubGeometry, while the front takes colours and tiles from m_SegmentAppearances.
 * In the two side views u grows from right to left, so door numbers and x values are mirrored
 * there but not in the plan. Boards and frames use the brush selected on entry, so each temporary
 * brush has to be put back before the next element.
 */
#include <algorithm>
#include <cmath>

#include "foundation/CoreState.h"
#include "foundation/Units.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "graphics/PicBuf.h"
#include "graphics/PicResizeCache.h"
#include "objects/PartPayloadWardrobe.h"
#include "objects/Parts.h"
#include "objects/PartsDrawSupport.h"

using namespace hm_partdraw;

namespace
{
double UnitCal(int unit)
{
    return (unit >= 0 && unit < CHmUnits::kUnitCount) ? CHmUnits::dUnitCal[unit] : 1.0;
}

// The 2 cm frame as fractions of the front's width and height.
void FrameFractions(const CHmPart& part, int unit, bool sideCoords, double& fu, double& fv)
{
    // With a unit factor of 1.0, a width of 200 and a height of 250 give fu = 2 / 200 = 0.01 and
    // fv = 2 / 250 = 0.008. A size of zero gives a fraction of 0 instead of a division by zero.
    const double W = part.m_dWidth, V = sideCoords ? part.m_dHeight : part.m_dZHeight;
    const double cm2 = 2.0 / UnitCal(unit);
    fu = W > 0.0 ? cm2 / W : 0.0;
    fv = V > 0.0 ? cm2 / V : 0.0;
}

// The side views call this last, so that the frame covers the outer ends of the segments and
// boards. The strips overlap in the corners.
void DrawFrame(CHmDC& dc, const HmPOINT* q, double fu, double fv)
{
    QuadRect(dc, q, 0, 0, fu, 1);
    QuadRect(dc, q, 1 - fu, 0, 1, 1);
    QuadRect(dc, q, 0, 0, 1, fv);
    QuadRect(dc, q, 0, 1 - fv, 1, 1);
}
} // namespace

bool CHmMorvekWardrobePayload::DrawPart(CHmPart* part, CHmDC* dc, HmPOINT* q, CHmDPoint*, bool)
{
    dc->Polygon(q, 4);
    const int doors = m_nDoors;
    for (int i = 1; i < doors; ++i)
        QuadLine(*dc, q, static_cast<double>(i) / doors, 1 / 20.0, static_cast<double>(i) / doors, 1);
    // Entries 0 to doors - 1 are the top segment row from left to right, so the strip along the
    // front edge shows the top colour of each door. The size test guards the index when the vector
    // is shorter than the door count.
    if (doors >= 1 && static_cast<int>(m_SegmentAppearances.size()) >= doors)
        for (int c = 0; c < doors; ++c)
        {
            dc->SelectBrush(0, m_SegmentAppearances[static_cast<size_t>(c)].m_Material1.m_nColor, 0, 255);
            QuadRect(*dc, q, static_cast<double>(c) / doors, 19 / 20.0, static_cast<double>(c + 1) / doors, 1);
            dc->SelectOldBrush();
        }
    std::vector<CHmSubItem> items;
    GetSubGeometry(items);
    double lastX2 = -0.01;
    for (const CHmSubItem& item : items)
    {
        // lastX2 starts below zero so that the first rail passes. After that, a rail ending more
        // than 0.01 to the left of the last one taken is left out.
        if (item.Kind != SubItemRail || item.x2 < lastX2 - 0.01)
            continue;
        lastX2 = item.x2;
        const double L = item.x2 - item.x1;
        if (!(part->m_dHeight > 0.0))
            continue;
        // Eight slots for each stretch of rail as long as the plan depth: width 200, L = 0.5 and
        // depth 60 give 13.33, cut to 13. The upright lines then fall on multiples of 1/13 of the
        // rail.
        const int g = static_cast<int>(part->m_dWidth * L / part->m_dHeight * 8.0);
        if (g <= 1)
            continue;
        for (int i = 0; i < g - 1;)
        {
            // The pattern repeats every 14 slots: lines starting at 3 and 8 lean one way, at 11
            // the other, and each uses two slots. The test against g - 2 keeps i + 2.3 below g, so
            // a leaning line stays within its rail.
            if ((i % 14 == 3 || i % 14 == 8) && i < g - 2)
            {
                QuadLine(*dc, q, (i + 2.3) / g * L + item.x1, 0.05, (i + 0.7) / g * L + item.x1, 0.9);
                i += 2;
            }
            else if (i % 14 == 11 && i < g - 2)
            {
                QuadLine(*dc, q, (i + 0.7) / g * L + item.x1, 0.05, (i + 2.3) / g * L + item.x1, 0.9);
                i += 2;
            }
            else
            {
                const double u = (i + 1.0) / g * L + item.x1;
                QuadLine(*dc, q, u, 0.05, u, 0.9);
                i += 1;
            }
        }
    }
    return true;
}

bool CHmMorvekWardrobePayload::DrawPartSide(CHmPart* part, CHmDC* dc, EHmObjSide side, int unit, HmPOINT* q, bool,
                                            bool sideCoords, int drawFlags)
{
    if (side != HmObjSideFront)
        return false;
    double fu, fv;
    FrameFractions(*part, unit, sideCoords, fu, fv);
    const int doors = m_nDoors, segs = m_nSegmentsPerDoor;
    for (int l = 0; l < segs; ++l)
        for (int i = 0; i < doors; ++i)
        {
            // Here l counts from the floor and i from the right, while the entries run from the
            // top left. With 3 doors and 2 segments, l = 0 and i = 0 give k = 5, the bottom
            // segment of the rightmost door.
            const int k = segs * doors - i - doors * l - 1;
            if (k < 0 || k >= static_cast<int>(m_SegmentAppearances.size()))
                continue;
            CHmAppearance& look = m_SegmentAppearances[static_cast<size_t>(k)];
            const double u0 = static_cast<double>(i) / doors, u1 = static_cast<double>(i + 1) / doors;
            const double v0 = static_cast<double>(l) / segs, v1 = static_cast<double>(l + 1) / segs;
            dc->SelectBrush(0, look.m_Material1.m_nColor);
            CHmPicBuf* tile = nullptr;
            bool loaded = false;
            // The tile comes from, is scaled in and is marked in caches the
            // plan's bands share.
            std::unique_lock<std::recursive_mutex> shared;
            if (!(drawFlags & CHmPart::HM_DRAW_BLACK_WHITE) && dc->m_bQuality)
            {
                // A lock taken here lasts until the end of this pass of the loop, so it also
                // covers drawing with the tile, marking it and releasing it. Without a tile it is
                // given up at once.
                shared = HM_LockSharedDrawState();
                tile = look.GetTilePicture(loaded, true);
                if (!tile && shared.owns_lock())
                    shared.unlock();
            }
            const bool textured = tile && tile->m_nWidth > 0 && part->m_dWidth > 0.0;
            if (textured)
            {
                // Pixels per plan unit times the tile's width in plan units, divided by its width
                // in pixels. A front of 200 units on 400 pixels and a tile of 50 units with 200
                // pixels give 2 * 50 / 200 = 0.5, or 1.0 for patterns 1 and 2.
                double scale = std::abs(q[2].x - q[0].x) / part->m_dWidth * look.m_dTileWidth / tile->m_nWidth;
                if (look.m_nPattern == 1 || look.m_nPattern == 2)
                    scale *= 2.0;
                dc->SelectTextureBrush(scale, -look.m_nLayoutAngle, 0, 0, tile);
            }
            QuadRect(*dc, q, u0, v0, u1, v1);
            // Takes off the texture brush only; the colour brush selected before it is put back
            // further down, on both paths.
            if (textured)
                dc->SelectOldBrush();
            if (tile && loaded)
            {
                CHmPictureLoadCache::PictureWasDrawn(tile);
                tile->Release();
            }
            dc->SelectOldBrush();
        }
    DrawFrame(*dc, q, fu, fv);
    return true;
}

bool CHmMorvekWardrobePayload::DrawInteriorSide(CHmPart* part, CHmDC* dc, int unit, HmPOINT* q, bool sideCoords)
{
    std::vector<CHmSubItem> items;
    if (!GetSubGeometry(items))
        return false;
    double fu, fv;
    FrameFractions(*part, unit, sideCoords, fu, fv);
    dc->Polygon(q, 4);
    // On a quad up to 99 pixels high, shelves and dividers are drawn as single lines instead of
    // boards with a thickness.
    const bool boards = std::abs(q[0].y - q[2].y) > 99;
    for (const CHmSubItem& it : items)
    {
        // Mirrors x for the side view: a rail from 0.1 to 0.4 runs from u = 0.9 down to 0.6, so a
        // is the larger value.
        const double a = 1 - it.x1, b = 1 - it.x2;
        switch (it.Kind)
        {
        case SubItemRail:
            dc->SelectPen(0, 1, 0xA0A0A0);
            dc->SelectBrush(0, 0xD0D0D0);
            QuadRect(*dc, q, a, it.y1 - fv / 2, b, it.y1 + fv / 2);
            dc->SelectOldBrush();
            dc->SelectOldPen();
            break;
        case SubItemShelf:
            if (boards)
                QuadRect(*dc, q, a, it.y1 - fv / 2, b, it.y1 + fv / 2);
            else
                QuadLine(*dc, q, a, it.y1 + fv / 2, b, it.y1 + fv / 2);
            break;
        case SubItemDivider:
            if (boards)
                QuadRect(*dc, q, a - fu / 2, it.y1, a + fu / 2, it.y2);
            else
                QuadLine(*dc, q, a - fu / 2, it.y1, a - fu / 2, it.y2);
            break;
        case SubItemDrawer: {
            // The drawer contrasts with the brush in use: white on a dark one (intensity up to
            // 80), black otherwise. This relies on the rail case having restored its brush.
            const unsigned c = GMGetIntensity(dc->GetCurrentBrushColor()) <= 80 ? 0xFFFFFFu : 0u;
            dc->SelectBrush(0, c, 0, 70);
            // The top stays half a board below y2, which leaves room for a shelf centred on that
            // height.
            QuadRect(*dc, q, a, it.y1, b, it.y2 - fv / 2);
            dc->SelectOldBrush();
            break;
        }
        }
    }
    DrawFrame(*dc, q, fu, fv);
    return true;
}

void CHmMorvekWardrobePayload::DrawObjectPreviewWithSelection(CHmPart* part, CHmDC* dc, int w, int h,
                                                              std::vector<CHmDRect>& doorRects, int selectedDoor,
                                                              std::vector<CHmDRect>& segmentRects,
                                                              int selectedSegment)
{
    doorRects.clear();
    segmentRects.clear();
    if (!(part->m_dZHeight > 0.0) || !(part->m_dWidth > 0.0))
        return;
    const unsigned fill = part->GetFillColor();
    dc->SelectBrush(HmIsNoColor(fill) ? 1 : 0, fill);
    dc->SelectPen(0, 0, part->m_clLineColor, 255);
    const int half = w / 2;
    // The smaller ratio fits both ways with 12 pixels to spare on each side. For w = 400, h = 224,
    // width 200 and height 250 the ratios are 0.8 and 0.88, so s = 0.8 and the front becomes 160
    // by 200 pixels.
    const double s = std::min((h - 24) / part->m_dZHeight, (half - 24) / part->m_dWidth);
    const int dw = static_cast<int>(std::floor(part->m_dWidth * s + 0.5));
    const int dh = static_cast<int>(std::floor(part->m_dZHeight * s + 0.5));
    const int left = (half - dw) / 2, top = (h - dh) / 2;
    // Corner 0 is the bottom right and corner 2 the top left. The side views measure the quad
    // between these two, and starting at the right matches their mirrored u.
    HmPOINT c[4] = {{left + dw, top + dh}, {left, top + dh}, {left, top}, {left + dw, top}};
    const int unit = HM_GetCoreState()->GetUnitSettings().nUnit;
    DrawInteriorSide(part, dc, unit, c, false);
    for (HmPOINT& p : c)
        p.x += half;
    DrawPartSide(part, dc, HmObjSideFront, unit, c, part->m_bFrontColorEnable, false, 0);
    dc->SelectOldPen();
    dc->SelectOldBrush();

    const int doors = m_nDoors, segs = m_nSegmentsPerDoor;
    // Whole pixels per door: 160 pixels and 3 doors give 53, and the one left over stays outside
    // the last rectangle.
    const int doorW = doors > 0 ? dw / doors : 0, segH = segs > 0 ? dh / segs : 0;
    for (int i = 0; i < doors; ++i)
        doorRects.emplace_back(left + i * doorW, top, left + (i + 1) * doorW, top + dh);
    // Rows from the top and doors from the left, the order of m_SegmentAppearances, so an index
    // into segmentRects is also the index of the segment's appearance.
    for (int j = 0; j < segs; ++j)
        for (int i = 0; i < doors; ++i)
            segmentRects.emplace_back(left + half + i * doorW, top + j * segH, left + half + (i + 1) * doorW,
                                      top + (j + 1) * segH);
    dc->SelectBrush(1, 0);
    dc->SelectPen(0, 3, 0x3232FF);
    // An index outside the list draws nothing, which is how DrawObjectPreview passes -1 for no
    // selection.
    auto outline = [&](const std::vector<CHmDRect>& rects, int index) {
        if (index < 0 || index >= static_cast<int>(rects.size()))
            return;
        const CHmDRect& r = rects[static_cast<size_t>(index)];
        dc->Rectangle(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom));
    };
    outline(doorRects, selectedDoor);
    outline(segmentRects, selectedSegment);
    dc->SelectOldPen();
    dc->SelectOldBrush();
}

void CHmMorvekWardrobePayload::DrawObjectPreview(CHmPart* part, CHmDC* dc, int w, int h)
{
    std::vector<CHmDRect> doors, segments;
    DrawObjectPreviewWithSelection(part, dc, w, h, doors, -1, segments, -1);
}
