// Group colour merger (the colours of objects joined into one complex object)
// and the colour-dialog parameter record with the conversions of its controls.

#include <gtest/gtest.h>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "graphics/GroupColors.h"
#include "objects/Parts.h"
#include "support/TestHost.h"

namespace
{

// Red is the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr unsigned kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000;

// Builds an appearance that differs from a new one only in its first material and its tile
// picture, enough to tell two fills apart.
CHmAppearance Fill(unsigned color, const char* tile = "")
{
    CHmAppearance a;
    a.m_Material1 = CHmMaterial(color, 0, "");
    a.m_sTilePictureFile = tile;
    return a;
}

// -1 stands for "not chosen", because 0 is a valid index into each list.
TEST(GroupColorMerger, StartsEmptyAndUnchosen)
{
    const CHmGroupColorMerger m;
    EXPECT_TRUE(m.m_LineColors.empty() && m.m_Fills.empty() && m.m_TextColors.empty() && m.m_LineStyles.empty());
    EXPECT_EQ(m.m_nChosenLineColor, -1);
    EXPECT_EQ(m.m_nChosenFill, -1);
    EXPECT_EQ(m.m_nChosenTextColor, -1);
    EXPECT_EQ(m.m_nChosenLineStyle, -1);
    EXPECT_EQ(m.m_nPartIndex, -1);
}

// Each list keeps distinct values in the order they first appear, so the third item adds nothing.
// Black lines, black text and the solid style are the defaults that settle a list with several
// entries.
TEST(GroupColorMerger, DefaultsMakeTheChoiceWithoutDialog)
{
    CHmGroupColorMerger m;
    // A null appearance stands for an object without a fill and adds no entry to m_Fills.
    m.AddItem(kBlack, nullptr, kBlack, HmLineSolid);
    m.AddItem(kRed, nullptr, kBlack, HmLineDotted);
    m.AddItem(kBlack, nullptr, kBlack, HmLineSolid);

    EXPECT_EQ(m.m_LineColors, (std::vector<unsigned>{kBlack, kRed}));
    EXPECT_TRUE(m.m_Fills.empty());
    EXPECT_EQ(m.m_TextColors, (std::vector<unsigned>{kBlack}));
    EXPECT_EQ(m.m_LineStyles, (std::vector<EHmLineStyle>{HmLineSolid, HmLineDotted}));

    // False means that no dialog is needed.
    EXPECT_FALSE(m.DetermineSelection());
    EXPECT_EQ(m.m_nChosenLineColor, 0);
    // The index becomes 0 even though the fill list is empty, so a chosen index must be checked
    // against the list size before use.
    EXPECT_EQ(m.m_nChosenFill, 0);
    EXPECT_EQ(m.m_nChosenTextColor, 0);
    EXPECT_EQ(m.m_nChosenLineStyle, 0);
}

TEST(GroupColorMerger, OpenChoicesNeedTheDialog)
{
    // Defaults are found at any position, not only the first.
    CHmGroupColorMerger later;
    later.AddItem(kRed, nullptr, kBlue, HmLineDashDot);
    later.AddItem(kBlack, nullptr, kBlack, HmLineSolid);
    EXPECT_FALSE(later.DetermineSelection());
    // The indices follow the order of adding: red, blue and dash-dot came first, so black, black
    // and solid are all at position 1.
    EXPECT_EQ(later.m_nChosenLineColor, 1);
    EXPECT_EQ(later.m_nChosenTextColor, 1);
    EXPECT_EQ(later.m_nChosenLineStyle, 1);

    // Two fills: always the dialog.
    CHmGroupColorMerger fills;
    const CHmAppearance a = Fill(kRed), b = Fill(kBlue);
    fills.AddItem(kBlack, &a, kBlack, HmLineSolid);
    fills.AddItem(kBlack, &b, kBlack, HmLineSolid);
    // Adding the first fill again leaves two entries, because fills are compared as values.
    fills.AddItem(kBlack, &a, kBlack, HmLineSolid);
    EXPECT_EQ(fills.m_Fills.size(), 2u);
    EXPECT_TRUE(fills.DetermineSelection());
    // Fills have no default to fall back on, so the choice stays open for the user.
    EXPECT_EQ(fills.m_nChosenFill, -1);

    // Red and blue lines without black stay unchosen.
    CHmGroupColorMerger lines;
    // Text colour and style have a single candidate each, so the line colour alone makes the
    // dialog necessary.
    lines.AddItem(kRed, nullptr, kBlack, HmLineSolid);
    lines.AddItem(kBlue, nullptr, kBlack, HmLineSolid);
    EXPECT_TRUE(lines.DetermineSelection());
    EXPECT_EQ(lines.m_nChosenLineColor, -1);
}

// Words with a marker in the top byte must not appear as colours of their own. Three items leave
// one line colour, one text colour and one style, and the differs marker is skipped even when it
// arrives cast to a line style.
TEST(GroupColorMerger, MarkersAndNoColourWords)
{
    CHmGroupColorMerger m;
    m.AddItem(HM_COLOR_NONE_BYTE | kRed, nullptr, HM_COLOR_DIFFERS, HmLineSolid);
    m.AddItem(kRed, nullptr, 0x12345678, HmLineSolid);
    m.AddItem(HM_COLOR_DIFFERS, nullptr, 0x00345678, (EHmLineStyle)HM_COLOR_DIFFERS);
    EXPECT_EQ(m.m_LineColors, (std::vector<unsigned>{kRed}));
    EXPECT_EQ(m.m_TextColors, (std::vector<unsigned>{0x345678u}));
    EXPECT_EQ(m.m_LineStyles, (std::vector<EHmLineStyle>{HmLineSolid}));
}

// Gives each test a fresh project with two objects holding easily recognised values, so an
// unwanted write to either shows up. The singletons are released in TearDown, while m_Host still
// exists.
class GroupColorApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Fresh = std::make_unique<CHmScopedFreshSingletons>();
        CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
        for (int i = 0; i < 2; ++i)
        {
            CHmPart* p = floor->GetNewObject(nullptr, true);
            p->m_bUsed = true;
            p->m_clLineColor = 0x111111;
            p->m_clTextColor = 0x222222;
            p->m_nLineStyle = HmLineDashDot;
            p->m_AppearFill = Fill(0x333333);
            // Emissive colour and fill style are not collected by the merger. They are set here to
            // show that they still reach the stored colour set.
            p->m_nEmissiveColor = 0x444444;
            p->m_nFillStyle = 3;
        }
    }
    void TearDown() override { m_Fresh.reset(); }

    CHmPart* Part(int i) { return HM_GetCore()->m_pProject->GetFloor()->SafeGetPart(i); }

    CHmTestHost m_Host;
    std::unique_ptr<CHmScopedFreshSingletons> m_Fresh;
};

// A single candidate in each list is chosen although none of them is a default. ApplyResultToPart
// then writes the values to the object at m_nPartIndex.
TEST_F(GroupColorApplyTest, WritesChoicesAndRefreshesTheStoredColourSet)
{
    CHmGroupColorMerger m;
    const CHmAppearance fill = Fill(kBlue, "/tmp/tile_0001.png");
    m.AddItem(kRed, &fill, kBlue, HmLineDotted);
    m.m_nPartIndex = 1;
    EXPECT_FALSE(m.DetermineSelection());
    m.ApplyResultToPart();

    const CHmPart* p = Part(1);
    EXPECT_EQ(p->m_clLineColor, kRed);
    EXPECT_EQ(p->m_clTextColor, kBlue);
    EXPECT_EQ(p->m_nLineStyle, (int)HmLineDotted);
    EXPECT_EQ(p->m_AppearFill.m_Material1.m_nColor, kBlue);
    EXPECT_STREQ(p->m_AppearFill.m_sTilePictureFile.c_str(), "/tmp/tile_0001.png");

    // The propagated members must follow in the same call, otherwise the object would keep a
    // stored set that disagrees with its visible colours. Emissive colour and fill style are
    // copied from the object itself.
    EXPECT_EQ(p->m_clPropagatedLineColor, kRed);
    EXPECT_EQ(p->m_clPropagatedTextColor, kBlue);
    EXPECT_EQ(p->m_nPropagatedLineStyle, (int)HmLineDotted);
    EXPECT_EQ(p->m_PropagatedFill.m_Material1.m_nColor, kBlue);
    EXPECT_EQ(p->m_nPropagatedEmissive, 0x444444);
    EXPECT_EQ(p->m_nPropagatedFillStyle, 3);

    // The other object is untouched.
    EXPECT_EQ(Part(0)->m_clLineColor, 0x111111u);
}

// An index outside its list means "leave this value alone". The fill has index 0 in an empty list
// and the text colour index 5 in a list of one, so only the line colour and the style are written.
TEST_F(GroupColorApplyTest, LeavesValuesWithoutAChoiceAlone)
{
    CHmGroupColorMerger m;
    m.AddItem(kRed, nullptr, kBlue, HmLineDotted);  // no fill: nothing to apply
    m.m_nPartIndex = 0;
    m.DetermineSelection();
    m.m_nChosenTextColor = 5;                        // beyond its list
    m.ApplyResultToPart();
    EXPECT_EQ(Part(0)->m_clLineColor, kRed);
    EXPECT_EQ(Part(0)->m_clTextColor, 0x222222u);
    EXPECT_EQ(Part(0)->m_AppearFill.m_Material1.m_nColor, 0x333333u);

    // The floor holds objects 0 and 1, so these are the unset index, the first one past the end
    // and one far beyond it.
    for (int index : {-1, 2, 1000})
    {
        CHmGroupColorMerger none;
        none.AddItem(kBlue, nullptr, kBlue, HmLineSolid);
        none.DetermineSelection();
        none.m_nPartIndex = index;
        none.ApplyResultToPart();  // no such object: nothing happens
    }
    EXPECT_EQ(Part(1)->m_clLineColor, 0x111111u);
}

TEST(ColorDialogParams, Defaults)
{
    const CHmColorDialogParams p;
    EXPECT_EQ(p.m_nColor, 0u);
    EXPECT_EQ(p.m_nTransparency, 0);
    EXPECT_DOUBLE_EQ(p.m_dThickness, 1.0);
    EXPECT_TRUE(p.m_bFillStyleMode);
    // Without a second colour the member holds the differs marker, since 0 would mean black.
    EXPECT_EQ(p.m_nSecondColor, HM_COLOR_DIFFERS);
    EXPECT_FALSE(p.m_bShowTransparency || p.m_bShowStyle || p.m_bShowThickness || p.m_bShowTexture ||
                 p.m_bShowAppearance);
    EXPECT_EQ(p.m_pDelegate, nullptr);
    EXPECT_EQ(p.m_nFlags, 0);
}

// The control has four steps that stand for 1, 2, 4 and 7, so a round trip can change the value:
// 3.0 selects step 2 and comes back as 4.0. The cases just below and at 1.5 and 5.5 fix two of the
// limits. The marker -19182 maps to -1 and returns unchanged.
TEST(ColorDialogParams, ThicknessControl)
{
    const struct
    {
        double thickness;
        int choice;
        double back;
    } cases[] = {
        {1.0, 0, 1.0}, {1.49, 0, 1.0}, {1.5, 1, 2.0}, {2.0, 1, 2.0}, {3.0, 2, 4.0},
        {5.49, 2, 4.0}, {5.5, 3, 7.0}, {12.0, 3, 7.0}, {-19182.0, -1, -19182.0},
    };
    for (const auto& c : cases)
    {
        const int choice = CHmColorDialogParams::ThicknessToChoice(c.thickness);
        EXPECT_EQ(choice, c.choice) << c.thickness;
        EXPECT_DOUBLE_EQ(CHmColorDialogParams::ChoiceToThickness(choice), c.back) << c.thickness;
    }
}

// -1 is the marker for differing values and is shown as "?". Typed numbers are limited to 0..100,
// so "-5" becomes 0 and cannot be mistaken for a marker; text that is not a number also gives 0.
TEST(ColorDialogParams, TransparencyFieldAndTitle)
{
    EXPECT_STREQ(CHmColorDialogParams::TransparencyToText(-1).c_str(), "?");
    EXPECT_STREQ(CHmColorDialogParams::TransparencyToText(35).c_str(), "35");
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"?", -1}, {"35", 35}, {"150", 100}, {"-5", 0}, {"abc", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CHmColorDialogParams::TextToTransparency(c.text), c.value) << c.text;

    CHmColorDialogParams p;
    p.m_sTitle = "Line colour:";
    // The label's trailing colon is dropped before the dialog name is appended.
    EXPECT_STREQ(p.GetDialogTitle("Color Picker").c_str(), "Line colour - Color Picker");
}

} // namespace
