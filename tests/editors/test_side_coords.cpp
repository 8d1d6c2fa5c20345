// The side view and the library's front-view thumbnails of groups depend on
// the conversion of plan coordinates into an elevation: the footprint of a
// turned object, the four sides' axes, the lift of a tilted object, and the
// rebuilding of a group's sub-objects ordered far to near.

#include <gtest/gtest.h>

#include <string>

#include "editors/SideEditor.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
CHmPart Box(double rotation = 0.0, double tilt = 0.0)
{
    CHmPart p(CHmPart::RawTag{});
    p.m_nType = HM_PT_RECTANGLE;
    p.m_dPosX = 100;
    p.m_dPosY = 50;
    p.m_dPosZ = 20;
    p.m_dWidth = 40;
    p.m_dHeight = 30;
    p.m_dZHeight = 80;
    p.m_dRotation = rotation;
    p.m_dRotation3D = tilt;
    return p;
}
} // namespace

TEST(SideCoords, EachSideMapsTheFootprintOntoItsOwnAxes)
{
    struct SCase
    {
        int side;
        double rotation;
        double posX, posZ, width, zHeight;
    } cases[] = {
        {0, 0, 900, 50, 40, 30},
        {1, 0, 80, 100, 30, 40},
        {2, 0, 140, 50, 40, 30},
        {3, 0, 750, 100, 30, 40},
        // Turned a quarter: the footprint lies left of the position, extents swapped.
        {2, 90, 100, 50, 30, 40},
        {2, 180, 100, 20, 40, 30},
        {2, 269.97, 130, 10, 30, 40},
    };
    for (const SCase& c : cases)
    {
        CHmPart p = Box(c.rotation);
        CHmSideEditor::SwitchPartCoord(&p, 1000, 800, 250, c.side, 1.0);
        EXPECT_DOUBLE_EQ(p.m_dPosX, c.posX) << "side " << c.side << " rotation " << c.rotation;
        EXPECT_DOUBLE_EQ(p.m_dPosZ, c.posZ) << "side " << c.side << " rotation " << c.rotation;
        EXPECT_DOUBLE_EQ(p.m_dWidth, c.width) << "side " << c.side << " rotation " << c.rotation;
        EXPECT_DOUBLE_EQ(p.m_dZHeight, c.zHeight) << "side " << c.side << " rotation " << c.rotation;
        EXPECT_DOUBLE_EQ(p.m_dPosY, 230); // wall height - elevation
        EXPECT_DOUBLE_EQ(p.m_dHeight, 80);
        EXPECT_DOUBLE_EQ(p.m_dRotation, 180);
        EXPECT_DOUBLE_EQ(p.m_dSavedPlanRotation, c.rotation);
    }
}

TEST(SideCoords, LinesOnlyExchangeTheirDepthAndElevation)
{
    CHmPart line = Box();
    line.m_nType = HM_PT_LINE;
    CHmSideEditor::SwitchPartCoord(&line, 1000, 800, 250, 1, 1.0);
    EXPECT_DOUBLE_EQ(line.m_dPosY, 250 - (20 + 30));
    EXPECT_DOUBLE_EQ(line.m_dPosZ, 50);
    EXPECT_DOUBLE_EQ(line.m_dPosX, 100);
    EXPECT_DOUBLE_EQ(line.m_dWidth, 40);
    EXPECT_DOUBLE_EQ(line.m_dRotation, 0);
}

TEST(SideCoords, ATiltedObjectIsLiftedByItsTiltTimesTheScale)
{
    // Seen along the tilt axis (side 0): lifted by sin(30) x depth x scale.
    for (double scale : {1.0, 2.0})
    {
        CHmPart p = Box(0, 30);
        CHmSideEditor::SwitchPartCoord(&p, 1000, 800, 250, 0, scale);
        EXPECT_NEAR(p.m_dPosY, 230 + 15 * scale, 1e-9);
        EXPECT_DOUBLE_EQ(p.m_dRotation3D, 30);
    }
    // From the opposite side the tilt is mirrored.
    CHmPart back = Box(0, 30);
    CHmSideEditor::SwitchPartCoord(&back, 1000, 800, 250, 2, 1.0);
    EXPECT_DOUBLE_EQ(back.m_dRotation3D, 330);
    EXPECT_DOUBLE_EQ(back.m_dPosY, 230);
}

TEST(SideCoords, AGroupIsRebuiltWithItsSquareSubObjectsOrderedFarToNear)
{
    CHmPart group(CHmPart::RawTag{});
    group.m_nType = HM_PT_COMPLEX;
    group.m_dWidth = 200;
    group.m_dHeight = 100;
    group.m_dZHeight = 100;
    auto sub = [](double y, double rotation, int tag) {
        CHmPart p(CHmPart::RawTag{});
        p.m_nType = HM_PT_RECTANGLE;
        p.m_dPosX = 100;
        p.m_dPosY = y;
        p.m_dWidth = 200;
        p.m_dHeight = 100;
        p.m_dZHeight = 500;
        p.m_dRotation = rotation;
        p.m_nAppTag = tag;
        return p;
    };
    group.m_SubParts = {sub(100, 0, 1), sub(300, 45, 2), sub(600, 0, 3)};
    CHmSideEditor::RecompileGroupForSideEdit(&group, 2, nullptr, 1, 1, 1);
    ASSERT_EQ(group.m_SubParts.size(), 2u);  // the one turned by 45 degrees is dropped
    // Seen from side 2 the far one has the smaller depth.
    EXPECT_EQ(group.m_SubParts[0].m_nAppTag, 1);
    EXPECT_EQ(group.m_SubParts[1].m_nAppTag, 3);
    // Depth is scaled by the group's proportions (200 / 100) into the frame,
    // the height by the frame's (100 / 200).
    EXPECT_DOUBLE_EQ(group.m_SubParts[0].m_dPosZ, 200);
    EXPECT_DOUBLE_EQ(group.m_SubParts[0].m_dZHeight, 200);
    EXPECT_DOUBLE_EQ(group.m_SubParts[0].m_dHeight, 250);
    EXPECT_DOUBLE_EQ(group.m_SubParts[0].m_dPosX, -700);

    CHmPart empty(CHmPart::RawTag{});
    empty.m_nType = HM_PT_COMPLEX;
    empty.m_dWidth = 50;
    CHmSideEditor::RecompileGroupForSideEdit(&empty, 2, nullptr, 1, 1, 1);
    EXPECT_TRUE(empty.m_SubParts.empty());
    EXPECT_DOUBLE_EQ(empty.m_dWidth, 50);
}

TEST(SideCoords, DecodingUndoesTheConversionOnEverySideTurnAndTilt)
{
    for (int side = 0; side < 4; ++side)
        for (double rotation : {0.0, 90.0, 180.0, 270.0})
            for (double tilt : {0.0, 30.0})
            {
                const CHmPart p = Box(rotation, tilt);
                CHmPart q = p;
                CHmSideEditor::SwitchPartCoord(&q, 500, 400, 250, side, 1.0);
                CHmSideEditor::DecodePartCoord(&q, 500, 400, 250, side);
                const std::string at = "side " + std::to_string(side) + " rotation " + std::to_string(rotation) +
                                       " tilt " + std::to_string(tilt);
                EXPECT_NEAR(q.m_dPosX, p.m_dPosX, 1e-9) << at;
                EXPECT_NEAR(q.m_dPosY, p.m_dPosY, 1e-9) << at;
                EXPECT_NEAR(q.m_dPosZ, p.m_dPosZ, 1e-9) << at;
                EXPECT_NEAR(q.m_dWidth, p.m_dWidth, 1e-9) << at;
                EXPECT_NEAR(q.m_dHeight, p.m_dHeight, 1e-9) << at;
                EXPECT_NEAR(q.m_dZHeight, p.m_dZHeight, 1e-9) << at;
                EXPECT_NEAR(q.m_dRotation, p.m_dRotation, 1e-9) << at;
                EXPECT_NEAR(q.m_dRotation3D, p.m_dRotation3D, 1e-9) << at;
            }
}
