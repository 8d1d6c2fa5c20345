/*
 * Stores the print choices as text, reads them back, and works out from them where and how large
 * the plan lands on paper. For the geometry the caller first fills in the settings, page size,
 * resolution and hardware margins; SetProjectArea then supplies the area and fonts, and
 * CalcFontSize measures those fonts. Calculate needs all of this and leaves its results in the
 * calculator's members, changing some settings on the way. Scale afterwards converts these results
 * in place for a preview.
 */
#include "document/PrintSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/ADrawingDC.h"
#include "document/PrintSupportProject.h"

namespace {

// Integer members take values truncated toward zero; a broken value (NaN,
// beyond the int range) saturates instead of being undefined.
int TruncInt(double v)
{
    // NaN compares false with everything, so it would pass both range tests below and reach the
    // cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Pages needed for an extent; at least one, also for a page with no room.
int PagesFor(int extent, double pageExtent)
{
    // Written as a negated comparison so that NaN takes this branch as well as zero and negative
    // room. Otherwise an extent of 2362 on pages of 2000 gives ceil(1.18) = 2.
    if (!(pageExtent > 0.0))
        return 1;
    return std::max(1, TruncInt(std::ceil(extent / pageExtent)));
}

// A position past the end reads as off, so a short field never causes an access beyond its text.
bool CharIsOne(const CHmString& s, int index) { return index < s.Length() && s[index] == '1'; }

CHmString Flag(bool on) { return on ? CHmString("1") : CHmString("0"); }

void NormalizedBox(CHmDRect& area, const CHmDPoint* corners)
{
    // Starts from the first corner, not from an empty rectangle, which would pull the origin into
    // the box.
    area.SetRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
    {
        area.left = std::min(area.left, corners[i].x);
        area.top = std::min(area.top, corners[i].y);
        area.right = std::max(area.right, corners[i].x);
        area.bottom = std::max(area.bottom, corners[i].y);
    }
}

} // namespace

// ---- Print choices -------------------------------------------------------------------

CHmPrintConfig::CHmPrintConfig()
{
    const CHmOptions* options = HM_GetOptions();
    m_nOrientation = options->nPaperOrientation != 0 ? 1 : 0;
    m_bScaleLine = options->bPrintScale;
    m_nPrintMethod = options->nPrintMethod != 0 ? 1 : 0;
    // The option counts hundredths of a centimetre: 150 becomes 1.5 cm.
    m_dPageBorder = options->nPageBorder / 100.0;
}

CHmString CHmPrintConfig::SaveToString() const
{
    CHmString text;
    text += Flag(m_nOrientation == 0);
    text += Flag(m_bMultiPage);
    text += Flag(m_bColor);
    text += Flag(m_bCropMarks);
    text += Flag(m_bScaleLine);
    text += Flag(m_nPrintMethod == 1);
    text += CHmString().sprintf("%d", TruncInt(m_dPageBorder * 100.0));
    text += "|";
    text += DblSave(m_dScale);
    text += "|";
    for (bool on : {m_bCenterH, m_bCenterV, m_bScaleTextGrid, m_bScaleTextRatio, m_bTitle, m_bNote1, m_bNote2})
        text += Flag(on);
    text += "|";
    for (double v : {m_PrintArea.left, m_PrintArea.top, m_PrintArea.right, m_PrintArea.bottom})
    {
        text += DblSave(v);
        text += "|";
    }
    text += Flag(m_bPrintArea);
    text += "|";
    text += Flag(m_bComment);
    text += "|";
    return text;
}

void CHmPrintConfig::LoadFromString(const CHmString& text)
{
    if (text.Length() < 8)
        return;
    const std::vector<CHmString> f = CHmStringTokenizerUtf8(text, '|').GetTokenList();
    const size_t n = f.size();
    if (n > 0)
    {
        const CHmString& s = f[0];
        m_nOrientation = CharIsOne(s, 0) ? 0 : 1;
        m_bMultiPage = CharIsOne(s, 1);
        m_bColor = CharIsOne(s, 2);
        m_bCropMarks = CharIsOne(s, 3);
        m_bScaleLine = CharIsOne(s, 4);
        m_nPrintMethod = CharIsOne(s, 5) ? 1 : 0;
        // Everything from the seventh character on is the border, so "101110150" yields 150 and
        // 1.5 cm. The min keeps the start inside a shorter field, and 100, or 1 cm, stands in
        // where there is no number.
        m_dPageBorder = s.Mid(std::min(6, s.Length())).ToIntDef(100) / 100.0;
    }
    if (n > 1)
        m_dScale = DblLoad(f[1], -1.0);
    if (n > 2)
    {
        const CHmString& s = f[2];
        // The flags load in two groups: a field of four to six characters sets the first four and
        // leaves the title and note choices as they were.
        if (s.Length() > 3)
        {
            m_bCenterH = CharIsOne(s, 0);
            m_bCenterV = CharIsOne(s, 1);
            m_bScaleTextGrid = CharIsOne(s, 2);
            m_bScaleTextRatio = CharIsOne(s, 3);
        }
        if (s.Length() > 6)
        {
            m_bTitle = CharIsOne(s, 4);
            m_bNote1 = CharIsOne(s, 5);
            m_bNote2 = CharIsOne(s, 6);
        }
    }
    if (n > 3) m_PrintArea.left = DblLoad(f[3], 0.0);
    if (n > 4) m_PrintArea.top = DblLoad(f[4], 0.0);
    if (n > 5) m_PrintArea.right = DblLoad(f[5], 0.0);
    if (n > 6) m_PrintArea.bottom = DblLoad(f[6], 0.0);
    if (n > 7) m_bPrintArea = CharIsOne(f[7], 0);
    if (n > 8) m_bComment = CharIsOne(f[8], 0);
}

void CHmPrintConfig::Move(double dx, double dy) { MoveArea(m_PrintArea, dx, dy); }
void CHmPrintConfig::Scale(double sx, double sy) { ScaleArea(m_PrintArea, sx, sy); }
void CHmPrintConfig::Rotate(int degrees) { RotateArea(m_PrintArea, degrees); }
void CHmPrintConfig::Mirror(bool topBottom) { MirrorArea(m_PrintArea, topBottom); }

void CHmPrintConfig::MoveArea(CHmDRect& area, double dx, double dy) { area.OffsetRect(dx, dy); }

// A negative factor swaps the edges, hence the normalising: left 10 and right 30 times -1 become
// left -30 and right -10.
void CHmPrintConfig::ScaleArea(CHmDRect& area, double sx, double sy)
{
    const CHmDPoint corners[4] = {CHmDPoint(area.left * sx, area.top * sy), CHmDPoint(area.right * sx, area.top * sy),
                                  CHmDPoint(area.right * sx, area.bottom * sy),
                                  CHmDPoint(area.left * sx, area.bottom * sy)};
    NormalizedBox(area, corners);
}

// At angles other than quarter turns the result is the larger upright box around the tilted one,
// so turning back does not restore the area.
void CHmPrintConfig::RotateArea(CHmDRect& area, int degrees)
{
    CHmDPoint corners[4] = {area.TopLeft(), area.TopRight(), area.BottomRight(), area.BottomLeft()};
    for (CHmDPoint& p : corners)
    {
        p.Rotate(degrees);
        // Quarter turns must give the exact box, not one off by 1e-14.
        p.x = std::round(p.x * 1e6) / 1e6;
        p.y = std::round(p.y * 1e6) / 1e6;
    }
    NormalizedBox(area, corners);
}

// Mirrors about an axis through the origin by negating x or y. No shift is added here, so an area
// at positive x ends up at negative x.
void CHmPrintConfig::MirrorArea(CHmDRect& area, bool topBottom)
{
    ScaleArea(area, topBottom ? 1.0 : -1.0, topBottom ? -1.0 : 1.0);
}

// ---- Page geometry --------------------------------------------------------------------

CHmPrintSizeCalculator::CHmPrintSizeCalculator() = default;

double CHmPrintSizeCalculator::ProjectUnitCm()
{
    // An index outside the unit table must not be used to read it; such a project counts as drawn
    // in centimetres.
    int unit = HM_PrintProjectUnit();
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = CHmUnits::eCentimeter;
    return CHmUnits::dUnitCal[unit];
}

void CHmPrintSizeCalculator::SetProjectArea()
{
    SHmPrintProjectInfo info;
    HM_GetPrintProjectInfo(info);
    // An empty print area counts as none. GetProjectPrintArea makes the same choice and must go on
    // doing so, because Calculate divides the width from there by the one set here.
    if (m_Settings.m_bPrintArea && !m_Settings.m_PrintArea.IsRectEmpty())
    {
        m_dAreaWidth = m_Settings.m_PrintArea.Width();
        m_dAreaHeight = m_Settings.m_PrintArea.Height();
    }
    else
    {
        m_dAreaWidth = info.m_dTotalWidth;
        m_dAreaHeight = info.m_dTotalHeight;
    }
    // Starting from a new font keeps attributes of an earlier project's font from surviving where
    // the text does not set them.
    m_TitleFont = CHmFont();
    m_TitleFont.LoadFromString(info.m_sTitleFont);
    m_NotesFont = CHmFont();
    m_NotesFont.LoadFromString(info.m_sNotesFont);
    m_sComment = info.m_sComment;
}

CHmDRect CHmPrintSizeCalculator::GetProjectPrintArea() const
{
    if (m_Settings.m_bPrintArea && !m_Settings.m_PrintArea.IsRectEmpty())
        return m_Settings.m_PrintArea;
    SHmPrintProjectInfo info;
    HM_GetPrintProjectInfo(info);
    // The whole plan begins left of and above the origin by its margins: a left margin of 50 and a
    // total width of 1000 span -50 to 950.
    return CHmDRect(-info.m_dMarginLeft, -info.m_dMarginTop, -info.m_dMarginLeft + info.m_dTotalWidth,
                    -info.m_dMarginTop + info.m_dTotalHeight);
}

// Calculate reserves room for the title and notes from these heights, so this has to run first,
// after the fonts are loaded. Without a device context, or when measuring fails, the earlier
// heights stay.
void CHmPrintSizeCalculator::CalcFontSize(CHmDC* dc)
{
    if (!dc)
        return;
    HmSIZE size{0, 0};
    dc->SelectFont(m_TitleFont);
    if (dc->GetTextExtentPoint("(Wj", size))
        m_nTitleLineHeight = size.cy;
    dc->SelectOldFont();
    size = HmSIZE{0, 0};
    dc->SelectFont(m_NotesFont);
    if (dc->GetTextExtentPoint("(Wj", size))
        m_nNotesLineHeight = size.cy;
    dc->SelectOldFont();
}

bool CHmPrintSizeCalculator::Calculate(bool withHardwareMargins)
{
    CHmPrintConfig& s = m_Settings;
    const double W = m_dPageWidth;
    const double H = m_dPageHeight;

    // 1. Settings that cannot apply are switched off for good.
    if (s.m_dScale > 0.0 && s.m_dScale < 0.01)
        s.m_dScale = 0.01;
    // The flags themselves are cleared because the steps below test them alone, not the texts; an
    // empty title would otherwise still take up room.
    if (s.m_sTitle.IsEmpty()) s.m_bTitle = false;
    if (s.m_sNote1.IsEmpty()) s.m_bNote1 = false;
    if (s.m_sNote2.IsEmpty()) s.m_bNote2 = false;
    if (m_sComment.IsEmpty()) s.m_bComment = false;

    // 2., 3. Borders; too wide a border for the page falls back to the setting.
    m_nPagesX = 1;
    m_nPagesY = 1;
    // Centimetres to pixels: 1.5 cm at 300 per inch is 177 pixels.
    double bx = m_nResX * s.m_dPageBorder / 2.54;
    double by = m_nResY * s.m_dPageBorder / 2.54;
    const int settingBorder = HM_GetOptions()->nPageBorder;
    // Fewer than three borders across would leave the plan less room than one border takes. The
    // option is in hundredths of a centimetre, hence 254 instead of 2.54.
    if (W < 3.0 * bx)
        bx = m_nResX * static_cast<double>(settingBorder) / 254.0;
    if (H < 3.0 * by)
        by = m_nResY * static_cast<double>(settingBorder) / 254.0;
    const CHmDRect& hw = m_HardwareMargins;
    // Pixels count from the printable area, so the unprintable margin already provides part of the
    // border: 177 wanted and 50 unprintable leave 127. Adding the margins back below measures from
    // the paper's edge instead, and the border is then the larger of the two.
    m_Border.left = std::max(0.0, bx - hw.left);
    m_Border.right = std::max(0.0, bx - hw.right);
    m_Border.top = std::max(0.0, by - hw.top);
    m_Border.bottom = std::max(0.0, by - hw.bottom);
    if (withHardwareMargins)
    {
        m_Border.left += hw.left;
        m_Border.right += hw.right;
        m_Border.top += hw.top;
        m_Border.bottom += hw.bottom;
    }

    // 4. A custom layout keeps the plan out of its header and footer.
    const CHmDRect& lm = m_LayoutMargins;
    if (m_bCustomLayout && !(lm.left == 0.0 && lm.top == 0.0 && lm.right == 0.0 && lm.bottom == 0.0))
    {
        // The maximum can widen a border but not narrow it. Layout margins are in millimetres: 20
        // mm at 300 per inch is 236 pixels, less the unprintable part.
        m_Border.left = std::max(m_Border.left, lm.left * m_nResX / 25.4 - hw.left);
        m_Border.right = std::max(m_Border.right, lm.right * m_nResX / 25.4 - hw.right);
        m_Border.top = std::max(m_Border.top, lm.top * m_nResY / 25.4 - hw.top);
        m_Border.bottom = std::max(m_Border.bottom, lm.bottom * m_nResY / 25.4 - hw.bottom);
    }

    // 5. Origin, below the title when there is one.
    m_nVertCentering = 0;
    m_nOriginX = TruncInt(m_Border.left);
    m_nOriginY = TruncInt(m_Border.top);
    m_BorderSums = CHmDPoint(m_Border.left + m_Border.right, m_Border.top + m_Border.bottom);
    // The title takes one and a half lines: a line height of 40 moves the plan down by 60.
    if (s.m_bTitle)
        m_nOriginY = TruncInt(m_Border.top) + m_nTitleLineHeight + m_nTitleLineHeight / 2;

    // 6. Room below the plan for the scale line, the notes and the comment.
    const int NH = m_nNotesLineHeight;
    const bool line = s.m_bScaleLine, n1 = s.m_bNote1, n2 = s.m_bNote2;
    int R = 0;
    if (line)
        R = (n1 && n2) ? 4 * NH + NH / 2 : (n1 || n2) ? 3 * NH : 2 * NH;
    else
        R = (n1 && n2) ? 3 * NH + NH / 2 : (n1 || n2) ? 2 * NH : (s.m_bComment ? NH : 0);
    m_nCommentHeight = 0;
    if (s.m_bComment)
    {
        int lines = 1;
        for (int i = 0; i < m_sComment.Length(); ++i)
            if (m_sComment[i] == '\n')
                ++lines;
        m_nCommentHeight = TruncInt(std::ceil(lines * NH * 1.3));
        R += m_nCommentHeight;
        if (n1 || n2)
            R += NH / 2;
    }
    // C is the height left for the plan. A page of 3000 with a bottom border of 100, the origin at
    // 160 and 90 for the texts leaves 2650.
    const int C = TruncInt(H - m_Border.bottom - m_nOriginY) - R;

    // 7.
    m_bMultiPage = false;
    m_dScaleFactor = 1.0;
    m_dScaleRatio = 0.0;
    m_bAskedScale = false;
    // Leaves before the divisions below. The factor is 1 by then, while the content and total
    // sizes still hold their earlier values.
    if (m_dAreaWidth == 0.0 || m_dAreaHeight == 0.0)
        return false;

    // 8. The largest factor at which the area fits one page.
    const double fitted = std::min((W - m_BorderSums.x) / m_dAreaWidth, C / m_dAreaHeight);
    m_dScaleFactor = fitted;
    m_nContentWidth = TruncInt(m_dAreaWidth * fitted + m_BorderSums.x);
    m_nContentHeight = TruncInt(H);

    // 9. The ratio that factor stands for.
    const double P = GetProjectPrintArea().Width();
    const double unitCm = ProjectUnitCm();
    // Real width in pixels at full size, divided by the pixels drawn: 1000 cm at 300 per inch is
    // 118110, and drawn 2000 wide that is about 1 : 59.
    m_dScaleRatio = (m_nResX / 2.54) * P * unitCm / (m_dAreaWidth * fitted);

    // 10. The scale asked for.
    bool result = true;
    if (s.m_dScale > 0.0)
    {
        // F is the factor for 1 : N. For a plan in centimetres at 300 per inch, 1 : 100 gives 1.18
        // and 1 : 50 gives 2.36; if 2 is the fitted factor, the first stays on one page and the
        // second needs several.
        const double F = P * unitCm / s.m_dScale * (m_nResX / 2.54) / m_dAreaWidth;
        if (F <= fitted)
        {
            m_dScaleFactor = F;
            m_bAskedScale = true;
        }
        else if (s.m_bMultiPage)
        {
            m_bMultiPage = true;
            m_dScaleFactor = F;
            m_bAskedScale = true;
            // T is the plan's height plus the title and the texts, which are whatever the page
            // holds besides C and the borders: 3000 - 2650 - 100 - 100 = 150.
            const double T = m_dAreaHeight * F + H - C - m_Border.top - m_Border.bottom;
            const int imageWidth = TruncInt(m_dAreaWidth * F);
            m_nPagesX = PagesFor(imageWidth, W - m_BorderSums.x);
            m_nPagesY = PagesFor(TruncInt(T), H - m_BorderSums.y);
            // The content width includes the borders but the content height does not, so the
            // centring below subtracts the vertical borders separately.
            m_nContentWidth = TruncInt(m_BorderSums.x + imageWidth);
            m_nContentHeight = TruncInt(T);
        }
        else
            result = false;
    }

    // 11. All pages together, their shared borders counted once.
    m_nTotalWidth = TruncInt(m_nPagesX * W - (m_nPagesX - 1) * m_BorderSums.x);
    m_nTotalHeight = TruncInt(m_nPagesY * H - (m_nPagesY - 1) * m_BorderSums.y);

    // 12., 13. Centring.
    if (s.m_bCenterH)
    {
        if (m_nPagesX == 1)
            m_nOriginX = TruncInt(m_nOriginX + (W - m_BorderSums.x - m_dAreaWidth * m_dScaleFactor) / 2.0);
        else
            m_nOriginX += (m_nTotalWidth - m_nContentWidth) / 2;
        m_nContentWidth = m_nTotalWidth;
    }
    if (s.m_bCenterV)
    {
        // On one page the plan is centred within C, so the texts keep their room below it. Over
        // several pages the title, plan and texts are centred as one block.
        if (m_nPagesY == 1)
            m_nVertCentering = TruncInt((C - m_dScaleFactor * m_dAreaHeight) / 2.0);
        else
            m_nVertCentering = TruncInt((m_nTotalHeight - m_BorderSums.y - m_nContentHeight) / 2.0);
        m_nOriginY += m_nVertCentering;
    }
    return result;
}

// Works on the members in place, so repeated calls multiply and the integers are truncated each
// time. Page counts, the ratio and the millimetre layout values do not depend on the preview's
// size and stay.
void CHmPrintSizeCalculator::Scale(double sx, double sy)
{
    m_dPageWidth *= sx;
    m_dPageHeight *= sy;
    m_HardwareMargins.left *= sx;
    m_HardwareMargins.right *= sx;
    m_HardwareMargins.top *= sy;
    m_HardwareMargins.bottom *= sy;
    m_Border.left *= sx;
    m_Border.right *= sx;
    m_Border.top *= sy;
    m_Border.bottom *= sy;
    m_BorderSums.x *= sx;
    m_BorderSums.y *= sy;
    m_nResX = TruncInt(m_nResX * sx);
    m_nOriginX = TruncInt(m_nOriginX * sx);
    m_nContentWidth = TruncInt(m_nContentWidth * sx);
    m_nTotalWidth = TruncInt(m_nTotalWidth * sx);
    m_nResY = TruncInt(m_nResY * sy);
    m_nOriginY = TruncInt(m_nOriginY * sy);
    m_nVertCentering = TruncInt(m_nVertCentering * sy);
    m_nCommentHeight = TruncInt(m_nCommentHeight * sy);
    m_nContentHeight = TruncInt(m_nContentHeight * sy);
    m_nTotalHeight = TruncInt(m_nTotalHeight * sy);
    m_nTitleLineHeight = TruncInt(m_nTitleLineHeight * sy);
    m_nNotesLineHeight = TruncInt(m_nNotesLineHeight * sy);
    m_dScaleFactor *= sy;
}

bool CHmPrintSizeCalculator::IsCustomPageLayoutLargerThenPage() const
{
    // The layout is measured from the paper's edge and the page size from the printable area, so
    // the margin comes off first. Rounding down forgives part of a pixel: 210 mm at 300 per inch
    // less 50 is 2430.3 and still fits 2430.
    const double right = std::floor(m_LayoutArea.right * m_nResX / 25.4 - m_HardwareMargins.left);
    const double bottom = std::floor(m_LayoutArea.bottom * m_nResY / 25.4 - m_HardwareMargins.top);
    return right > m_dPageWidth || bottom > m_dPageHeight;
}

bool CHmPrintSizeCalculator::GetPageContentsBorderRect(const CHmString& layoutFile, CHmDRect& margins,
                                                        CHmDRect& area)
{
    if (layoutFile.IsEmpty())
        return false;
    SHmPageAreaInfo info;
    if (!HM_ReadLayoutPageArea(layoutFile, info))
        return false;
    int unit = info.m_nUnit;
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = CHmUnits::eCentimeter;
    // Millimetres per layout unit, 10 for a layout in centimetres.
    const double f = CHmUnits::dUnitCal[unit] / CHmUnits::dUnitCal[CHmUnits::eMillimeter];
    const double x = info.m_dX, y = info.m_dY, w = info.m_dWidth, h = info.m_dHeight;
    // Here the rectangle holds four distances, not a box: on a sheet 21 cm wide, an area at 2 cm
    // and 17 cm wide gives 20 mm left and 20 mm right, while area runs from 20 to 190.
    margins = CHmDRect(x * f, y * f, (info.m_dPlanWidth - x - w) * f, (info.m_dPlanHeight - y - h) * f);
    area = CHmDRect(x * f, y * f, (x + w) * f, (y + h) * f);
    return true;
}
