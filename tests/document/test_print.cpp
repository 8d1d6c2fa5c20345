/*
 * Checks how print settings are kept as text and how they become a page layout: a scale factor in
 * pixels per plan unit, a number of pages, borders and an origin. Most tests fill a calculator by
 * hand, call Calculate and read the results from the same object, so the inputs must be complete
 * before the call. Others take the area from a live project or from a layout file saved by the
 * test. A settings object reads the program's options when it is constructed, which is why the
 * fixture sets them first.
 */
#include "document/PrintSupport.h"

#include "foundation/Options.h"
#include "objects/Parts.h"
#include "support/RecordingDC.h"
#include "support/RecordTestSupport.h"

#include <cmath>

using namespace vellomar_records_test;

namespace {

class PrintTest : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        CHmOptions* options = HM_GetOptions();
        // The options are shared and some tests change them, so they are set again before each
        // test. The border counts in hundredths of a centimetre: 100 is 1 cm.
        options->nPaperOrientation = 0;
        options->bPrintScale = true;
        options->nPrintMethod = 0;
        options->nPageBorder = 100;
    }

    // A bare page: 500 by 700 pixels at 100 per inch, nothing around the
    // plan, a 1000 by 400 print area in centimetres.
    static CHmPrintSizeCalculator BarePage(double scale, bool multiPage)
    {
        // Here the width limits the size: 500 / 1000 gives 0.5 pixels per centimetre, while the
        // height would allow 700 / 400 = 1.75. Many expected values below rest on that 0.5.
        CHmPrintSizeCalculator calc;
        CHmPrintConfig& s = calc.m_Settings;
        s.m_dPageBorder = 0;
        s.m_bScaleLine = false;
        s.m_bTitle = false;
        s.m_dScale = scale;
        s.m_bMultiPage = multiPage;
        s.m_bPrintArea = true;
        s.m_PrintArea = CHmDRect(0, 0, 1000, 400);
        // Set by hand to match the print area, since SetProjectArea, which would fill these from a
        // project, is not called.
        calc.m_dAreaWidth = 1000;
        calc.m_dAreaHeight = 400;
        calc.m_dPageWidth = 500;
        calc.m_dPageHeight = 700;
        calc.m_nResX = calc.m_nResY = 100;
        return calc;
    }
};

TEST_F(PrintTest, DefaultsSaveAsTheDialogExpects)
{
    CHmPrintConfig config;
    // The first field holds six one-digit flags followed directly by the border in hundredths of a
    // centimetre, here 100. The second is the scale, where -1 asks for the largest that fits.
    EXPECT_EQ(config.SaveToString(), CHmString("101110100|-1|1111100|0|0|0|0|0|0|"));

    config.m_dPageBorder = 1.255;
    EXPECT_EQ(config.SaveToString().Left(10), CHmString("101110125|"));

    // The options change after the first object was made; only the next one picks them up.
    // Orientation 2 and method 5 both arrive as 1, and a border of 250 as 2.5 cm.
    HM_GetOptions()->nPaperOrientation = 2;
    HM_GetOptions()->nPrintMethod = 5;
    HM_GetOptions()->nPageBorder = 250;
    HM_GetOptions()->bPrintScale = false;
    CHmPrintConfig other;
    EXPECT_EQ(other.m_nOrientation, 1);
    EXPECT_EQ(other.m_nPrintMethod, 1);
    EXPECT_EQ(other.m_dPageBorder, 2.5);
    EXPECT_FALSE(other.m_bScaleLine);
}

TEST_F(PrintTest, TextFormRoundTrips)
{
    CHmPrintConfig config;
    config.m_nOrientation = 1;
    config.m_bMultiPage = true;
    config.m_bColor = false;
    config.m_bCropMarks = false;
    config.m_nPrintMethod = 1;
    config.m_dPageBorder = 0.75;
    config.m_dScale = 125.5;
    config.m_bCenterV = false;
    config.m_bScaleTextRatio = false;
    config.m_bTitle = false;
    config.m_bNote2 = true;
    config.m_bPrintArea = true;
    config.m_PrintArea = CHmDRect(-10.5, 20, 300.25, 400);
    config.m_bComment = true;
    const CHmString text = config.SaveToString();

    CHmPrintConfig back;
    back.LoadFromString(text);
    // Equal texts cover the saved fields in one go, but they would also be equal if saving itself
    // lost a digit. That is why the area and the scale are compared as numbers too.
    EXPECT_EQ(back.SaveToString(), text);
    EXPECT_EQ(back.m_PrintArea, config.m_PrintArea);
    EXPECT_EQ(back.m_dScale, 125.5);
}

TEST_F(PrintTest, ShortAndPartialTexts)
{
    const CHmString defaults = CHmPrintConfig().SaveToString();
    // An empty text, one without separators and one with nothing but separators are each ignored
    // as a whole, leaving the defaults.
    for (const char* tooShort : {"", "0111111", "|||||||"})
    {
        CHmPrintConfig config;
        config.LoadFromString(tooShort);
        EXPECT_EQ(config.SaveToString(), defaults) << tooShort;
    }

    // No digits after the flags: the border is 1 cm; missing fields keep
    // their members.
    CHmPrintConfig config;
    // Given values unlike the defaults, so that keeping the member can be told from resetting it.
    config.m_PrintArea = CHmDRect(1, 2, 3, 4);
    config.LoadFromString("100000|250|11|");
    // A leading 1 stands for orientation 0, as in the default text.
    EXPECT_EQ(config.m_nOrientation, 0);
    EXPECT_FALSE(config.m_bMultiPage);
    EXPECT_FALSE(config.m_bColor);
    EXPECT_FALSE(config.m_bCropMarks);
    EXPECT_FALSE(config.m_bScaleLine);
    EXPECT_EQ(config.m_nPrintMethod, 0);
    EXPECT_EQ(config.m_dPageBorder, 1);
    EXPECT_EQ(config.m_dScale, 250);
    EXPECT_TRUE(config.m_bCenterH);      // field 3 too short to apply
    EXPECT_EQ(config.m_PrintArea, CHmDRect(1, 2, 3, 4));
}

// The worked example: a 1000 cm plan on a 500 pixel page at 100 per inch.
TEST_F(PrintTest, FixedScaleSpreadsOverPagesOrFails)
{
    // At 1:50 a centimetre takes 100 / 2.54 / 50 = 0.787 pixels, so the plan is 787 by 314 pixels:
    // two pages wide, 1000 pixels in all, and one high. The ratio of 78.74 is not the scale asked
    // for but the one at which the plan would just fill a single page.
    CHmPrintSizeCalculator multi = BarePage(50, true);
    EXPECT_TRUE(multi.Calculate(false));
    EXPECT_NEAR(multi.m_dScaleRatio, 78.74, 0.005);
    EXPECT_NEAR(multi.m_dScaleFactor, 100 / 2.54 / 50, 1e-12);
    EXPECT_TRUE(multi.m_bMultiPage);
    EXPECT_EQ(multi.m_nPagesX, 2);
    EXPECT_EQ(multi.m_nPagesY, 1);
    EXPECT_EQ(multi.m_nTotalWidth, 1000);
    EXPECT_EQ(multi.m_nContentWidth, 1000);   // centred: the content spans all pages
    EXPECT_EQ(multi.m_nContentHeight, 314);
    EXPECT_EQ(multi.m_nOriginX, (1000 - 787) / 2);

    CHmPrintSizeCalculator uncentred = BarePage(50, true);
    // Without centring the content is as wide as the plan itself and begins at the left edge.
    uncentred.m_Settings.m_bCenterH = uncentred.m_Settings.m_bCenterV = false;
    EXPECT_TRUE(uncentred.Calculate(false));
    EXPECT_EQ(uncentred.m_nContentWidth, 787);
    EXPECT_EQ(uncentred.m_nContentHeight, 314);
    EXPECT_EQ(uncentred.m_nOriginX, 0);

    // The same 787 pixels do not fit one page of 500. Calculate reports the failure, yet still
    // leaves a usable factor, the largest that fits.
    CHmPrintSizeCalculator single = BarePage(50, false);
    EXPECT_FALSE(single.Calculate(false));
    EXPECT_EQ(single.m_dScaleFactor, 0.5);
    EXPECT_EQ(single.m_nPagesX, 1);

    // A scale that fits, and "as large as fits".
    CHmPrintSizeCalculator fits = BarePage(200, false);
    EXPECT_TRUE(fits.Calculate(false));
    EXPECT_NEAR(fits.m_dScaleFactor, 100 / 2.54 / 200, 1e-12);
    // Zero means the same as -1. The plan becomes 200 pixels high, and half of the 500 left over
    // goes above it.
    for (double maximize : {-1.0, 0.0})
    {
        CHmPrintSizeCalculator calc = BarePage(maximize, false);
        EXPECT_TRUE(calc.Calculate(false));
        EXPECT_EQ(calc.m_dScaleFactor, 0.5);
        EXPECT_EQ(calc.m_nVertCentering, (700 - 200) / 2);
    }

    CHmPrintSizeCalculator empty = BarePage(50, true);
    // An area without height has no scale, so the calculation fails even with several pages
    // allowed.
    empty.m_dAreaHeight = 0;
    EXPECT_FALSE(empty.Calculate(false));
}

TEST_F(PrintTest, CalculateCleansTheSettings)
{
    CHmPrintSizeCalculator calc = BarePage(0.005, false);
    calc.m_Settings.m_bTitle = true;          // no title text
    calc.m_Settings.m_bComment = true;        // no comment
    // A title line height is set so that a title wrongly left on would push the origin down and
    // show in the last check of this part.
    calc.m_nTitleLineHeight = 30;
    calc.m_Settings.m_dPageBorder = 1;
    calc.Calculate(false);
    EXPECT_EQ(calc.m_Settings.m_dScale, 0.01);
    EXPECT_FALSE(calc.m_Settings.m_bTitle);
    EXPECT_FALSE(calc.m_Settings.m_bComment);
    EXPECT_EQ(calc.m_Border.top, 100 / 2.54);
    // The centring is subtracted to leave the border: 39.37 pixels, cut to 39.
    EXPECT_EQ(calc.m_nOriginY - calc.m_nVertCentering, 39);   // the top border alone

    CHmPrintSizeCalculator titled = BarePage(-1, false);
    titled.m_Settings.m_bTitle = true;
    titled.m_Settings.m_sTitle = "Ground floor";
    titled.m_Settings.m_bCenterV = false;
    titled.m_nTitleLineHeight = 30;
    titled.Calculate(false);
    // With no border and no vertical centring the title alone sets the origin: one and a half
    // lines of 30 pixels.
    EXPECT_EQ(titled.m_nOriginY, 45);
}

TEST_F(PrintTest, TextBelowThePlanTakesRoom)
{
    // The reserve is the height in pixels kept free below the plan.
    struct Case { bool line, note1, note2, comment; int reserve; };
    const int NH = 20;
    // One line height is kept as soon as anything is printed, and one more for the scale line and
    // for each note. Half a line is added where the second note or the comment follows something
    // above it. The first row is 20 + 60 + 10 = 90, which leaves 610 pixels and a factor of 610 /
    // 4000.
    const Case cases[] = {
        {true, true, true, false, 4 * NH + NH / 2}, {true, true, false, false, 3 * NH},
        {true, false, false, false, 2 * NH},        {false, true, true, false, 3 * NH + NH / 2},
        {false, false, true, false, 2 * NH},        {false, false, false, false, 0},
        {false, false, false, true, NH + 52},       // two comment lines: ceil(2 * 20 * 1.3)
        {true, true, false, true, 3 * NH + 52 + NH / 2},
    };
    for (const Case& c : cases)
    {
        CHmPrintSizeCalculator calc = BarePage(-1, false);
        CHmPrintConfig& s = calc.m_Settings;
        s.m_bScaleLine = c.line;
        s.m_bNote1 = c.note1;
        // The texts are filled in for every row, so the flags alone decide what takes room.
        s.m_sNote1 = "n1";
        s.m_bNote2 = c.note2;
        s.m_sNote2 = "n2";
        s.m_bComment = c.comment;
        s.m_bCenterV = true;
        calc.m_sComment = "first\nsecond";
        calc.m_nNotesLineHeight = NH;
        calc.m_dAreaHeight = 4000;   // the height decides the factor: C / 4000
        ASSERT_TRUE(calc.Calculate(false));
        EXPECT_DOUBLE_EQ(calc.m_dScaleFactor, (700 - c.reserve) / 4000.0)
            << c.line << c.note1 << c.note2 << c.comment;
    }
}

TEST_F(PrintTest, BordersAndMargins)
{
    // Three 5 cm borders do not fit 300 pixels: the setting's border applies.
    CHmPrintSizeCalculator narrow = BarePage(-1, false);
    // 5 cm are 196.85 pixels, and three times that is 590: too much for the width of 300 but not
    // for the height of 700. So the left border falls back to the 1 cm of the options while the
    // top one stays.
    narrow.m_Settings.m_dPageBorder = 5;
    narrow.m_dPageWidth = 300;
    narrow.Calculate(false);
    EXPECT_DOUBLE_EQ(narrow.m_Border.left, 100 * 100 / 254.0);
    EXPECT_DOUBLE_EQ(narrow.m_Border.top, 100 * 5 / 2.54);

    CHmPrintSizeCalculator hw = BarePage(-1, false);
    hw.m_Settings.m_dPageBorder = 1;
    // The printer cannot reach the first 10 pixels on the left and 50 at the top. With false the
    // border is counted from the printable edge: 39.37 - 10 on the left, and 0 at the top rather
    // than a negative value. With true it is counted from the paper's edge and is at least the
    // margin, hence 50.
    hw.m_HardwareMargins = CHmDRect(10, 50, 0, 0);
    hw.Calculate(false);
    EXPECT_DOUBLE_EQ(hw.m_Border.left, 100 / 2.54 - 10);
    EXPECT_EQ(hw.m_Border.top, 0);
    hw.Calculate(true);
    EXPECT_DOUBLE_EQ(hw.m_Border.left, 100 / 2.54);
    EXPECT_EQ(hw.m_Border.top, 50);

    CHmPrintSizeCalculator layout = BarePage(-1, false);
    layout.m_bCustomLayout = true;
    // Layout rectangles are in millimetres: 25.4 is one inch, 100 pixels. An area of 127 by 177.8
    // fills the page of 500 by 700 exactly, which does not yet count as larger; one millimetre
    // more does.
    layout.m_LayoutMargins = CHmDRect(0, 25.4, 0, 0);
    layout.m_LayoutArea = CHmDRect(0, 0, 127, 177.8);
    layout.Calculate(false);
    EXPECT_DOUBLE_EQ(layout.m_Border.top, 100);
    EXPECT_FALSE(layout.IsCustomPageLayoutLargerThenPage());
    layout.m_LayoutArea.right = 128;
    EXPECT_TRUE(layout.IsCustomPageLayoutLargerThenPage());
}

TEST_F(PrintTest, PreviewScalingAndFonts)
{
    CHmPrintSizeCalculator calc = BarePage(50, true);
    calc.Calculate(false);
    // Scale changes the calculator in place, so the copy keeps the values to compare with.
    const CHmPrintSizeCalculator before = calc;
    calc.Scale(0.5, 0.25);
    EXPECT_EQ(calc.m_nTotalWidth, before.m_nTotalWidth / 2);
    EXPECT_EQ(calc.m_nContentHeight, static_cast<int>(before.m_nContentHeight * 0.25));
    EXPECT_EQ(calc.m_nResX, 50);
    EXPECT_EQ(calc.m_nResY, 25);
    // There is one factor for both directions, and it follows the smaller of the two ratios. The
    // number of pages and the scale ratio describe the paper print and do not change.
    EXPECT_EQ(calc.m_dScaleFactor, before.m_dScaleFactor * 0.25);
    EXPECT_EQ(calc.m_nPagesX, 2);
    EXPECT_EQ(calc.m_dScaleRatio, before.m_dScaleRatio);

    CHmRecordingDC dc;
    dc.m_nTextHeight = 23;
    calc.CalcFontSize(&dc);
    EXPECT_EQ(calc.m_nTitleLineHeight, 23);
    EXPECT_EQ(calc.m_nNotesLineHeight, 23);
    // Each font selected for measuring has to be taken off the device context again.
    EXPECT_TRUE(dc.FontStack().empty());
}

TEST_F(PrintTest, PrintAreaFollowsThePlan)
{
    CHmPrintConfig config;
    config.m_PrintArea = CHmDRect(10, 20, 110, 70);
    // A quarter turn about the origin sends (x, y) to (-y, x): y from 20 to 70 becomes x from -70
    // to -20. The edges are put back in order, so left stays below right. Mirroring turns x round
    // for false and y for true, again in order.
    config.Rotate(90);
    EXPECT_EQ(config.m_PrintArea, CHmDRect(-70, 10, -20, 110));
    config.Mirror(false);
    EXPECT_EQ(config.m_PrintArea, CHmDRect(20, 10, 70, 110));
    config.Mirror(true);
    EXPECT_EQ(config.m_PrintArea, CHmDRect(20, -110, 70, -10));
    config.Move(5, 5);
    // Scaling is about the origin too, so it also shifts the area: after the move x runs from 25
    // to 75, and doubled from 50 to 150.
    config.Scale(2, 1);
    EXPECT_EQ(config.m_PrintArea, CHmDRect(50, -105, 150, -5));
}

TEST_F(PrintTest, AreaComesFromTheLiveProject)
{
    LiveProject live;
    CHmProject& project = live.m_Project;
    project.m_dWidth = 500;
    project.m_dHeight = 300;
    // The margins widen the area on all sides: 60 + 500 + 20 = 580 and 40 + 300 + 10 = 350. The
    // plan's own corner stays at zero, so the area begins at (-60, -40).
    project.m_Margins = CHmDRect(60, 40, 20, 10);
    project.m_sComments = "Two\nlines";
    project.m_sPrintTitleFont = "Serif|20|1|0|0|0";
    project.m_nUnit = 6;   // metres

    CHmPrintSizeCalculator calc;
    calc.SetProjectArea();
    EXPECT_EQ(calc.m_dAreaWidth, 580);
    EXPECT_EQ(calc.m_dAreaHeight, 350);
    EXPECT_EQ(calc.GetProjectPrintArea(), CHmDRect(-60, -40, 520, 310));
    EXPECT_EQ(calc.m_sComment, CHmString("Two\nlines"));
    CHmFont title;
    title.LoadFromString(project.m_sPrintTitleFont);
    EXPECT_EQ(calc.m_TitleFont.SaveToString(), title.SaveToString());

    // An area of its own replaces the plan, and the ratio counts in metres.
    calc.m_Settings.m_bPrintArea = true;
    calc.m_Settings.m_PrintArea = CHmDRect(0, 0, 10, 4);
    // Has to be called again, since the area's size is copied into the calculator at the call and
    // does not follow later changes of the settings.
    calc.SetProjectArea();
    EXPECT_EQ(calc.m_dAreaWidth, 10);
    calc.m_Settings.m_dPageBorder = 0;
    calc.m_Settings.m_bScaleLine = false;
    calc.m_Settings.m_bTitle = false;
    calc.m_dPageWidth = 500;
    calc.m_dPageHeight = 700;
    calc.m_nResX = calc.m_nResY = 100;
    ASSERT_TRUE(calc.Calculate(false));
    EXPECT_NEAR(calc.m_dScaleRatio, 78.74, 0.005);   // the same 1000 cm on 500 pixels
}

TEST_F(PrintTest, LayoutPageAreaInMillimetres)
{
    // The inner block ends the writing project before the file is read back.
    const CHmString path = m_Host.RootPath() + "layout.vep";
    {
        CHmProject layout;
        layout.m_bReportErrors = false;
        layout.m_nUnit = 1;   // cm
        layout.m_dWidth = 21;
        layout.m_dHeight = 29.7;
        CHmPart* part = layout.GetFloor()->GetNewObject(nullptr, true);
        ASSERT_NE(part, nullptr);
        part->m_bUsed = true;
        part->m_nType = HM_PT_PAGEAREA;
        part->m_dPosX = 2;
        part->m_dPosY = 3;
        part->m_dWidth = 17;
        part->m_dHeight = 20;
        ASSERT_TRUE(layout.SaveToFile(path, false, nullptr)) << layout.GetLastError().str();
    }
    CHmDRect margins, area;
    ASSERT_TRUE(CHmPrintSizeCalculator::GetPageContentsBorderRect(path, margins, area));
    // The page area ends at 2 + 17 = 19 cm across and 3 + 20 = 23 cm down, on a sheet of 21 by
    // 29.7. That leaves 20 mm on the right and 67 mm below. The area's right and bottom are edges
    // measured from the sheet's corner, 190 and 230, not its width and height.
    EXPECT_NEAR(margins.left, 20, 1e-9);
    EXPECT_NEAR(margins.top, 30, 1e-9);
    EXPECT_NEAR(margins.right, 20, 1e-9);
    EXPECT_NEAR(margins.bottom, 67, 1e-9);
    EXPECT_NEAR(area.right, 190, 1e-9);
    EXPECT_NEAR(area.bottom, 230, 1e-9);
}

TEST_F(PrintTest, LayoutWithoutPageAreaLeavesTheRectangles)
{
    // Filled with distinct values, so that a failed call that cleared or partly wrote them would
    // be noticed. An empty path and a file that does not exist are both refused.
    CHmDRect margins(1, 2, 3, 4), area(5, 6, 7, 8);
    EXPECT_FALSE(CHmPrintSizeCalculator::GetPageContentsBorderRect("", margins, area));
    EXPECT_FALSE(CHmPrintSizeCalculator::GetPageContentsBorderRect(m_Host.RootPath() + "none.vep", margins, area));
    EXPECT_EQ(margins, CHmDRect(1, 2, 3, 4));
    EXPECT_EQ(area, CHmDRect(5, 6, 7, 8));
}

} // namespace
