// Stairs, banisters and wardrobes are drawn by their payloads in the plan, in
// elevations and in the property dialog's previews. The counts here (step
// lines, treads, balusters, door strips, boards) are what users check by eye,
// and the wardrobe's segment looks must survive a save.

#include <gtest/gtest.h>

#include "PartTestSupport.h"
#include "foundation/Units.h"
#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"
#include "support/RecordingDC.h"

using namespace vellomar_part_test;

namespace
{
class PayloadDrawing : public NoOpenProjectTest
{
protected:
    CHmRecordingDC m_DC;
    HmPOINT m_Plan[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // An elevation: c0 and c1 on the floor, c2 and c3 at the top.
    HmPOINT m_Side[4] = {{0, 300}, {200, 300}, {200, 0}, {0, 0}};
};
} // namespace

TEST_F(PayloadDrawing, StairsPlanShowsStepsArrowAndRails)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 200, 100);
    CHmStairsPayload stairs;
    EXPECT_TRUE(stairs.DrawPart(&part, &m_DC, m_Plan, nullptr, false));
    EXPECT_EQ(m_DC.Count("Line"), 9);
    EXPECT_EQ(m_DC.Count("Polygon"), 2);
    part.m_nSubType = 3;
    m_DC.Clear();
    stairs.m_nSteps = 1;
    stairs.DrawPart(&part, &m_DC, m_Plan, nullptr, true);
    EXPECT_EQ(m_DC.Count("Line"), 0);
    EXPECT_EQ(m_DC.Count("Polygon"), 4);
    EXPECT_TRUE(m_DC.BrushStack().empty());
}

TEST_F(PayloadDrawing, StairsSideViewsFollowTheSubType)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 200, 100);
    CHmStairsPayload stairs;
    stairs.m_nSteps = 1;
    // Closed body, one step: the profile (0,0) (0,1) (1,1), then closed below.
    EXPECT_TRUE(stairs.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0));
    EXPECT_EQ(m_DC.Strings({"MoveTo", "LineTo"}),
              std::vector<std::string>({"MoveTo(0,300)", "LineTo(0,300)", "LineTo(0,0)", "LineTo(200,0)",
                                        "LineTo(200,300)", "LineTo(0,300)"}));
    // Seen from the other side it is mirrored.
    m_DC.Clear();
    stairs.DrawPartSide(&part, &m_DC, HmObjSideFront, 1, m_Side, false, false, 0);
    EXPECT_EQ(m_DC.Strings({"LineTo"})[1], "LineTo(200,0)");
    // Open treads: one tread 0.4 of a step high at the top, no stringer.
    part.m_nSubType = 3;
    m_DC.Clear();
    stairs.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0);
    EXPECT_EQ(m_DC.Strings({"Polygon"}), std::vector<std::string>({"Polygon(0,120,0,0,200,0,200,120)"}));
    // Ten steps from the side: ten treads and two boards.
    stairs.m_nSteps = 10;
    m_DC.Clear();
    stairs.DrawPartSide(&part, &m_DC, HmObjSideLeft, 1, m_Side, true, false, 0);
    EXPECT_EQ(m_DC.Count("Polygon"), 12);
    // Unknown sub-types leave the side view to the caller.
    part.m_nSubType = 4;
    EXPECT_FALSE(stairs.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0));
}

TEST_F(PayloadDrawing, BanisterDrawsBalustersAndItsRail)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 200, 10);
    part.m_dZHeight = 100;
    CHmBanisterStairsPayload banister;
    banister.DrawPart(&part, &m_DC, m_Plan, nullptr, false);
    EXPECT_EQ(m_DC.Count("StrokeAndFillPath"), 5);
    EXPECT_FALSE(banister.DrawPartSide(&part, &m_DC, HmObjSideLeft, 1, m_Side, false, false, 0));
    m_DC.Clear();
    EXPECT_TRUE(banister.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0));
    EXPECT_EQ(m_DC.Count("Polygon"), 6);
    banister.m_nSteps = 0;
    m_DC.Clear();
    banister.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0);
    EXPECT_EQ(m_DC.Count("Polygon"), 1);
    // One baluster stands in the middle instead of dividing by zero.
    banister.m_nSteps = 1;
    m_DC.Clear();
    banister.DrawPartSide(&part, &m_DC, HmObjSideBack, 1, m_Side, false, false, 0);
    EXPECT_EQ(m_DC.Count("Polygon"), 2);
}

TEST_F(PayloadDrawing, PreviewsDrawTheStepSymbolOnlyForARise)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 300, 100);
    part.m_dZHeight = 250;
    CHmStairsPayload stairs;
    stairs.DrawObjectPreview(&part, &m_DC, 400, 300);
    EXPECT_EQ(m_DC.Count("DrawText"), 3); // measure and two size texts
    EXPECT_TRUE(m_DC.PenStack().empty() && m_DC.BrushStack().empty());
    CHmBanisterStairsPayload banister;
    banister.m_dRailRatio = 1.0;
    m_DC.Clear();
    banister.DrawObjectPreview(&part, &m_DC, 400, 300);
    for (const std::string& t : m_DC.Strings({"DrawText"}))
        EXPECT_EQ(t.find("A = "), std::string::npos) << t;
}

TEST_F(PayloadDrawing, WardrobePlanFrontAndInterior)
{
    CHmPart part = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 200, 60);
    part.m_dZHeight = 220;
    CHmMorvekWardrobePayload wardrobe;
    wardrobe.m_nDoors = 3;
    wardrobe.m_nSegmentsPerDoor = 2;
    wardrobe.m_Interiors = {1, 2, 9};
    wardrobe.ResizeVectorsWithDefaults();
    wardrobe.m_SegmentAppearances[0].m_Material1.m_nColor = 0x0000FF;

    // Plan: the box, two door boundaries, three front strips, hangers.
    EXPECT_TRUE(wardrobe.DrawPart(&part, &m_DC, m_Plan, nullptr, false));
    EXPECT_EQ(m_DC.Count("Polygon"), 4);
    EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("Polygon", 1) - 1].ToString(), "SelectBrush_int(0,255,0,255)");
    EXPECT_GT(m_DC.Count("Line"), 2);

    // Front: six segments and the four frame boards; other sides decline.
    m_DC.Clear();
    EXPECT_TRUE(wardrobe.DrawPartSide(&part, &m_DC, HmObjSideFront, CHmUnits::eCentimeter, m_Side, false, false, 0));
    EXPECT_EQ(m_DC.Count("Polygon"), 10);
    EXPECT_FALSE(wardrobe.DrawPartSide(&part, &m_DC, HmObjSideBack, CHmUnits::eCentimeter, m_Side, false, false, 0));

    // Interior: boards above 99 pixels, single lines up to it.
    std::vector<CHmMorvekWardrobePayload::CHmSubItem> items;
    wardrobe.GetSubGeometry(items);
    int boards = 0;
    for (const auto& it : items)
        boards += it.Kind == CHmMorvekWardrobePayload::SubItemShelf || it.Kind == CHmMorvekWardrobePayload::SubItemDivider;
    HmPOINT tall[4] = {{200, 100}, {0, 100}, {0, 0}, {200, 0}};
    HmPOINT small[4] = {{200, 99}, {0, 99}, {0, 0}, {200, 0}};
    m_DC.Clear();
    wardrobe.DrawInteriorSide(&part, &m_DC, CHmUnits::eCentimeter, tall, false);
    const int tallLines = m_DC.Count("Line");
    m_DC.Clear();
    wardrobe.DrawInteriorSide(&part, &m_DC, CHmUnits::eCentimeter, small, false);
    EXPECT_EQ(m_DC.Count("Line") - tallLines, boards);

    // Preview: one rectangle per door and per segment, in the segment order.
    std::vector<CHmDRect> doors, segments;
    m_DC.Clear();
    wardrobe.DrawObjectPreviewWithSelection(&part, &m_DC, 400, 300, doors, 1, segments, 5);
    ASSERT_EQ(doors.size(), 3u);
    ASSERT_EQ(segments.size(), 6u);
    EXPECT_LT(segments[0].left, segments[1].left);
    EXPECT_LT(segments[0].top, segments[3].top);
    EXPECT_EQ(m_DC.Count("Rectangle"), 2);
    EXPECT_TRUE(m_DC.PenStack().empty() && m_DC.BrushStack().empty());
}

TEST_F(PayloadDrawing, WardrobeLooksSurviveTheTextFormWithTheirSeparators)
{
    CHmMorvekWardrobePayload wardrobe;
    wardrobe.m_SegmentAppearances[1].m_Material1.m_nColor = 0x336699;
    wardrobe.m_SegmentAppearances[1].m_Material1.m_sTexture = "/tmp/a;b%7Cc.png";
    std::unique_ptr<CHmPartPayload> back(CHmPartPayload::CreateFromString(wardrobe.Serialize()));
    auto* w = dynamic_cast<CHmMorvekWardrobePayload*>(back.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Interiors, wardrobe.m_Interiors);
    EXPECT_EQ(w->m_SegmentAppearances[1].m_Material1.m_nColor, 0x336699u);
    EXPECT_EQ(w->m_SegmentAppearances[1].m_Material1.m_sTexture, CHmString("/tmp/a;b%7Cc.png"));
    EXPECT_EQ(w->m_SegmentAppearances[0], CHmMorvekWardrobePayload::DefaultSegmentAppearance());

    // The old three-field form and a damaged fourth field give default looks.
    for (const char* text : {"MorvekWardrobe:2|1|2;9|", "MorvekWardrobe:2|1|2;9|garbage;%7C|"})
    {
        std::unique_ptr<CHmPartPayload> old(CHmPartPayload::CreateFromString(text));
        auto* o = dynamic_cast<CHmMorvekWardrobePayload*>(old.get());
        ASSERT_TRUE(o) << text;
        for (const CHmAppearance& a : o->m_SegmentAppearances)
            EXPECT_EQ(a, CHmMorvekWardrobePayload::DefaultSegmentAppearance()) << text;
    }
}
