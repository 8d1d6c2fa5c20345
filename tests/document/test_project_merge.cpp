// Merging another project: where it lands, which floors take its contents,
// the layers its objects keep, and the sheet that grows to hold both.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace
{

// Merges a small project with one chair into the core's project and checks positions, floors,
// layers and margins. SetUp resets both sides and gives each a single rectangular floor, so a test
// can call it again for each case. The tests then call MergeProject, whose first pair of numbers
// moves the receiving project and whose second pair moves the incoming one; the last flag asks for
// separate floors.
class ProjectMerge : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    CHmProject* p = nullptr;
    CHmProject other;

    void SetUp() override
    {
        p = HM_GetCore()->m_pProject;
        p->Reset();
        p->GetFloor()->m_Walls.SetAsBasicRect(300, 200, 10, 250);
        p->m_dWidth = 300;
        p->m_dHeight = 200;
        other.Reset();
        other.GetFloor()->m_Walls.SetAsBasicRect(100, 100, 10, 250);
        other.m_dWidth = 100;
        other.m_dHeight = 100;
        other.GetFloor()->m_Layers.AddLayer("Furniture");
        CHmPart* chair = other.GetFloor()->GetNewObject(nullptr, true);
        chair->m_bUsed = true;
        chair->m_dPosX = 10;
        chair->m_dPosY = 20;
        // Layer 1 is "Furniture", the layer added above after the floor's default layer 0.
        chair->m_nLayer = 1;
    }
    static void AddFloors(CHmProject& project, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* floor = new CHmFloor();
            floor->m_Walls.SetAsBasicRect(50, 50, 10, 250);
            project.m_Floors.push_back(floor);
        }
    }
};

} // namespace

TEST_F(ProjectMerge, AProjectAlignedToTheRightLandsAtTheCurrentWidth)
{
    const size_t walls = p->GetFloor()->m_Walls.GetWallCount();
    const int layers = p->GetFloor()->m_Layers.GetLayerCount();
    // The receiving project stays in place and the other moves right by 300, so the chair goes
    // from x = 10 to 310.
    p->MergeProject(other, 0, 0, 300, 0, false);
    CHmFloor* floor = p->GetFloor();
    EXPECT_EQ(floor->m_Walls.GetWallCount(), static_cast<int>(walls + 4));
    // Two rectangles side by side are no longer one basic rectangle, so the flag has to drop.
    EXPECT_FALSE(floor->m_Walls.m_bBasicRect);
    ASSERT_EQ(floor->m_Parts.size(), 1u);
    EXPECT_DOUBLE_EQ(floor->m_Parts[0].m_dPosX, 310);
    EXPECT_DOUBLE_EQ(floor->m_Parts[0].m_dPosY, 20);
    // Its layer 1 is now the second of the layers added after this floor's own.
    EXPECT_EQ(floor->m_Parts[0].m_nLayer, layers + 1);
    EXPECT_EQ(floor->m_Layers.GetLayerName(layers + 1), CHmString("Furniture"));
    EXPECT_NEAR(p->m_dWidth, 400, 10);
}

TEST_F(ProjectMerge, FloorsAreMergedPairwiseOnlyWhenTheCountsMatch)
{
    const struct
    {
        int ownExtra;
        int otherExtra;
        bool newFloors;
        size_t floors;
        size_t partsOnCurrent;
    } cases[] = {{2, 2, false, 3, 1}, {1, 2, false, 2, 1}, {1, 2, true, 5, 0}};
    // Three floors on three stay three. Two and three do not match, so the current floor alone
    // takes contents. With new floors, 2 + 3 gives 5, and the chair's floor is added rather than
    // merged, which leaves no part on the current one.
    for (const auto& c : cases)
    {
        SetUp();
        AddFloors(*p, c.ownExtra);
        AddFloors(other, c.otherExtra);
        const int upperWalls = c.ownExtra ? p->m_Floors[1]->m_Walls.GetWallCount() : 0;
        p->MergeProject(other, 0, 0, 0, 0, c.newFloors);
        EXPECT_EQ(p->m_Floors.size(), c.floors) << c.ownExtra << c.otherExtra << c.newFloors;
        EXPECT_EQ(p->GetFloor()->m_Parts.size(), c.partsOnCurrent);
        // Pairwise merging fills the upper floors too; otherwise they stay.
        const bool pairwise = !c.newFloors && c.ownExtra == c.otherExtra;
        EXPECT_EQ(p->m_Floors[1]->m_Walls.GetWallCount(), upperWalls + (pairwise ? 4 : 0));
    }
}

TEST_F(ProjectMerge, TheSpaceAroundHoldsBothSheetsAfterTheMoves)
{
    p->m_Margins = CHmDRect(20, 20, 20, 20);
    other.m_Margins = CHmDRect(50, 5, 5, 5);
    // The other project left of this one: this one moves right by its width.
    p->MergeProject(other, 100, 0, 0, 0, false);
    // The other sheet stays at 0 and reaches 50 to its left, while this one now starts at 100 - 20
    // = 80, so 50 wins. At the top the larger of 20 and 5 counts.
    EXPECT_DOUBLE_EQ(p->m_Margins.left, 50);
    EXPECT_DOUBLE_EQ(p->m_Margins.top, 20);
    EXPECT_NEAR(p->m_Margins.right, 20, 10);
}
