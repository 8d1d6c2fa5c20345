// Angle objects, tables and the transforms of placed objects.

#include "PartTestSupport.h"

namespace
{
using namespace vellomar_part_test;

CHmDPoint Polar(const CHmDPoint& from, double degrees, double length)
{
    return from + CHmDPoint(std::cos(degrees * kPi / 180.0), std::sin(degrees * kPi / 180.0)) * length;
}

// A fraction (u, v) of the object's rectangle as a plan point.
CHmDPoint FractionToPlan(const CHmPart& part, const CHmDPoint& f)
{
    CHmDPoint c[4];
    part.GetRect(c, 1.0);
    return c[0] + (c[1] - c[0]) * f.x + (c[3] - c[0]) * f.y;
}

// Fields that geometry changes, compared exactly.
void ExpectSamePlacement(const CHmPart& a, const CHmPart& b, const std::string& where)
{
    EXPECT_NEAR(a.m_dPosX, b.m_dPosX, 1e-9) << where;
    EXPECT_NEAR(a.m_dPosY, b.m_dPosY, 1e-9) << where;
    EXPECT_NEAR(a.m_dWidth, b.m_dWidth, 1e-9) << where;
    EXPECT_NEAR(a.m_dHeight, b.m_dHeight, 1e-9) << where;
    EXPECT_EQ(a.m_dRotation, b.m_dRotation) << where;
    ASSERT_EQ(a.m_Polygon.m_Points.size(), b.m_Polygon.m_Points.size()) << where;
    for (size_t i = 0; i < a.m_Polygon.m_Points.size(); ++i)
        EXPECT_TRUE(a.m_Polygon.m_Points[i] == b.m_Polygon.m_Points[i]) << where << " vertex " << i;
    EXPECT_EQ(a.m_Polygon.m_iKind, b.m_Polygon.m_iKind) << where;
    ASSERT_EQ(a.m_SubParts.size(), b.m_SubParts.size()) << where;
    for (size_t i = 0; i < a.m_SubParts.size(); ++i)
        ExpectSamePlacement(a.m_SubParts[i], b.m_SubParts[i], where + "/" + std::to_string(i));
}

class PartTransformTest : public NoOpenProjectTest
{
};
} // namespace

// ---- Angle objects ------------------------------------------------------------------

TEST_F(PartTransformTest, AngleOf45WithArm100)
{
    CHmPart angle = MakePart(HM_PT_ANGLE, 0, 0, 1, 1);
    CHmDPoint vertex(0, 0), first(100, 0), second = Polar(vertex, -45, 100);
    angle.SetAnglePartPoints(vertex, first, second, 4, false);
    EXPECT_DOUBLE_EQ(angle.m_dRotation, 0.0);
    EXPECT_NEAR(angle.m_dAngle, 45.0, 1e-3);
    EXPECT_DOUBLE_EQ(angle.m_dWidth, 100.0);
    EXPECT_DOUBLE_EQ(angle.m_dHeight, 70.71);
    // The arguments come back rounded to 2 decimals.
    EXPECT_DOUBLE_EQ(second.x, 70.71);
    EXPECT_DOUBLE_EQ(second.y, -70.71);
}

TEST_F(PartTransformTest, AnglePointsRoundTripInEveryQuadrant)
{
    struct Case
    {
        double direction; // of the first arm
        double angle;     // first arm minus second arm
    } cases[] = {{0, 45}, {30, 90}, {30, 120}, {200, 180}, {200, 200}, {120, 260}, {10, 300}, {350, 170}};
    for (const Case& c : cases)
    {
        const CHmDPoint vertex(50, 60);
        CHmDPoint v = vertex, first = Polar(vertex, c.direction, 100), second = Polar(vertex, c.direction - c.angle, 100);
        const CHmDPoint expectFirst = first, expectSecond = second;
        CHmPart part = MakePart(HM_PT_ANGLE, 0, 0, 1, 1);
        part.SetAnglePartPoints(v, first, second, 4, false);
        EXPECT_LT(AngleDiff(part.m_dRotation, c.direction), 0.05) << c.direction << "/" << c.angle;
        EXPECT_LT(AngleDiff(part.m_dAngle, c.angle), 0.05) << c.direction << "/" << c.angle;

        CHmDPoint fv, f1, f2;
        part.GetAnglePartPoints(fv, f1, f2);
        const CHmDPoint pv = FractionToPlan(part, fv), p1 = FractionToPlan(part, f1), p2 = FractionToPlan(part, f2);
        EXPECT_LT(pv.Distance(vertex), 0.05) << c.direction << "/" << c.angle;
        EXPECT_LT(p1.Distance(expectFirst), 0.05) << c.direction << "/" << c.angle;
        EXPECT_LT(p2.Distance(expectSecond), 0.05) << c.direction << "/" << c.angle;
    }
}

TEST_F(PartTransformTest, AngleSnapsTheDraggedArm)
{
    struct Case
    {
        int handle;
        double firstDirection;
        double secondDirection;
        double rotation;
        double width; // the arm length, as the angle stays at 45
    } cases[] = {
        // First arm at 40 degrees snaps to 45 and keeps its full length.
        {4, 40, 0, 45, 100},
        // At 80 degrees it snaps to 90 and its length becomes its vertical extent.
        {4, 80, 45, 90, 100 * std::sin(80 * kPi / 180.0)},
        // The second arm, dragged to -50 degrees, snaps to -45.
        {6, 0, -50, 0, 100},
    };
    for (const Case& c : cases)
    {
        CHmDPoint vertex(0, 0);
        CHmDPoint first = Polar(vertex, c.firstDirection, 100);
        CHmDPoint second = Polar(vertex, c.secondDirection, 100);
        CHmPart part = MakePart(HM_PT_ANGLE, 0, 0, 1, 1);
        part.SetAnglePartPoints(vertex, first, second, c.handle, true);
        EXPECT_NEAR(part.m_dRotation, c.rotation, 1e-9) << c.handle << " " << c.firstDirection;
        EXPECT_NEAR(part.m_dAngle, 45.0, 1e-9) << c.handle << " " << c.firstDirection;
        EXPECT_NEAR(part.m_dWidth, DblRound2x(c.width), 0.011) << c.handle << " " << c.firstDirection;
    }
    // Without the snap flag nothing snaps.
    CHmDPoint vertex(0, 0), first = Polar(vertex, 40, 100), second(100, 0);
    CHmPart part = MakePart(HM_PT_ANGLE, 0, 0, 1, 1);
    part.SetAnglePartPoints(vertex, first, second, 4, false);
    EXPECT_NEAR(part.m_dRotation, 40.0, 0.01);
}

// ---- Tables ---------------------------------------------------------------------------------

TEST_F(PartTransformTest, TableCountsAreClampedAndCellsKept)
{
    CHmPart table = MakePart(HM_PT_TABLE, 0, 0, 300, 300);
    table.SetTableRowsCols(300, 0);
    int rows = 0, cols = 0;
    table.GetTableRowsCols(rows, cols);
    EXPECT_EQ(rows, 255);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(table.m_SubParts.size(), 255u);

    // The largest table still stores its counts in the 16-bit sub-type.
    table.SetTableRowsCols(255, 255);
    table.GetTableRowsCols(rows, cols);
    EXPECT_EQ(rows, 255);
    EXPECT_EQ(cols, 255);

    table.SetTableRowsCols(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            table.m_SubParts[i * 3 + j].m_sCaption = CHmString(i * 10 + j);
    table.SetTableRowsCols(2, 2);
    ASSERT_EQ(table.m_SubParts.size(), 4u);
    EXPECT_STREQ(table.m_SubParts[0].m_sCaption.c_str(), "0");
    EXPECT_STREQ(table.m_SubParts[1].m_sCaption.c_str(), "1");
    EXPECT_STREQ(table.m_SubParts[2].m_sCaption.c_str(), "10");
    EXPECT_STREQ(table.m_SubParts[3].m_sCaption.c_str(), "11");

    table.SetTableRowsCols(2, 3);
    ASSERT_EQ(table.m_SubParts.size(), 6u);
    EXPECT_STREQ(table.m_SubParts[3].m_sCaption.c_str(), "10");
    const CHmPart& fresh = table.m_SubParts[2];
    EXPECT_TRUE(fresh.m_sCaption.IsEmpty());
    EXPECT_EQ(fresh.m_nType, HM_PT_LABEL);
    EXPECT_EQ(fresh.m_nAppTag, 8);
    EXPECT_DOUBLE_EQ(fresh.m_dWidth, 0.0001);
    EXPECT_EQ(fresh.GetFillColor(), 0xEFFFFFFFu);

    // Other objects with rows and columns keep their sub-objects.
    CHmPart shelf = MakePart(HM_PT_LIBRARYOBJECT, 0, 0, 100, 100);
    shelf.m_nLibObjID = 313;
    shelf.m_SubParts.resize(1);
    shelf.SetTableRowsCols(4, 2);
    shelf.GetTableRowsCols(rows, cols);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(shelf.m_SubParts.size(), 1u);

    // Objects without rows and columns answer 1 x 1 whatever their sub-type.
    CHmPart plain = MakePart(HM_PT_RECTANGLE, 0, 0, 10, 10);
    plain.m_nSubType = 0x0303;
    plain.GetTableRowsCols(rows, cols);
    EXPECT_EQ(rows * cols, 1);
}

TEST_F(PartTransformTest, TableCellAtPositionUsesTheDrawnCorners)
{
    CHmPart table = MakePart(HM_PT_TABLE, 0, 0, 200, 100);
    table.SetTableRowsCols(2, 2);
    // Cells that were never drawn have no corners and are never hit, not even
    // at the origin where their unset corners lie.
    EXPECT_FALSE(table.GetTableCellAtPos(CHmDPoint(0, 0), nullptr, nullptr, nullptr));
    // Lay the cells out as the drawing would, each 100 x 50.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            CHmPart& cell = table.m_SubParts[i * 2 + j];
            cell.m_dPosX = j * 100;
            cell.m_dPosY = i * 50;
            cell.m_dWidth = 100;
            cell.m_dHeight = 50;
            cell.GetCachedRect(0, 0, 1.0);
        }
    int row = -1, col = -1;
    CHmPart* cell = nullptr;
    ASSERT_TRUE(table.GetTableCellAtPos(CHmDPoint(150, 70), &row, &col, &cell));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(cell, &table.m_SubParts[3]);
    // A shared corner belongs to the first cell in row order.
    ASSERT_TRUE(table.GetTableCellAtPos(CHmDPoint(100, 50), &row, &col, nullptr));
    EXPECT_EQ(row * 2 + col, 0);
    EXPECT_FALSE(table.GetTableCellAtPos(CHmDPoint(250, 70), nullptr, nullptr, nullptr));

    // A table whose cell list is shorter than its counts does not read past it.
    table.m_SubParts.resize(1);
    EXPECT_FALSE(table.GetTableCellAtPos(CHmDPoint(150, 70), &row, &col, &cell));
}

// ---- Resize, scale, rotate ---------------------------------------------------------------------

TEST_F(PartTransformTest, ResizeGivesEmptySizesTheSmallestStep)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
    part.ResizePart(0, 0);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 1.0);
    EXPECT_DOUBLE_EQ(part.m_dHeight, 1.0);
    part.ResizePart(-5, 30);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 1.0);
    EXPECT_DOUBLE_EQ(part.m_dHeight, 30.0);
}

TEST_F(PartTransformTest, OpenProjectDecidesStepAndRounding)
{
    CHmProject project;
    project.m_dBaseZoom = 4.0;
    project.m_bSubUnitMoves = false;
    HM_GetCore()->m_pProject = &project;

    CHmPart part = MakePart(HM_PT_RECTANGLE, 10.4, 20.6, 100, 50);
    part.ResizePart(0, -1);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 0.25);
    EXPECT_DOUBLE_EQ(part.m_dHeight, 0.25);

    // Without sub-unit moves positions become whole units; sizes keep 2 decimals.
    part = MakePart(HM_PT_RECTANGLE, 10.4, 20.6, 33.333, 50);
    part.Scale(1, 1, 1, false);
    EXPECT_DOUBLE_EQ(part.m_dPosX, 10);
    EXPECT_DOUBLE_EQ(part.m_dPosY, 21);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 33.33);

    project.m_bSubUnitMoves = true;
    project.m_nDecimalPrecision = 1;
    part = MakePart(HM_PT_RECTANGLE, 0, 0, 100, 50);
    part.RotateAroundCenter(37);
    EXPECT_DOUBLE_EQ(part.m_dPosX, DblRoundx(part.m_dPosX * 10) / 10);
    EXPECT_DOUBLE_EQ(part.m_dPosY, DblRoundx(part.m_dPosY * 10) / 10);
    EXPECT_NE(part.m_dPosX, 0.0);

    HM_GetCore()->m_pProject = nullptr;
}

TEST_F(PartTransformTest, ResizeKeepsSubObjectsInPlace)
{
    // A 200 x 100 group; its frame is 1000 x 500. Sub-object in the lower half.
    CHmPart group = MakePart(HM_PT_COMPLEX, 0, 0, 200, 100);
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 0, 250, 1000, 250));
    // Doubling the length: the frame becomes 1000 x 1000, the sub-object keeps
    // the lower half.
    group.ResizePart(200, 200);
    const CHmPart& sub = group.m_SubParts[0];
    EXPECT_DOUBLE_EQ(sub.m_dPosY, 500.0);
    EXPECT_DOUBLE_EQ(sub.m_dHeight, 500.0);
    EXPECT_DOUBLE_EQ(sub.m_dWidth, 1000.0);
    EXPECT_DOUBLE_EQ(group.m_dHeight, 200.0);
}

TEST_F(PartTransformTest, ScaleScalesSizesFontsAndTextures)
{
    CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50);
    part.m_dZHeight = 30;
    part.m_dThickness = 1.111;
    part.m_pFont = new CHmFont();
    part.m_AppearFill.m_dTileWidth = 10;
    CHmPart sub = MakePart(HM_PT_LABEL, 0, 0, 10, 10);
    sub.m_pFont = new CHmFont();
    CHmPart subsub = sub;
    sub.m_SubParts.push_back(subsub);
    part.m_SubParts.push_back(sub);
    part.GetCachedRect(0, 0, 1.0);

    part.Scale(2, 3, 0.5, true);
    EXPECT_DOUBLE_EQ(part.m_dPosX, 20);
    EXPECT_DOUBLE_EQ(part.m_dPosY, 60);
    EXPECT_DOUBLE_EQ(part.m_dWidth, 200);
    EXPECT_DOUBLE_EQ(part.m_dHeight, 150);
    EXPECT_DOUBLE_EQ(part.m_dZHeight, 15);
    EXPECT_DOUBLE_EQ(part.m_dThickness, 2.22);
    EXPECT_DOUBLE_EQ(part.m_pFont->m_dSize, 33);
    EXPECT_DOUBLE_EQ(part.m_AppearFill.m_dTileWidth, 20);
    EXPECT_EQ(part.m_dCachedZoom, 0.0);
    EXPECT_DOUBLE_EQ(part.m_SubParts[0].m_pFont->m_dSize, 33);
    EXPECT_DOUBLE_EQ(part.m_SubParts[0].m_SubParts[0].m_pFont->m_dSize, 33);
    // Sub-objects keep their frame.
    EXPECT_DOUBLE_EQ(part.m_SubParts[0].m_dWidth, 10);
}

TEST_F(PartTransformTest, RotateAroundCentreKeepsTheCentre)
{
    struct Case
    {
        double angle;
        double stored;
    } cases[] = {{90, 90}, {-90, 270}, {450, 90}, {37, 37}, {360, 0}, {-19182, -19182}};
    for (const Case& c : cases)
    {
        CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 0);
        CHmDRect before, after;
        part.GetBoundingRect(before, 1.0);
        part.GetCachedRect(0, 0, 1.0);
        part.RotateAroundCenter(c.angle);
        EXPECT_DOUBLE_EQ(part.m_dRotation, c.stored) << c.angle;
        part.GetBoundingRect(after, 1.0);
        EXPECT_NEAR(after.CenterPoint().x, before.CenterPoint().x, 1e-9) << c.angle;
        EXPECT_NEAR(after.CenterPoint().y, before.CenterPoint().y, 1e-9) << c.angle;
        EXPECT_EQ(part.m_dCachedZoom, 0.0);
    }

    // Turning by 90 four times brings the object back where it was.
    CHmPart part = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 0);
    for (int i = 1; i <= 4; ++i)
        part.RotateAroundCenter(90.0 * i);
    EXPECT_NEAR(part.m_dPosX, 10, 1e-9);
    EXPECT_NEAR(part.m_dPosY, 20, 1e-9);
    EXPECT_EQ(part.m_dRotation, 0.0);
}

// ---- Mirror --------------------------------------------------------------------------------------

namespace
{
CHmPart MakeMirrorableGroup()
{
    CHmPart group = MakePart(HM_PT_COMPLEX, 0, 0, 200, 100);
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 100, 50, 200, 100, 0));
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 400, 100, 100, 50, 90));
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 600, 300, 80, 40, 30));
    CHmPart poly = MakePart(HM_PT_POLYGON, 700, 0, 200, 200);
    poly.m_Polygon.m_Points = {{0, 0}, {1000, 200}, {300, 1000}};
    poly.m_Polygon.m_iKind = 1;
    CHmPart inner = MakePart(HM_PT_COMPLEX, 50, 300, 300, 150, 0);
    inner.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 0, 0, 250, 500, 0));
    inner.m_SubParts.push_back(poly);
    group.m_SubParts.push_back(poly);
    group.m_SubParts.push_back(inner);
    return group;
}
} // namespace

TEST_F(PartTransformTest, MirroringTwiceRestoresTheGroup)
{
    for (bool horizontal : {true, false})
    {
        const CHmPart original = MakeMirrorableGroup();
        CHmPart group = original;
        group.Mirror(horizontal);
        group.Mirror(horizontal);
        ExpectSamePlacement(group, original, horizontal ? "horizontal" : "vertical");
    }
}

TEST_F(PartTransformTest, MirrorMovesSubObjectsAcrossTheFrame)
{
    CHmPart group = MakeMirrorableGroup();
    group.GetCachedRect(0, 0, 1.0);
    group.Mirror(true);
    // Unrotated: its right edge lands where its left edge was seen from the other side.
    EXPECT_NEAR(group.m_SubParts[0].m_dPosX, 1000 - 100 - 200, 1e-9);
    // Turned by 90: its corner 0 is its rightmost point, mirrored with its length.
    EXPECT_NEAR(group.m_SubParts[1].m_dPosX, 1000 - 400 + 50, 1e-9);
    EXPECT_EQ(group.m_SubParts[1].m_dRotation, 90.0);
    // A polygon mirrors its vertices inside their bounding box and swaps its winding.
    EXPECT_TRUE(group.m_SubParts[3].m_Polygon.m_Points[0] == CHmDPoint(1000, 0));
    EXPECT_EQ(group.m_SubParts[3].m_Polygon.m_iKind, 2);
    EXPECT_EQ(group.m_dCachedZoom, 0.0);

    CHmPart vertical = MakeMirrorableGroup();
    vertical.Mirror(false);
    // The frame is 1000 x 500: an unrotated 200 x 100 box at y 50 moves to y 350.
    EXPECT_NEAR(vertical.m_SubParts[0].m_dPosY, 350, 1e-9);
    // Turned by 90 its width runs down the frame: 500 - 100 - 100.
    EXPECT_NEAR(vertical.m_SubParts[1].m_dPosY, 300, 1e-9);

    // Shapes that cannot be mirrored are left alone.
    CHmPart rect = MakePart(HM_PT_RECTANGLE, 10, 20, 100, 50, 30);
    const CHmPart before = rect;
    rect.Mirror(true);
    ExpectSamePlacement(rect, before, "rectangle");
}

TEST_F(PartTransformTest, DeepNestingIsTransformedWithoutRunningAway)
{
    const int depth = CHmPart::kMaxSubPartDepth + 10;
    CHmPart chain = MakePart(HM_PT_RECTANGLE, 100, 0, 500, 500);
    for (int i = 0; i < depth; ++i)
    {
        CHmPart outer = MakePart(HM_PT_COMPLEX, 0, 0, 1000, 1000);
        outer.m_SubParts.push_back(std::move(chain));
        chain = std::move(outer);
    }
    chain.Mirror(true);
    chain.ResizePart(500, 250);
    chain.Scale(2, 2, 2, true);
    chain.InvalidateCache();
    EXPECT_FALSE(chain.PtInPart(1e6, 1e6, 1.0, false, 1.0));
    // Levels within the cap were mirrored: the first sub-object moved across.
    EXPECT_NEAR(chain.m_SubParts[0].m_dPosX, 0.0, 1e-9); // 1000 - 0 - 1000
}
