// A printed page, drawn into the recording context. The scale bar must be
// as long as the grid multiple it names (a wrong bar misleads every reader
// of the paper), crop marks belong only where pages meet, the plan on the
// paper is layered like the plan on screen (a grid over the walls or labels
// under the floor would hide what the page is for), the printer's pages show
// what the options show, and printing must leave no global state behind for
// the plan view.

#include "app/AppTestSupport.h"

#include <algorithm>

#include "document/PrintSupport.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "support/RecordingDC.h"

namespace
{
class CorePrint : public AppCoreTest
{
protected:
    CorePrint()
    {
        m_pProject->m_dGridSize = 30;
        // 100 dots per inch at one dot per plan unit: an inch is 100 units.
        m_Calc.m_dPageWidth = 800;
        m_Calc.m_dPageHeight = 1000;
        m_Calc.m_nResX = m_Calc.m_nResY = 100;
        m_Calc.m_Border = CHmDRect(50, 50, 50, 50);
        m_Calc.m_dScaleFactor = 1.0;
        m_Calc.m_dAreaWidth = m_pProject->GetTotalWidth();
        m_Calc.m_dAreaHeight = m_pProject->GetTotalHeight();
        m_Calc.m_nOriginX = 50;
        m_Calc.m_nOriginY = 80;
        m_Calc.m_nNotesLineHeight = 20;
        m_Calc.m_nTotalWidth = 800;
        CHmPrintConfig& s = m_Calc.m_Settings;
        s.m_bTitle = s.m_bNote1 = s.m_bNote2 = s.m_bComment = false;
        s.m_bCropMarks = false;
        s.m_bScaleLine = true;
        s.m_bScaleTextGrid = true;
        s.m_bScaleTextRatio = false;
    }
    // The lines drawn from call `from` on, as x1, y1, x2, y2.
    static std::vector<std::vector<double>> Lines(const CHmRecordingDC& dc, size_t from = 0)
    {
        std::vector<std::vector<double>> lines;
        for (size_t i = from; i < dc.m_vecCalls.size(); ++i)
            if (dc.m_vecCalls[i].name == "Line")
                lines.push_back(dc.m_vecCalls[i].args);
        return lines;
    }
    // Index of the first call named `name` whose argument `arg` is `value`
    // (or whose text is `text`), -1 if none.
    static int FindCall(const CHmRecordingDC& dc, const std::string& name, size_t arg, double value,
                        const char* text = nullptr)
    {
        for (size_t i = 0; i < dc.m_vecCalls.size(); ++i)
        {
            const SHmDCCall& c = dc.m_vecCalls[i];
            if (c.name != name)
                continue;
            if (text ? c.text == text : (c.args.size() > arg && c.args[arg] == value))
                return static_cast<int>(i);
        }
        return -1;
    }
    static constexpr unsigned kGrid = 0x00A0B0;
    static constexpr unsigned kWalls = 0x0000C1;
    static constexpr unsigned kObject = 0x0000C2;
    static constexpr unsigned kNote = 0x0000C3;
    // A floor with walls, one object and one annotation dot, each in a colour
    // of its own so that the recording tells them apart.
    void FurnishFloor()
    {
        m_pProject->m_nGridColor = kGrid;
        CHmFloor* floor = Floor();
        ASSERT_GT(floor->m_Walls.GetWallCount(), 0);
        floor->m_nWallsColor = kWalls;
        AddPart(100, 100)->SetFillColor(kObject);
        CHmAnnotation::CHmAnnotItem dot;
        dot.m_Stroke.m_Points = {CHmDPoint(200, 150)};
        dot.m_nColor = kNote;
        floor->m_Annotations.m_Items.push_back(dot);
    }
    CHmPrintSizeCalculator m_Calc;
};
} // namespace

TEST_F(CorePrint, TheScaleBarIsTheFirstGridMultipleOfAnInchOrMoreAndSaysSo)
{
    struct
    {
        double grid;
        bool ratio;
        double fixedScale;
        bool fixedScaleFits; // else the plan is drawn at the fitted 1 : 55.571
        int length;
        const char* text;
    } cases[] = {
        {30, false, -1, false, 120, "120 "},
        {0, false, -1, false, 100, "100 "}, // no grid: multiples of 50
        {30, true, 50, true, 120, "120 cm; 1 : 50"},
        {30, true, 50, false, 120, "120 cm; 1 : 55.57"},
    };
    for (const auto& c : cases)
    {
        m_pProject->m_dGridSize = c.grid;
        m_Calc.m_Settings.m_bScaleTextRatio = c.ratio;
        m_Calc.m_Settings.m_dScale = c.fixedScale;
        m_Calc.m_bAskedScale = c.fixedScaleFits;
        m_Calc.m_dScaleRatio = 55.571;
        CHmRecordingDC dc;
        m_pCore->PrintProjectPage(&dc, 0, &m_Calc, 0);
        const auto lines = Lines(dc);
        ASSERT_GE(lines.size(), 3u);
        // The last three lines: left tick, bar, right tick.
        const auto& bar = lines[lines.size() - 2];
        EXPECT_EQ(bar[2] - bar[0], c.length) << c.text;
        EXPECT_EQ(bar[1], bar[3]);
        EXPECT_EQ(lines[lines.size() - 3][0], bar[0]);
        EXPECT_EQ(lines.back()[0], bar[2]);
        const int text = dc.Find("TextOut");
        ASSERT_GE(text, 0);
        EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(text)].text.rfind(c.text, 0), 0u)
            << dc.m_vecCalls[static_cast<size_t>(text)].text;
        // Centred under the bar.
        const double width = static_cast<double>(dc.m_vecCalls[static_cast<size_t>(text)].text.size()) * dc.m_nCharWidth;
        EXPECT_NEAR(dc.m_vecCalls[static_cast<size_t>(text)].args[0], bar[0] + (c.length - width) / 2, 1.0);
    }
}

TEST_F(CorePrint, CropMarksAreOnlyOnTheInnerEdgesOfATwoPageLayout)
{
    m_Calc.m_Settings.m_bScaleLine = false;
    m_Calc.m_Settings.m_bCropMarks = true;
    m_Calc.m_nPagesX = 2;
    m_Calc.m_nPagesY = 1;
    const int m = static_cast<int>(100 / 5.08);
    struct
    {
        int page;
        double x;
    } cases[] = {{0, 750}, {1, 50}};
    for (const auto& c : cases)
    {
        CHmRecordingDC dc;
        m_pCore->PrintProjectPage(&dc, c.page, &m_Calc, 0);
        // Crop marks are what is drawn once the page's clip is lifted; the
        // plan's walls come before.
        size_t unclipped = 0;
        for (size_t i = 0; i < dc.m_vecCalls.size(); ++i)
            if (dc.m_vecCalls[i].name == "ClearClipping")
                unclipped = i;
        const auto lines = Lines(dc, unclipped);
        ASSERT_EQ(lines.size(), 2u) << "page " << c.page;
        for (const auto& l : lines)
        {
            EXPECT_EQ(l[0], c.x);
            EXPECT_EQ(l[2], c.x);
            EXPECT_EQ(l[3] - l[1], 2 * m);
        }
        EXPECT_EQ(lines[0][1], 50 - m);
        EXPECT_EQ(lines[1][1], 950 - m);
    }
}

TEST_F(CorePrint, PrintingLeavesNoStateBehind)
{
    m_Calc.m_Settings.m_bColor = false;
    m_Calc.m_Settings.m_bTitle = m_Calc.m_Settings.m_bNote1 = m_Calc.m_Settings.m_bComment = true;
    m_Calc.m_Settings.m_bCropMarks = true;
    m_Calc.m_nPagesY = 2;
    FurnishFloor();
    HM_GetOptions()->bShowGridLabels = true;
    // The preview's black-and-white word, and the printer's word with the
    // grid, its labels and the annotations, which select fonts and pens of
    // their own.
    for (int flags : {0x281, -1})
    {
        SCOPED_TRACE(flags);
        CHmRecordingDC dc;
        dc.m_nColorMode = CHmDC::ColorModeNormal;
        m_pCore->PrintProjectPage(&dc, 1, &m_Calc, flags);
        EXPECT_FALSE(m_pCore->m_bPrinting);
        EXPECT_FALSE(g_bColorToGray);
        EXPECT_EQ(dc.m_nColorMode, CHmDC::ColorModeNormal);
        EXPECT_TRUE(dc.FontStack().empty());
        EXPECT_TRUE(dc.PenStack().empty());
        EXPECT_TRUE(dc.BrushStack().empty());
    }
}

TEST_F(CorePrint, ThePlanOnThePageIsFloorGridWallsObjectsLabelsThenAnnotationsInsideThePlanClip)
{
    FurnishFloor();
    m_pCore->m_bShowAnnotations = true;
    CHmRecordingDC dc;
    m_pCore->PrintProjectPage(&dc, 0, &m_Calc,
                              CHmAppCore::HM_DRAWFLAG_GRID | CHmAppCore::HM_DRAWFLAG_GRID_LABELS);
    const int floor = FindCall(dc, "SelectBrush_int", 1, 0xFFFFFF);
    const int grid = FindCall(dc, "SelectPen_int", 2, kGrid);
    const int walls = FindCall(dc, "SelectBrush_int", 1, kWalls);
    const int object = FindCall(dc, "SelectBrush_int", 1, kObject);
    const int labels = FindCall(dc, "DrawText", 0, 0, "A");
    const int note = FindCall(dc, "SelectBrush_int", 1, kNote);
    const std::vector<int> order{floor, grid, walls, object, labels, note};
    for (int i : order)
        ASSERT_GE(i, 0);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << floor << " " << grid << " " << walls << " "
                                                             << object << " " << labels << " " << note;
    // The plan's clip (the second clip set: the first is the page border)
    // holds all of it; the clip is lifted only after the annotations.
    const int borderClip = dc.Find("SetClipRect");
    const int planClip = dc.Find("SetClipRect", borderClip + 1);
    ASSERT_GE(planClip, 0);
    EXPECT_LT(planClip, floor);
    const int lifted = dc.Find("ClearClipping", planClip);
    EXPECT_GT(lifted, note);
    // On the first page the plan starts at the layout's corner.
    const auto& clip = dc.m_vecCalls[static_cast<size_t>(planClip)].args;
    EXPECT_EQ(clip[0], m_Calc.m_nOriginX);
    EXPECT_EQ(clip[1], m_Calc.m_nOriginY);
}

TEST_F(CorePrint, ThePrinterPageShowsWhatTheOptionsShow)
{
    FurnishFloor();
    struct
    {
        bool grid, labels, blackAndWhite;
    } cases[] = {
        {true, true, false},
        {true, false, false},
        {false, true, false},  // labels need the grid
        {true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.grid << c.labels << c.blackAndWhite);
        HM_GetOptions()->bShowGrid = c.grid;
        HM_GetOptions()->bShowGridLabels = c.labels;
        m_pCore->m_bBlackAndWhite = c.blackAndWhite;
        CHmRecordingDC dc;
        m_pCore->PrintProjectPage(&dc, 0, &m_Calc, -1);
        // The grid's pen is the half-transparent one (its colour is greyed
        // in black and white).
        EXPECT_EQ(FindCall(dc, "SelectPen_int", 3, 128) >= 0, c.grid);
        EXPECT_EQ(FindCall(dc, "DrawText", 0, 0, "A") >= 0, c.grid && c.labels);
        // The walls switch to opaque background, then take their fill.
        const int walls = FindCall(dc, "SetBkMode", 0, 2);
        ASSERT_GE(walls, 0);
        const int fill = dc.Find("SelectBrush_int", walls);
        ASSERT_GE(fill, 0);
        EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(fill)].args[1], c.blackAndWhite ? 0u : kWalls);
    }
}
