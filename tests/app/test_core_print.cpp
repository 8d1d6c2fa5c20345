// A printed page, drawn into the recording context. The scale bar must be
// as long as the grid multiple it names (a wrong bar misleads every reader
// of the paper), crop marks belong only where pages meet, and printing must
// leave no global state behind for the plan view.

#include "app/AppTestSupport.h"

#include "document/PrintSupport.h"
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
    // The lines drawn, as x1, y1, x2, y2.
    static std::vector<std::vector<double>> Lines(const CHmRecordingDC& dc)
    {
        std::vector<std::vector<double>> lines;
        for (const SHmDCCall& c : dc.m_vecCalls)
            if (c.name == "Line")
                lines.push_back(c.args);
        return lines;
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
        int length;
        const char* text;
    } cases[] = {
        {30, false, -1, 120, "120 "},
        {0, false, -1, 100, "100 "},       // no grid: multiples of 50
        {30, true, 50, 120, "120 cm; 1 : 50"},
    };
    for (const auto& c : cases)
    {
        m_pProject->m_dGridSize = c.grid;
        m_Calc.m_Settings.m_bScaleTextRatio = c.ratio;
        m_Calc.m_Settings.m_dScale = c.fixedScale;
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
        const auto lines = Lines(dc);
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
    CHmRecordingDC dc;
    dc.m_nColorMode = CHmDC::ColorModeNormal;
    m_pCore->PrintProjectPage(&dc, 1, &m_Calc, 0x281);
    EXPECT_FALSE(m_pCore->m_bPrinting);
    EXPECT_FALSE(g_bColorToGray);
    EXPECT_EQ(dc.m_nColorMode, CHmDC::ColorModeNormal);
    EXPECT_TRUE(dc.FontStack().empty());
    EXPECT_TRUE(dc.PenStack().empty());
}
