// Captions are what users read on the plan and in printouts: every variable
// must be replaced in every unit a project can have, boxed captions must fit
// or shorten to "...", and the slope and gradient of angles follow the folded
// angle, with the vertical case written out rather than divided by zero.

#include <gtest/gtest.h>

#include <QLocale>

#include "PartTestSupport.h"
#include "document/Floor.h"
#include "foundation/Units.h"
#include "support/RecordingDC.h"

using namespace vellomar_part_test;

namespace
{
// Runs with no project open and with the C locale as default, so the expected texts have a dot as
// decimal mark whatever the machine's own locale is.
class PartCaptions : public NoOpenProjectTest
{
protected:
    void SetUp() override
    {
        NoOpenProjectTest::SetUp();
        // The default locale belongs to the whole process, so it is set again for each test rather
        // than once.
        QLocale::setDefault(QLocale::c());
    }
};

// Caption text of a line of the given length in a project of `unit`.
CHmString LineCaption(const char* caption, double length, int unit, double scale = 1.0)
{
    // A line runs along its height, so the length goes in as the height; the width of 1 does not
    // show in the text.
    CHmPart line = MakePart(HM_PT_LINE, 0, 0, 1, length);
    return line.ProcessCaptionVars(caption, unit, scale);
}
} // namespace

// %LENGTH% is the object's height in the plan and %HEIGHT% its height in 3D. Three different sizes
// make a mix-up visible, and the second %WIDTH% catches a replacement that stops after the first
// match.
TEST_F(PartCaptions, SizeVariablesAreReplacedWhereverTheyAppear)
{
    CHmPart box = MakePart(HM_PT_RECTANGLE, 0, 0, 120, 60);
    box.m_dZHeight = 75;
    EXPECT_EQ(box.ProcessCaptionVars("W %WIDTH% L %LENGTH% H %HEIGHT% W %WIDTH%", CHmUnits::eCentimeter, 1.0),
              CHmString("W 120 L 60 H 75 W 120"));
    // Lengths follow the scale of a sub-object's frame; text that only looks
    // like a variable stays.
    EXPECT_EQ(box.ProcessCaptionVars("%WIDTH%/%WIDTH /%NOPE%", CHmUnits::eCentimeter, 0.5),
              CHmString("60/%WIDTH /%NOPE%"));
}

TEST_F(PartCaptions, SizeVariablesInEveryUnit)
{
    // One size serves all three variables of a case, so one expected text is enough. Inch projects
    // write feet and inches: 66 = 5 * 12 + 6 gives 5' 6". Foot projects stay decimal, so 2.5 does
    // not become 2' 6".
    struct SCase
    {
        int unit;
        double size;
        const char* text;
    } cases[] = {
        {CHmUnits::eCentimeter, 120, "120"},
        {CHmUnits::eMeter, 1.25, "1.25"},
        {CHmUnits::eInch, 66, "5' 6\""},
        {CHmUnits::eFoot, 2.5, "2.5"},
    };
    for (const SCase& c : cases)
    {
        CHmPart box = MakePart(HM_PT_RECTANGLE, 0, 0, c.size, c.size);
        box.m_dZHeight = c.size;
        const CHmString t(c.text);
        EXPECT_EQ(box.ProcessCaptionVars("%WIDTH%|%LENGTH%|%HEIGHT%", c.unit, 1.0), t + "|" + t + "|" + t)
            << c.unit;
    }
}

TEST_F(PartCaptions, LengthVariablesInEveryUnit)
{
    // 250 cm of line.
    EXPECT_EQ(LineCaption("~", 250, CHmUnits::eCentimeter), CHmString("250"));
    // Metres and yards get two decimals and their unit: 250 / 100 gives 2.50, and 250 / 91.44 =
    // 2.734 gives 2.73.
    EXPECT_EQ(LineCaption("%LENGTH_M%", 250, CHmUnits::eCentimeter), CHmString("2.50 m"));
    EXPECT_EQ(LineCaption("%LENGTH_YD%", 250, CHmUnits::eCentimeter), CHmString("2.73 yd"));
    EXPECT_EQ(LineCaption("%LENGTH_INCH%", 254, CHmUnits::eCentimeter), CHmString("100\""));
    // Metre projects write fractional lengths with two decimals.
    EXPECT_EQ(LineCaption("~", 2.5, CHmUnits::eMeter), CHmString("2.50"));
    EXPECT_EQ(LineCaption("~", 3, CHmUnits::eMeter), CHmString("3"));
    EXPECT_EQ(LineCaption("%LENGTH_M%", 1.2345, CHmUnits::eMeter), CHmString("1.23 m"));
    // Inch projects: "~" the feet-and-inches form, "~~" inches only.
    EXPECT_EQ(LineCaption("~", 66, CHmUnits::eInch), CHmString("5' 6\""));
    EXPECT_EQ(LineCaption("~~", 66, CHmUnits::eInch), CHmString("66\""));
    EXPECT_EQ(LineCaption("%LENGTH_M%", 100, CHmUnits::eInch), CHmString("2.54 m"));
    // Foot projects.
    EXPECT_EQ(LineCaption("%LENGTH_INCH%", 2, CHmUnits::eFoot), CHmString("24\""));
    EXPECT_EQ(LineCaption("%LENGTH_YD%", 6, CHmUnits::eFoot), CHmString("2.00 yd"));
}

// Values with five significant digits are the risk: a general number format of lower precision
// would turn 12345 into something like 1.2e+04.
TEST_F(PartCaptions, MetreAndYardTextsNeverUseTheExponentForm)
{
    EXPECT_EQ(LineCaption("%LENGTH_M%", 12345, CHmUnits::eCentimeter), CHmString("123.45 m"));
    EXPECT_EQ(LineCaption("%LENGTH_YD%", 12345 * 0.9144, CHmUnits::eMeter), CHmString("12345.00 yd"));
    EXPECT_EQ(LineCaption("~", 123.45, CHmUnits::eMeter), CHmString("123.45"));
    // The locale's decimal mark.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(LineCaption("%LENGTH_M%", 12345, CHmUnits::eCentimeter), CHmString("123,45 m"));
    // EXPECT_EQ does not leave the test, so the C locale comes back even when the check before it
    // fails.
    QLocale::setDefault(QLocale::c());
}

TEST_F(PartCaptions, AreaIsShownInTheStatisticsUnit)
{
    CHmPart circle = MakePart(HM_PT_CIRCLE, 0, 0, 100, 100);
    // The result is in square metres although the sizes are in centimetres: a diameter of 1 m
    // gives pi / 4 = 0.785398.
    EXPECT_NEAR(circle.GetCaptionArea(CHmUnits::eCentimeter), 0.785398, 1e-6);
    CHmPart poly = MakePart(HM_PT_POLYGON, 0, 0, 200, 100);
    // Polygon points are thousandths of the object's width and height. This triangle covers half
    // of 200 x 100 cm, which is 1 square metre.
    poly.m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(0, 1000)};
    EXPECT_NEAR(poly.GetCaptionArea(CHmUnits::eCentimeter), 1.0, 1e-9);
    const CHmString text = circle.ProcessCaptionVars("%AREA%", CHmUnits::eCentimeter, 1.0);
    // Only the start is compared, which leaves the number of further decimals and the unit text
    // open; a single decimal would round to 0.8 and fail.
    EXPECT_TRUE(text.StartsWith("0.7")) << text.c_str();
}

TEST_F(PartCaptions, DateTimeAndUserComeFromTheHost)
{
    CHmPart label = MakePart(HM_PT_LABEL, 0, 0, 10, 10);
    const CHmString text = label.ProcessCaptionVars("%USER% %USER%", CHmUnits::eCentimeter, 1.0);
    EXPECT_EQ(text, CHmString("tester tester"));
    // Date and time change from run to run, so these checks only ask that no percent sign is left.
    EXPECT_FALSE(label.ProcessCaptionVars("%DATE%", CHmUnits::eCentimeter, 1.0).Contains("%"));
    EXPECT_FALSE(label.ProcessCaptionVars("%TIME%", CHmUnits::eCentimeter, 1.0).Contains("%"));
}

TEST_F(PartCaptions, OfferedVariablesFollowTheType)
{
    EXPECT_EQ(CHmPart::GetPossibleCaptionVars(HM_PT_RECTANGLE, 0).size(), 7u);
    EXPECT_EQ(CHmPart::GetPossibleCaptionVars(HM_PT_RECTANGLE, 12).size(), 6u);
    EXPECT_TRUE(CHmPart::GetPossibleCaptionVars(HM_PT_CIRCLE, 5).empty());
    EXPECT_EQ(CHmPart::GetPossibleCaptionVars(HM_PT_ANGLE, 0)[1], CHmString("%SLOPE%"));
    EXPECT_TRUE(CHmPart::GetPossibleCaptionVars(HM_PT_DOOR, 0).empty());
}

TEST_F(PartCaptions, BoxedCaptionsFitOrShortenToDots)
{
    CHmRecordingDC dc(false);
    CHmPart box = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 100);
    box.m_sCaption = "Table";
    // Fits: word breaks, centred; without anti-aliasing the top moves down.
    box.DrawCaption(&dc, HmRECT{0, 0, 100, 40}, CHmUnits::eCentimeter, 0, 1.0);
    EXPECT_EQ(dc.Strings({"DrawText"}).back(), "DrawText(0,12,100,40,32789,0,\"Table\")");
    // Too high even on one line: "...".
    dc.Clear();
    box.DrawCaption(&dc, HmRECT{0, 0, 100, 10}, CHmUnits::eCentimeter, 0, 1.0);
    EXPECT_EQ(dc.Strings({"DrawText"}).back(), "DrawText(0,0,100,10,293,0,\"...\")");
    // Lines draw their caption unclipped whether it fits or not.
    dc.Clear();
    CHmPart line = MakePart(HM_PT_LINE, 0, 0, 1, 100);
    line.m_sCaption = "x";
    line.DrawCaption(&dc, HmRECT{0, 0, 100, 10}, CHmUnits::eCentimeter, 0, 1.0);
    // One caption records two DrawText calls, and the second is the one checked. The count must
    // hold before the result of Find is used as an index.
    ASSERT_EQ(dc.Count("DrawText"), 2);
    EXPECT_EQ(dc.m_vecCalls[dc.Find("DrawText", dc.Find("DrawText") + 1)].args[4], 0x8115);
}

TEST_F(PartCaptions, AngleCaptionsShowSlopeAndGradient)
{
    // The slope follows the angle folded to 0..90: 135 and -45 both count as 45 and give 100%. At
    // 30 degrees 1 / tan(30) = 1.73 is written as 1.7. With 270 the slope is that of 90, while "~"
    // still shows 270, followed by the degree sign in UTF-8.
    struct SCase
    {
        double angle;
        const char* caption;
        const char* text;
    } cases[] = {
        {135, "%SLOPE%", "100%"},   {90, "%SLOPE%", "inf%"},       {45, "%GRADIENT%", "1 : 1"},
        {90, "%GRADIENT%", "1 : 0"}, {30, "%GRADIENT%", "1 : 1.7"}, {0, "%GRADIENT%", "1 : 0"},
        {270, "~ %SLOPE%", "270\xC2\xB0 inf%"}, {-45, "%SLOPE%", "100%"},
    };
    for (const SCase& c : cases)
    {
        CHmRecordingDC dc;
        CHmPart angle = MakePart(HM_PT_ANGLE, 0, 0, 100, 100);
        angle.m_dAngle = c.angle;
        angle.m_sCaption = c.caption;
        angle.GetCachedRect(0, 0, 1.0);
        angle.DrawCaption(&dc, HmRECT{0, 0, 100, 100}, CHmUnits::eCentimeter, 0, 1.0);
        ASSERT_EQ(dc.Count("TextOut"), 1) << c.angle;
        EXPECT_EQ(dc.m_vecCalls[dc.Find("TextOut")].text, c.text) << c.angle << " " << c.caption;
    }
}

TEST_F(PartCaptions, EmptyLabelsDrawNoTextAndRotatedLabelsWriteLineByLine)
{
    CHmRecordingDC dc;
    CHmPart label = MakePart(HM_PT_LABEL, 10, 10, 100, 50);
    // An empty caption must cause no call at all, not even a font selection.
    label.DrawLabelCaption(&dc, CHmUnits::eCentimeter, 0, 0, 1.0, 1.0);
    EXPECT_TRUE(dc.m_vecCalls.empty());
    label.m_sCaption = "one\ntwo\nthree";
    label.m_dRotation = 30;
    label.DrawLabelCaption(&dc, CHmUnits::eCentimeter, 0, 0, 1.0, 1.0);
    EXPECT_EQ(dc.Count("TextOut"), 3);
    EXPECT_EQ(dc.Count("Polygon"), 1);
    EXPECT_TRUE(dc.FontStack().empty());
}

TEST_F(PartCaptions, MeasureLineCaptionsReadUpright)
{
    CHmRecordingDC dc;
    CHmPart meas = MakePart(HM_PT_MEASLINE, 0, 0, 10, 200);
    meas.m_sCaption = "~";
    meas.DrawMeasLineCaption(&dc, CHmUnits::eCentimeter, 0, 0, 1.0, 1.0);
    ASSERT_EQ(dc.Count("TextOut"), 1);
    const SHmDCCall& out = dc.m_vecCalls[dc.Find("TextOut")];
    EXPECT_EQ(out.text, "200");
    // The text (3 x 8 pixels) is centred along the line, measured from the far
    // end because the text would otherwise stand on its head.
    EXPECT_EQ(out.args[0], 5);
    // (200 - 24) / 2 = 88 pixels stay free on either side of the text, so it starts at 112 when
    // counted back from the end at 200.
    EXPECT_EQ(out.args[1], 200 - 88);
}

TEST_F(PartCaptions, TooltipsNameTypeSizeLayerAndLink)
{
    CHmFloor floor;
    CHmPart label = MakePart(HM_PT_LABEL, 0, 0, 120, 60);
    label.m_sCustomID = "L-7";
    const CHmString tip = label.GetToolTipText(&floor);
    EXPECT_TRUE(tip.StartsWith("L-7\n")) << tip.c_str();
    EXPECT_TRUE(tip.Contains("120")) << tip.c_str();
    // An object on layer 0 gets no layer line; on layer 1, below, it is the last line of the text.
    EXPECT_FALSE(tip.Contains("Layer")) << tip.c_str();
    floor.m_Layers.AddLayer("");
    label.m_nLayer = 1;
    EXPECT_TRUE(label.GetToolTipText(&floor).EndsWith("\nGeneral Layer")) << label.GetToolTipText(&floor).c_str();

    CHmPart box = MakePart(HM_PT_RECTANGLE, 0, 0, 10, 20);
    box.m_sCaption = "Desk";
    box.m_sFileLink = "https://example.org/desk";
    // A tooltip can be built without a floor. The box has no custom ID set, so its caption comes
    // first, and the link closes the text.
    const CHmString linked = box.GetToolTipText(nullptr);
    EXPECT_TRUE(linked.StartsWith("Desk\n")) << linked.c_str();
    EXPECT_TRUE(linked.EndsWith("\nLink: https://example.org/desk")) << linked.c_str();
}
