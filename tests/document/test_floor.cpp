// The floor's slots, layers and the grouping of object sections.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace {

class Floor : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    void SetUp() override { HM_GetCore(); }
    // Appends an object on the given layer. The height comes from the two levels: z=20 and top=100
    // give 80.
    static CHmPart* Add(CHmFloor& f, int layer, double z = 0, double top = 100)
    {
        CHmPart* p = f.GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_nLayer = layer;
        p->m_dPosZ = z;
        p->m_dZHeight = top - z;
        return p;
    }
};

} // namespace

TEST_F(Floor, FreeSlotsAreReusedAndSectionsKeepSlotNumbers)
{
    CHmFloor f;
    for (int i = 0; i < 5; ++i)
        Add(f, 0);
    f.m_Parts[2].m_bUsed = false;
    int index = -1;
    CHmPart* reused = f.GetNewObject(&index, false);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(reused->m_bUsed);
    // Slot 2 is still unused, as the call before returned it with m_bUsed false, yet the true flag
    // passes it by and appends at index 5. GetPartCount then gives 6, so it counts unused slots
    // too.
    f.GetNewObject(&index, true);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(f.GetPartCount(), 6);

    CHmFloor g;
    Add(g, 0);
    Add(g, 0);
    Add(g, 0);
    Add(g, 0)->m_nType = HM_PT_COMPLEX;
    g.m_Parts[1].m_bUsed = false;
    g.m_Parts[2].m_bUsed = false;
    CHmStringWriter writer;
    g.SaveToFile(&writer);
    const std::string text = writer.GetString().str();
    // The saved count covers used objects only, but their sections are not renumbered: slots 0 and
    // 3 become Part0 and Part3.
    EXPECT_NE(text.find("PartCount=2\n"), std::string::npos);
    EXPECT_NE(text.find("[Part0]"), std::string::npos);
    EXPECT_NE(text.find("[Part3]"), std::string::npos);
    EXPECT_EQ(text.find("[Part1]"), std::string::npos);
    EXPECT_NE(text.find("GroupID=4"), std::string::npos);
}

TEST_F(Floor, LayerOperationsCarryTheirObjects)
{
    CHmFloor f;
    f.m_Layers.AddLayer("one");
    f.m_Layers.AddLayer("two");
    Add(f, 0);
    Add(f, 1);
    Add(f, 2);
    // With the floor's first layer there are three. Moving layer 0 to place 2 shifts the others
    // down, so objects on 0, 1, 2 end on 2, 0, 1.
    f.ReorderLayer(0, 2);
    EXPECT_EQ(f.m_Parts[0].m_nLayer, 2);
    EXPECT_EQ(f.m_Parts[1].m_nLayer, 0);
    EXPECT_EQ(f.m_Parts[2].m_nLayer, 1);
    // Removing a layer marks its objects unused but keeps their slots, and objects on higher
    // layers move down by one: the first object goes from 2 to 1.
    EXPECT_TRUE(f.RemoveLayer(1));
    EXPECT_FALSE(f.m_Parts[2].m_bUsed);
    EXPECT_EQ(f.m_Parts[0].m_nLayer, 1);
    EXPECT_TRUE(f.RemoveLayer(0));
    EXPECT_FALSE(f.RemoveLayer(0)); // the last layer stays
    EXPECT_TRUE(f.m_Parts[0].m_bUsed);
}

TEST_F(Floor, ZOrderIsStableByTop)
{
    CHmFloor f;
    Add(f, 0, 0, 50)->m_dPosX = 1;
    Add(f, 0, 0, 10)->m_dPosX = 2;
    Add(f, 0, 0, 50)->m_dPosX = 3;
    // The tops 50, 10, 50 sort upwards to 10, 50, 50. PosX serves as a name tag: 1 must stay
    // before 3 although their tops are equal.
    f.OrderPartsByZposition(true, false);
    EXPECT_EQ(f.m_Parts[0].m_dPosX, 2);
    EXPECT_EQ(f.m_Parts[1].m_dPosX, 1);
    EXPECT_EQ(f.m_Parts[2].m_dPosX, 3);
}

TEST_F(Floor, GroupingFollowsTheFileVersion)
{
    // The 1110 cases nest by SubPartCount, the 850 case by GroupID. There Part0 opens group 5,
    // Part1 and Part2 join it, and Part3 with group 0 stays on top, which gives 2 top-level
    // objects and 2 sub-objects.
    const struct
    {
        const char* name;
        const char* text;
        size_t topLevel;
        size_t subParts;
    } cases[] = {
        {"sub-part count", "[Room]\nFileVersion=1110\n[Floor]\n[Part0]\nType=ComplexObject\nSubPartCount=2\n"
                           "[Part0.1]\nPosX=1\n[Part0.2]\nPosX=2\n[Part1]\nPosX=3\n[EndFloor]\n",
         2, 2},
        {"no sub-parts", "[Room]\nFileVersion=1110\n[Floor]\n[Part0]\nType=ComplexObject\nSubPartCount=0\n"
                         "[Part1]\nPosX=3\n[EndFloor]\n",
         2, 0},
        {"group ids", "[Room]\nFileVersion=850\n[Floor]\n[Part0]\nType=ComplexObject\nGroupID=5\n"
                      "[Part1]\nGroupID=5\n[Part2]\nGroupID=5\n[Part3]\nGroupID=0\n[EndFloor]\n",
         2, 2},
        {"announces more than it holds", "[Room]\nFileVersion=1110\n[Floor]\n[Part0]\nType=ComplexObject\n"
                                         "SubPartCount=100000\n[Part0.1]\nPosX=1\n[EndFloor]\n",
         1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CHmString path = host.WriteFile("group.vep", c.text);
        CHmProject p;
        ASSERT_TRUE(p.LoadFromFile(path, nullptr, nullptr, false, 0)) << p.GetLastError().c_str();
        const CHmFloor* f = p.m_Floors[0];
        // An ASSERT, because the next line reads the first object and needs it to exist.
        ASSERT_EQ(f->m_Parts.size(), c.topLevel);
        EXPECT_EQ(f->m_Parts[0].m_SubParts.size(), c.subParts);
    }
}

TEST_F(Floor, FloorWithoutThicknessGetsThirtyCentimetresInTheProjectUnit)
{
    const CHmString path = host.WriteFile("metres.vep", "[Room]\nFileVersion=1110\nUnit=m\n[Floor]\nPrintArea=1|2|3|4\n[EndFloor]\n");
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(path, nullptr, nullptr, false, 0));
    EXPECT_DOUBLE_EQ(p.m_Floors[0]->m_dFloorThickness, 0.3);
    // A PrintArea key alone neither switches the print area on nor fills the rectangle.
    EXPECT_FALSE(p.m_Floors[0]->m_bPrintArea);
    EXPECT_EQ(p.m_Floors[0]->m_PrintArea, CHmDRect());
}
