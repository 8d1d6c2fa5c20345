// The small pictures of whole projects and single objects: project thumbnails
// (from a project in memory or from a file), the fitted object preview, the
// 3D rotation diagram and the thumbnails of library objects. Every drawing
// goes into a context the caller prepared; none paints a background.

#include "app/AppCore.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/CoreState.h"
#include "graphics/PicBuf.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace {

// DrawText layout flags.
constexpr unsigned kTextCenter = 0x01;
constexpr unsigned kTextRight = 0x02;
constexpr unsigned kTextVCenter = 0x04;
constexpr unsigned kTextSingleLine = 0x20;

constexpr unsigned kRed = 0x0000FF;

// The flag is set by the thread that owns the thumbnail while this one draws.
bool IsCancelled(const bool* cancel)
{
    // A null pointer means the drawing cannot be cancelled. Relaxed order is enough because only
    // the flag itself is read and no other data is handed over through it.
    return cancel && std::atomic_ref<const bool>(*cancel).load(std::memory_order_relaxed);
}

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. Negative origins are therefore rounded
// differently than with floor.
int Trunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

void DrawCross(CHmDC* dc, int x, int y)
{
    dc->SelectPen(0, 1, kRed);
    dc->Line(x - 3, y, x + 3, y);
    dc->Line(x, y - 3, x, y + 3);
    dc->SelectOldPen();
}

// Only the drawing loop asks this. The fitted area is measured over every used part, these types
// included.
bool IsThumbExcluded(const CHmPart& part)
{
    return part.m_nType == HM_PT_MEASLINE || part.m_nType == HM_PT_LOGO || part.m_nType == HM_PT_LABEL;
}

} // namespace

// Returns false only when the flag is set, so true also covers a picture with nothing to draw. The
// project is not const for a reason: its walls are rebuilt and its parts snapped again before
// anything is drawn.
bool CHmAppCore::DrawProjectThumb(CHmDC* dc, CHmProject& project, int w, int h, bool fitToObjects, bool* cancel)
{
    if (!dc || w <= 0 || h <= 0)
        return !IsCancelled(cancel);
    CHmFloor* floor = project.GetFloor();
    // The order matters: the plan is made from the rebuilt walls, and the parts are then snapped
    // against that plan.
    floor->m_Walls.RebuildWalls();
    CHmFloorPlan plan;
    plan.CreatePlan(floor, project.m_nUnit);
    floor->ResnapAllParts(&plan);

    double areaW = project.GetTotalWidth();
    double areaH = project.GetTotalHeight();
    double originX = project.m_Margins.left;
    double originY = project.m_Margins.top;
    if (fitToObjects)
    {
        CHmDRect all;
        bool any = false;
        for (const CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed)
                continue;
            CHmDRect r;
            part.GetBoundingRect(r, 1.0);
            // The first rectangle is copied rather than united, so the initial value of the union
            // never takes part in the result.
            if (any)
                all.UnionRect(all, r);
            else
                all = r;
            any = true;
        }
        // With no used part, or an empty union, the area stays that of the whole project.
        if (any && !all.IsRectEmpty())
        {
            // A tenth of the size is added on each side. Objects from 100 to 300 are 200 wide, so
            // 20 goes to each side, the area becomes 240 wide and the origin -80.
            const double gx = all.Width() / 10.0;
            const double gy = all.Height() / 10.0;
            all.InflateRect(gx, gy, gx, gy);
            areaW = all.Width();
            areaH = all.Height();
            originX = -all.left;
            originY = -all.top;
        }
    }
    if (areaW <= 0.0 || areaH <= 0.0)
        return !IsCancelled(cancel);

    // The longer side of the area decides, whatever the picture's shape.
    const double s = areaW > areaH ? w / areaW : h / areaH;
    // For an area of 1000 x 500 in a picture of 100 x 80 the scale is 0.1, the drawn size 100 x
    // 50, and the plan starts 15 pixels down. The origin is scaled too, as it is in project units.
    const int dw = static_cast<int>(std::ceil(areaW * s));
    const int dh = static_cast<int>(std::ceil(areaH * s));
    const int ox = Trunc((w - dw) / 2 + originX * s);
    const int oy = Trunc((h - dh) / 2 + originY * s);

    dc->SelectPen(0, 1, floor->m_nWallsColor);
    plan.DrawRegions(dc, ox, oy, s, 0);
    dc->SelectOldPen();

    dc->SelectBrush(0, floor->m_nWallsColor);
    for (const CHmWall& wall : floor->m_Walls.m_Walls)
    {
        // Leaves the loop instead of the function, so that the brush selected above is still put
        // back.
        if (IsCancelled(cancel))
            break;
        wall.Draw(dc, floor->m_nWallsColor, floor->m_nWallsContour, 255, ox, oy, s);
    }
    dc->SelectOldBrush();

    for (CHmPart& part : floor->m_Parts)
    {
        if (IsCancelled(cancel))
            break;
        if (!part.m_bUsed || IsThumbExcluded(part))
            continue;
        part.DrawToHdc(dc, nullptr, project.m_nUnit, ox, oy, s, 0, 0, 1.0);
    }
    // The flag is read once more, so a cancel that arrives after the last part also gives false.
    return !IsCancelled(cancel);
}

bool CHmAppCore::DrawProjectThumb(CHmDC* dc, const CHmString& path, int w, int h, bool* cancel)
{
    // The extension is compared in lower case. A single object is fitted to its own bounds, while
    // other files show the whole project area.
    const bool singleObject = path.ExtractFileExt().LowerCase() == ".veo";
    // The loads run on the browsers' worker threads: file names found in the
    // project must not grow the core's page list, and a damaged file must not
    // raise a message box from a thread that owns no window.
    CHmWorkerLoadScope workerLoad;
    CHmProject project;
    project.m_bReportErrors = false;
    project.LoadFromFile(path, nullptr, nullptr, false, 3);
    if (IsCancelled(cancel))
    {
        // Both ways out after the load remove the temporary files, the cancelled one included.
        project.RemoveTempFiles();
        return false;
    }
    const bool done = DrawProjectThumb(dc, project, w, h, singleObject, cancel);
    project.RemoveTempFiles();
    return done;
}

// Draws either the front view or the plan view of the part, centred. The caller's part is changed:
// its position stays at zero afterwards.
void CHmAppCore::DrawObjectPreview(CHmDC* dc, CHmPart* part, int w, int h)
{
    if (!dc || !part)
        return;
    // Without an open project the preview falls back to zoom 1, unit 1 and a default font.
    const double baseZoom = m_pProject ? m_pProject->m_dBaseZoom : 1.0;
    const int unit = m_pProject ? m_pProject->m_nUnit : 1;
    const CHmFont font = m_pProject ? m_pProject->m_CaptionFont : CHmFont();

    const bool frontView = part->HasCap(HM_CAP_WINDOW_LIKE) ||
                           (CHmPart::GetSubTypeCount(part->m_nType, part->m_nLibObjID) > 1 &&
                            CHmPart::AreSubTypesForFrontView(part->m_nType, part->m_nLibObjID) &&
                            part->m_nLibObjID != 106) ||
                           (part->HasCap(HM_CAP_TABLE) && part->m_nType != HM_PT_TABLE);
    // With the position at zero, the origin passed to the drawing calls is the part's own
    // reference point, which the cross marks in the plan view. The cache is dropped after both
    // writes.
    part->m_dPosX = 0.0;
    part->m_dPosY = 0.0;
    part->InvalidateCache();

    CHmDRect r;
    if (frontView)
    {
        // The front view is measured as width by Z height, since the bounding rectangle serves the
        // plan view. With a frame 5 thick, a window-like part of 100 x 120 grows to 110 x 130, but
        // a snapped opening frame only to 110 x 125, as its last side is not extended.
        r.SetRect(0.0, 0.0, part->m_dWidth, part->m_dZHeight);
        if (part->m_bDoorframe)
        {
            const double t = part->m_dThickness;
            if (part->HasCap(HM_CAP_WINDOW_LIKE))
                r.InflateRect(t, t, t, t);
            else if (part->HasCap(HM_CAP_OPENING_FRAME) && part->m_bSnapToWall)
                r.InflateRect(t, t, t, 0.0);
        }
    }
    else
        part->GetBoundingRect(r, 1.0);
    // An empty rectangle also has to stop here because its sides are divisors below.
    if (r.IsRectEmpty())
        return;

    // An 8-pixel margin, and never more than twice the project's 100 % zoom.
    const double s = std::min({2.0 * baseZoom, (h - 16) / r.Height(), (w - 16) / r.Width()});
    // A 100 x 50 part in a 216 x 116 picture at base zoom 3 has the limits 6, 2 and 2, so it is
    // drawn at 2. A picture 16 pixels high or less gives zero or a negative scale.
    if (s <= 0.0)
        return; // no room inside the margin
    const int x0 = std::max(0, Trunc((w - r.Width() * s) * 0.5 + 0.5));
    const int y0 = std::max(0, Trunc((h - r.Height() * s) * 0.5 + 0.5));

    dc->SelectFont(font);
    if (frontView)
    {
        // A frame makes the left and top negative, so subtracting them moves the origin inward. A
        // left of -5 at scale 2 shifts it 10 pixels to the right.
        const CHmDRect scaled = r * s;
        part->SubTypeDraw(dc, unit, Trunc(x0 - scaled.left), Trunc(y0 - scaled.top), s, false, false);
    }
    else
    {
        // The bounds are asked for again at the final scale, and the origin is taken from that
        // box, not from the unscaled one multiplied.
        part->GetBoundingRect(r, s);
        const int ox = Trunc(x0 - r.left);
        const int oy = Trunc(y0 - r.top);
        part->DrawToHdc(dc, nullptr, unit, ox, oy, s, CHmPart::HM_DRAW_CAPTIONS | CHmPart::HM_DRAW_TEXTURES, 0, 1.0);
        DrawCross(dc, ox, oy);
    }
    dc->SelectOldFont();
}

void CHmAppCore::DrawObject3DRotationHint(CHmDC* dc, CHmPart* part, int w, int h, CHmFont& font, unsigned colour)
{
    if (!dc || !part)
        return;
    dc->EnableSmoothing(true);
    dc->SelectFont(font);
    HmSIZE text{0, 0};
    dc->GetTextExtentPoint("Wj", text);
    dc->SelectOldFont();
    // The margin is two text heights, which leaves room for the captions. With a text height of 10
    // in a 200 x 120 picture, m is 20 and d is 60, so the figure fills the square from (60, 20) to
    // (140, 100). A picture no wider than high uses m on both axes.
    const int m = 2 * text.cy;
    const int d = std::max(m, m + (w - h) / 2);

    dc->SelectPen(0, 1, part->m_clLineColor);
    dc->SelectHatchBrush(part->GetFillColor(), static_cast<EHmFillStyle>(3), 255, 0xA0A0A0);
    // The board is the diagonal of that figure, given its thickness by a second edge shifted 5
    // pixels right and up.
    const HmPOINT board[4] = {{d, m}, {w - d, h - m}, {w - d + 5, h - m - 5}, {d + 5, m - 5}};
    dc->Polygon(board, 4);
    dc->SelectOldBrush();
    dc->SelectOldPen();

    const int oldMode = dc->SetBkMode(1);
    dc->SelectPen(0, 1, colour);
    dc->Line(d, m, w - d, m);
    dc->Line(w - d, h - m, w - d, m);
    // The arc has its centre at (d, m) and radius m, and spans the angle between the horizontal
    // line and the board.
    dc->Arc(d - m, m - m, d + m, m + m, w - d, m, w - d, h - m, 0.0f, 45.0f);
    dc->SelectOldPen();

    dc->SelectFont(font);
    HmRECT box{d, 0, w - d, m};
    dc->DrawText("dXY", box, kTextSingleLine | kTextCenter | kTextVCenter, colour, false);
    box = HmRECT{w - d + 4, m, w, h - m};
    dc->DrawText("dZ", box, kTextSingleLine | kTextVCenter, colour, false);
    CHmString length =
        HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectPropertiesDlg], 6, "Length");
    // The caption comes from a dialog label, so its colon is removed for use in the diagram.
    length = length.ReplaceAll(":", "");
    box = HmRECT{0, h / 2, w / 2, h};
    dc->DrawText(length, box, kTextSingleLine | kTextRight, colour, false);
    dc->SelectOldFont();
    dc->SetBkMode(oldMode);

    DrawCross(dc, d, m);
}

// With 3D wanted, tries the part's own picture, then its cell in a library sheet, then a side view
// of a group. Whatever cannot be had falls through to the next, and the plan drawing is the last
// resort.
void CHmAppCore::LibDrawObjectThumb(CHmDC* dc, CHmPart* part, bool want3D, int x, int y, int w, int h)
{
    if (!dc || !part)
        return;
    const int shape = part->GetShape(false);
    const bool try3D = m_bLib3DPreviewsAvailable && want3D && shape != HM_PT_DOOR && shape != HM_PT_WINDOW &&
                       part->HasCap(HM_CAP_SHOWN_IN_3D);
    CHmPart* drawn = part;
    bool sideView = false;
    // Declared at this level because the drawn pointer may refer to it until the end of the
    // function.
    CHmPart frontCopy(CHmPart::RawTag{});
    if (try3D)
    {
        if ((part->m_nLibObjID == 276 || part->m_bWrl3dAsBillboard) && !part->GetTexture().IsEmpty())
        {
            if (CHmPicBuf* picture = CHmPicBuf::CreateFromFile(part->GetTexture(), CHmPicBuf::LoadQualityNormal))
            {
                HmRECT fit{0, 0, 0, 0};
                const HmRECT cell{0, 0, w, h};
                // The fit is worked out for a cell at 0, 0, and the cell's real place is added
                // when drawing. The picture is created here, so it must be released before
                // returning.
                picture->CalcBestFitRect(fit, cell, 0x22);
                dc->DrawPicture(fit.left + x, fit.top + y, fit.right - fit.left, fit.bottom - fit.top, 0.0, picture,
                                true);
                picture->Release();
                return;
            }
        }
        if (part->m_nLib3DImgIdx > 0)
        {
            const CHmLibrary3DImage* sheet = FindLib3DImage(part->m_sLib3DImgPng);
            int left = 0;
            int top = 0;
            if (sheet && sheet->m_pPicture && sheet->GetCellOrigin(part->m_nLib3DImgIdx, left, top))
            {
                dc->DrawPictureRect(x, y, w, h, sheet->m_pPicture, left, top, CHmLibrary3DImage::kCellSize,
                                    CHmLibrary3DImage::kCellSize, true);
                return;
            }
        }
        if (part->m_nType == HM_PT_COMPLEX)
        {
            // The regrouping and the change of coordinates alter the part, so they work on a copy
            // and the library's object keeps its plan form.
            frontCopy = *part;
            CHmSideEditor::RecompileGroupForSideEdit(&frontCopy, 2, nullptr, 1.0, 1.0, 1.0);
            if (frontCopy.m_SubParts.size() > 1)
            {
                CHmSideEditor::SwitchPartCoord(&frontCopy, 1000.0, 1000.0, 1000.0, 2, 1.0);
                // The copy is drawn only if it is not too flat: a group 200 wide must be more than
                // 10 high, and in any case more than 1.
                if (frontCopy.m_dHeight > 1.0 && frontCopy.m_dHeight > frontCopy.m_dWidth / 20.0)
                {
                    frontCopy.InvalidateCache();
                    drawn = &frontCopy;
                }
                sideView = true;
            }
        }
    }

    CHmDRect r;
    drawn->GetBoundingRect(r, 1.0);
    if (r.IsRectEmpty())
        return;
    // Two pixels stay free on each side. A fitting scale of 3 is reduced below to 2, while one of
    // 0.4 is kept.
    double s = std::min((h - 4) / r.Height(), (w - 4) / r.Width());
    // Small objects are enlarged only half way.
    if (s > 1.0)
        s = 1.0 + (s - 1.0) * 0.5;
    if (s <= 0.0)
        return; // a cell too small for anything
    const int x0 = std::max(0, Trunc((w - r.Width() * s) * 0.5));
    const int y0 = std::max(0, Trunc((h - r.Height() * s) * 0.5));
    drawn->GetBoundingRect(r, s);
    const int ox = Trunc(x0 - (r.left - x));
    const int oy = Trunc(y0 - (r.top - y));

    const int oldMode = dc->SetBkMode(1);
    // The snap flag is off only during the drawing. The part may be the caller's own, so the old
    // value is put back afterwards.
    const bool snapped = drawn->m_bSnapToWall;
    drawn->m_bSnapToWall = false;
    if (sideView)
        drawn->DrawSideToHdc(dc, 2, 1, 0, ox, oy, s);
    else
        drawn->DrawToHdc(dc, nullptr, 1, ox, oy, s, 0, 0, 1.0);
    drawn->m_bSnapToWall = snapped;
    dc->SetBkMode(oldMode);
}
