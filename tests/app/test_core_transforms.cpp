// The whole-project transforms change every number of the project at once,
// so a conversion must keep the real sizes, and the guards (no unit chosen, a
// factor of zero, a shift past the whole plan) must leave no undo step or
// fold nothing.

#include "app/AppTestSupport.h"

#include "foundation/Units.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{

// Runs the convert, scale, shift and rotate transforms on a fresh project through the core, then
// reads the project and its parts back to check the numbers. The fixture marks the main window
// ready, rebuilds the room and updates the floor plan before a test body starts. Parts go in
// through AddPart and are looked up again by index on the current floor, so the checks see what
// the plan holds after the transform.
class TransformTest : public AppCoreTest
{
protected:
    TransformTest()
    {
        m_pCore->m_bMainWndReady = true;
        m_pCore->RebuildRoom();
        m_pCore->UpdateFloorPlan();
    }
};

} // namespace

TEST_F(TransformTest, ConvertingCentimetresToInchesKeepsTheRealSizes)
{
    const double width = m_pProject->m_dWidth;
    const double height = m_pProject->m_dHeight;
    CHmPart* part = AddPart(254, 127, HM_PT_RECTANGLE);
    part->m_dWidth = 100;
    m_pCore->TransformConvertUnit(CHmUnits::eCentimeter, CHmUnits::eInch);
    EXPECT_EQ(m_pProject->m_nUnit, CHmUnits::eInch);
    EXPECT_DOUBLE_EQ(m_pProject->m_dBaseZoom, CHmProject::GetDeafaultBaseZoom(CHmUnits::eInch));
    EXPECT_TRUE(m_pProject->m_bSubUnitMoves);
    EXPECT_NEAR(m_pProject->m_dWidth, width / 2.54, 0.01);
    EXPECT_NEAR(m_pProject->m_dHeight, height / 2.54, 0.01);
    const CHmPart* moved = Floor()->SafeGetPart(0);
    // One inch is 2.54 cm, so the position 254, 127 becomes 254 / 2.54 = 100 and 127 / 2.54 = 50,
    // and the part's width of 100 becomes 39.37.
    EXPECT_NEAR(moved->m_dPosX, 100.0, 0.01);
    EXPECT_NEAR(moved->m_dPosY, 50.0, 0.01);
    EXPECT_NEAR(moved->m_dWidth, 39.37, 0.01);
    EXPECT_TRUE(m_pCore->CanUndo());
    m_pCore->MakeUndo();
    EXPECT_EQ(m_pProject->m_nUnit, CHmUnits::eCentimeter);
}

TEST_F(TransformTest, NoUnitChosenOrAScaleOfZeroChangesNothingAndAddsNoUndoStep)
{
    const double width = m_pProject->m_dWidth;
    m_pCore->TransformConvertUnit(-1, CHmUnits::eInch);
    m_pCore->TransformConvertUnit(CHmUnits::eCentimeter, -1);
    m_pCore->TransformScale(0);
    m_pCore->TransformScale(-2);
    // One check covers all four calls above: a snapshot taken before the arguments were tested
    // would already make CanUndo true.
    EXPECT_FALSE(m_pCore->CanUndo());
    EXPECT_EQ(m_pProject->m_nUnit, CHmUnits::eCentimeter);
    EXPECT_DOUBLE_EQ(m_pProject->m_dWidth, width);
}

TEST_F(TransformTest, ScalingByTwoDoublesTheObjectsAndTheGrid)
{
    const double grid = m_pProject->m_dGridSize;
    AddPart(10, 20, HM_PT_RECTANGLE)->m_dWidth = 30;
    m_pCore->TransformScale(2);
    EXPECT_DOUBLE_EQ(m_pProject->m_dGridSize, grid * 2);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 20.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dWidth, 60.0);
    EXPECT_TRUE(m_pCore->CanUndo());
}

TEST_F(TransformTest, AShiftPastTheWholeWidthIsDroppedOnThatAxisOnly)
{
    AddPart(10, 20, HM_PT_RECTANGLE);
    // The x shift is 100 more than the plan's width and is dropped, so x stays 10. The y shift is
    // judged by itself and still applies: 20 + 20 = 40.
    m_pCore->TransformShift(-(m_pProject->m_dWidth + 100), 20);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosX, 10.0);
    EXPECT_DOUBLE_EQ(Floor()->SafeGetPart(0)->m_dPosY, 40.0);
}

TEST_F(TransformTest, TurningByNinetyAndThenTwoHundredSeventyGivesTheFirstLayoutBack)
{
    const double width = m_pProject->m_dWidth;
    const double height = m_pProject->m_dHeight;
    m_pCore->TransformRotate(90);
    EXPECT_NEAR(m_pProject->m_dWidth, height, 0.01);
    m_pCore->TransformRotate(270);
    EXPECT_NEAR(m_pProject->m_dWidth, width, 0.01);
    EXPECT_NEAR(m_pProject->m_dHeight, height, 0.01);
}
