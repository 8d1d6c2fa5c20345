// One printed page of the current floor: the page layout's frame, the
// title, this page's part of the plan, the scale bar with its text, the two
// notes, the project comment and the crop marks where pages meet. The print
// dialog computes the page geometry beforehand and calls this per page, for
// the printer and for its preview alike.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/PrintSupport.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/GdiMinus.h"

namespace
{
constexpr unsigned kBlack = 0;

// The cast drops the fraction toward zero, so 7.9 gives 7 and -7.9 gives -7. Offsets on later
// pages can be negative, and there this differs from rounding down.
int Trunc(double v)
{
    return static_cast<int>(v);
}

// The custom page layout's objects, in the layout's own unit and scale, at
// the paper's corner.
void DrawPageLayout(CHmDC* dc, const CHmPrintSizeCalculator& calc, int unit, int flags)
{
    const CHmOptions* options = HM_GetOptions();
    if (!options->bPrintCustomLayout || options->sPrintCustomLayoutFile.IsEmpty())
        return;
    const CHmDRect& m = calc.m_LayoutMargins;
    if (std::fabs(m.left) < 1e-7 && std::fabs(m.top) < 1e-7 && std::fabs(m.right) < 1e-7 && std::fabs(m.bottom) < 1e-7)
        return;
    // The layout is read afresh for each printed page into a project of its own, so the user's
    // project stays untouched. Error reports are switched off first, and a file that fails to load
    // just leaves the page without its frame.
    CHmProject layout;
    layout.m_bReportErrors = false;
    if (!layout.LoadFromFile(options->sPrintCustomLayoutFile, nullptr, nullptr, false, CHmProject::kLoadNoVersionMessage))
        return;
    // The unit comes from a file, so it is brought into the range 0 to kUnitCount - 1 before the
    // calibration is looked up with it.
    const int layoutUnit = std::clamp(layout.m_nUnit, 0, CHmUnits::kUnitCount - 1);
    // Device pixels per layout unit: at 300 pixels per inch and a calibration of 0.1 this is 300 *
    // 0.1 / 2.54, about 11.8.
    const double zoom = calc.m_nResX * CHmUnits::GetUnitCal(layoutUnit) / 2.54;
    if (CHmFloor* floor = layout.GetFloor())
        for (CHmPart& part : floor->m_Parts)
            if (part.m_bUsed && part.m_nType != 24)
                part.DrawToHdc(dc, floor, unit, -calc.m_HardwareMargins.left, -calc.m_HardwareMargins.top, zoom, flags,
                               0, 1.0);
    layout.RemoveTempFiles();
}
} // namespace

void CHmAppCore::PrintProjectPage(CHmDC* dc, int page, CHmPrintSizeCalculator* calc, int flags)
{
    if (!dc || !calc || !m_pProject)
        return;
    CHmProject& project = *m_pProject;
    const CHmPrintConfig& cfg = calc->m_Settings;
    // m_bPrinting and the global g_bColorToGray stay set while everything below draws and are
    // cleared at the very end. A return added in between would have to clear them too, and put
    // back the context's colour mode.
    m_bPrinting = true;
    g_bColorToGray = !cfg.m_bColor;
    // The printer asks for what the options show, captions always included.
    if (flags == -1)
        flags = GetPartDrawFlagsFromOptions() | HM_DRAWFLAG_CAPTIONS;
    const int oldColorMode = dc->m_nColorMode;
    if (flags & HM_DRAWFLAG_BLACK_WHITE)
        dc->m_nColorMode = CHmDC::ColorModeGray;
    // This selection lasts for the whole page, because the scale text is measured with it. The
    // title, plan and notes fonts are selected on top of it, each with its own SelectOldFont, and
    // the last SelectOldFont of the function undoes this one.
    dc->SelectFont(calc->m_NotesFont);

    const CHmDRect area = calc->GetProjectPrintArea();
    // Pixels per plan unit. An area 500 units wide with m_dAreaWidth 1000 and a scale factor of 2
    // gives 4, so the plan covers 2000 pixels. An empty area falls back to the bare scale factor
    // instead of dividing by zero.
    const double z = area.Width() > 0 ? calc->m_dScaleFactor * (calc->m_dAreaWidth / area.Width()) : calc->m_dScaleFactor;
    const double wPx = area.Width() * z;
    const double hPx = area.Height() * z;

    // The bar is the first grid multiple of about an inch or more.
    int grid = Trunc(project.m_dGridSize);
    // A grid size below 1 truncates to 0, which would divide by zero in the rounding below.
    if (grid < 1)
        grid = 50;
    const int inch = z > 0 ? Trunc(calc->m_nResX / z) : grid;
    // Rounds the inch up to whole grid steps: with a grid of 50 and an inch of 120 units, (120 +
    // 49) / 50 * 50 is 150. The max keeps at least one step when the inch truncates to 0.
    const int barUnits = std::max(grid, (inch + grid - 1) / grid * grid);

    CHmString scaleText;
    if (cfg.m_bScaleTextGrid)
        scaleText = CHmString(barUnits) + " " + CHmUnits::GetUnitText(std::clamp(project.m_nUnit, 0, CHmUnits::kUnitCount - 1));
    if (cfg.m_bScaleTextRatio)
    {
        if (!scaleText.IsEmpty())
            scaleText += "; ";
        // The scale the plan is drawn at: one asked for that does not fit
        // the page gives way to the fitted one, and so does its label.
        const double ratio = calc->m_bAskedScale ? cfg.m_dScale : DblRound2x(calc->m_dScaleRatio);
        scaleText += "1 : " + HM_DblFormat(ratio, eHmDblPlain);
    }
    HmSIZE textSize{0, 0};
    if (!scaleText.IsEmpty())
        dc->GetTextExtentPoint(scaleText, textSize);

    DrawPageLayout(dc, *calc, project.m_nUnit, flags);

    const CHmDRect& border = calc->m_Border;
    const double pw = calc->m_dPageWidth, ph = calc->m_dPageHeight;
    // Pages are counted from 0, row by row: with 3 across, page 4 is column 1 of row 1. The max
    // guards the modulo and the division.
    const int across = std::max(1, calc->m_nPagesX);
    const int col = page % across, row = page / across;
    // Each page is shifted by the width between its borders, so neighbouring pages continue each
    // other without overlap. With a page of 2000 and borders of 100, column 2 starts at 3600.
    const int sx = Trunc(col * (pw - border.right - border.left));
    const int sy = Trunc(row * (ph - border.bottom - border.top));
    const HmRECT borderRect =
        HmRectMake(Trunc(border.left), Trunc(border.top), Trunc(pw - border.right), Trunc(ph - border.bottom));
    dc->SetClipRect(borderRect);

    // The text box spans the joined width of all pages, moved by this page's shift. Title and
    // notes are thus laid out once for the whole sheet, and the border clip shows each page its
    // slice.
    const int textLeft = Trunc(border.left - sx);
    const int textRight = Trunc(calc->m_nTotalWidth - border.right - sx);
    if (cfg.m_bTitle)
    {
        const int top = Trunc(calc->m_nVertCentering + border.top - sy);
        HmRECT box = HmRectMake(textLeft, top, textRight, top + calc->m_nTitleLineHeight);
        dc->SelectFont(calc->m_TitleFont);
        dc->DrawText(cfg.m_sTitle, box, 0x18025, kBlack, false);
        dc->SelectOldFont();
    }

    // This page's part of the plan.
    dc->SelectFont(project.m_CaptionPrintFont);
    const int oldBk = dc->SetBkMode(1);
    const int ax = calc->m_nOriginX - sx, ay = calc->m_nOriginY - sy;
    // Where plan coordinate 0 falls. With area.left 100, z 4 and ax 300, ox is -100, and a point
    // at x = 100 lands on 300, the left edge of the clip.
    const int ox = Trunc(ax - area.left * z), oy = Trunc(ay - area.top * z);
    dc->SetClipRect(HmRectMake(ax, ay, Trunc(ax + wPx), Trunc(ay + hPx)));
    DrawRoomFloor(dc, Trunc(wPx), Trunc(hPx), z, ox, oy, false, ax, ay, flags);
    DrawFloorObjects(dc, z, ox, oy, flags, nullptr);
    DrawGridLabels(dc, z, ox, oy, flags);
    if (m_bShowAnnotations)
        if (CHmFloor* floor = project.GetFloor())
            floor->m_Annotations.Draw(dc, z, ox, oy);
    dc->ClearClipping();
    dc->SetBkMode(oldBk);
    dc->SelectOldFont();
    // The notes lie below the plan, so the plan's tighter clip has to give way to the page's
    // border clip again before they are drawn.
    dc->SetClipRect(borderRect);
    dc->SelectFont(calc->m_NotesFont);

    int y = Trunc(calc->m_dAreaHeight * calc->m_dScaleFactor + calc->m_nOriginY + calc->m_nNotesLineHeight - sy);
    const int lh = calc->m_nNotesLineHeight;
    if (cfg.m_bScaleLine)
    {
        dc->SelectPen(0, 1, kBlack);
        // The bar ends on the last grid line that lies inside both the printed area and the
        // project: a right edge of 1230, a width of 1200 and a grid of 50 give 1200.
        const double lastGrid = std::trunc(std::min(area.right, project.m_dWidth) / grid) * grid;
        const int xL = Trunc((lastGrid - area.left - barUnits) * z + calc->m_nOriginX + 0.5) - sx;
        const int bp = Trunc(barUnits * z + 0.5);
        const int xR = xL + bp;
        dc->Line(xL, y - lh, xL, y - lh / 2);
        dc->Line(xL, y - 3 * lh / 4, xR, y - 3 * lh / 4);
        dc->Line(xR, y - lh, xR, y - lh / 2);
        dc->SelectOldPen();
        if (!scaleText.IsEmpty())
            dc->TextOut(scaleText, xL + (bp - textSize.cx) / 2, y + lh / 2 + 2, 8, kBlack);
        // Only a drawn bar uses up its line; without it the notes move up. A note that is switched
        // off takes no space either.
        y += lh;
    }
    for (const auto& note : {std::make_pair(cfg.m_bNote1, &cfg.m_sNote1), std::make_pair(cfg.m_bNote2, &cfg.m_sNote2)})
    {
        if (!note.first)
            continue;
        HmRECT box = HmRectMake(textLeft, y, textRight, y + lh);
        dc->DrawText(*note.second, box, 0x18020, kBlack, false);
        y = y + lh + lh / 2;
    }
    if (cfg.m_bComment)
    {
        HmRECT box = HmRectMake(textLeft, y, textRight, y + 11 * calc->m_nCommentHeight);
        dc->DrawText(project.m_sComments, box, 0x410, kBlack, false);
        // The first DrawText may have changed the box, so its right edge goes back to the full
        // text width before the second call.
        box.right = textRight;
        dc->DrawText(project.m_sComments, box, 0x10, kBlack, false);
    }
    dc->SelectOldFont();
    dc->ClearClipping();

    if (cfg.m_bCropMarks)
    {
        // Half a centimetre in pixels, 59 at 300 per inch. The marks reach this far to both sides
        // of the border, which is why the clipping is cleared before them.
        const int m = Trunc(calc->m_nResX / 5.08);
        const CHmDRect& hw = calc->m_HardwareMargins;
        auto matters = [](double a, double b) { return std::fabs(a) >= 1e-7 || std::fabs(b) >= 1e-7; };
        const int down = std::max(1, calc->m_nPagesY);
        const int l = Trunc(border.left), t = Trunc(border.top);
        const int r = Trunc(pw - border.right), b = Trunc(ph - border.bottom);
        dc->SelectPen(0, 1, kBlack);
        auto across2 = [&](int atY) {
            dc->Line(Trunc(border.left - m), atY, Trunc(border.left + m), atY);
            dc->Line(Trunc(pw - border.right - m), atY, Trunc(pw - border.right + m), atY);
        };
        auto upright = [&](int atX) {
            dc->Line(atX, Trunc(border.top - m), atX, Trunc(border.top + m));
            dc->Line(atX, Trunc(ph - border.bottom - m), atX, Trunc(ph - border.bottom + m));
        };
        // An edge gets marks only where another page adjoins it, and not where border and hardware
        // margin are both zero. With two pages side by side, page 0 can have them on its right
        // edge and page 1 on its left.
        if (row > 0 && matters(border.top, hw.top))
            across2(t);
        if (row < down - 1 && matters(border.bottom, hw.bottom))
            across2(b);
        if (col > 0 && matters(border.left, hw.left))
            upright(l);
        if (col < across - 1 && matters(border.right, hw.right))
            upright(r);
        dc->SelectOldPen();
    }

    dc->SelectOldFont();
    dc->m_nColorMode = oldColorMode;
    g_bColorToGray = false;
    m_bPrinting = false;
}
