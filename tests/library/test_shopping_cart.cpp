// The shopping cart: one row a manufacturer's texture with the summed area
// of its uses in the statistical unit, or the count of the objects that
// carry it; textures of the user's own pages are not listed.

#include "library/TextureLibraryTestSupport.h"

#include <QListWidget>

#include "document/Floor.h"
#include "foundation/Units.h"
#include "library/ShoppingCartDlg.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
// Each wall is centred on its line and 10 thick, so a cell of 200 × 200 leaves 190 × 190 inside.
// The caller has to run RebuildWalls once after the last wall.
void AddWall(CHmFloor& floor, double x1, double y1, double x2, double y2)
{
    CHmWall* wall = floor.m_Walls.GetNewWall(nullptr);
    wall->Set(x1, y1, x2, y2, CHmWall::ALIGN_CENTER, 10, 250, 250, true, false);
}

// Two rooms side by side, 400 × 200 cm outside, split in the middle; one
// wall per plan edge, as the wall editor leaves them.
void AddTwoRooms(CHmFloor& floor)
{
    AddWall(floor, 0, 0, 200, 0);
    AddWall(floor, 200, 0, 400, 0);
    AddWall(floor, 400, 0, 400, 200);
    AddWall(floor, 400, 200, 200, 200);
    AddWall(floor, 200, 200, 0, 200);
    AddWall(floor, 0, 200, 0, 0);
    AddWall(floor, 200, 0, 200, 200);
    floor.m_Walls.RebuildWalls();
}
} // namespace

class ShoppingCartTest : public TextureWindowTest
{
protected:
    ShoppingCartTest()
    {
        // The second argument separates a manufacturer's page (true) from the user's own (false).
        // Oak, created with 120 and 1, is later summed by area; the rug, with two zeros, is
        // counted.
        CHmTextureLibPage& maker = AddPage("Maker", true);
        maker.m_Items.push_back(Item(Picture("lib/oak.png", 64, 64), "oak-1", 120, 1, "Oak"));
        maker.m_Items.back().m_sManufacturerLink = "https://example.com/oak";
        maker.m_Items.push_back(Item(Picture("lib/rug.png", 64, 64), "rug-1", 0, 0, "Rug"));
        AddPage("Mine", false).m_Items.push_back(Item(Picture("mine/own.png", 64, 64), "own-1", 50, 1, "Own"));
    }
    CHmFloor* Floor() { return m_pCore->m_pProject->GetFloor(); }
};

TEST_F(ShoppingCartTest, TwoRoomsWithTheSameFloorTextureGiveOneRowWithTheirSummedArea)
{
    ASSERT_NE(Floor(), nullptr);
    // Any wall left over would add to the two rooms expected below.
    Floor()->m_Walls.m_Walls.clear(); // the new project's own room
    AddTwoRooms(*Floor());
    // Set once for the whole floor, so both rooms carry the same texture and have to share one
    // row.
    Floor()->m_FloorAppear.m_sTextureName = "oak-1";
    CHmFloorPlan plan;
    plan.CreatePlan(Floor(), m_pCore->m_pProject->m_nUnit);
    ASSERT_EQ(plan.m_Rooms.size(), 2u);
    double expected = 0;
    for (const CHmFloorRegion& room : plan.m_Rooms)
        expected += room.GetAreaWithoutHoles();
    const int stat = m_pCore->m_pProject->GetStatisticalUnit();
    // Converts a length from the project's unit to the statistical one, so an area needs the
    // factor squared. From centimetres to metres f is 0.01, and 2 × 36100 becomes 7.22.
    const double f = CHmUnits::dUnitCal[m_pCore->m_pProject->m_nUnit] / CHmUnits::dUnitCal[stat];
    expected *= f * f;

    // The dialog gets no project passed in and has its rows as soon as it is built, so the floor
    // must be complete before this.
    CHmShoppingCartDlg cart(nullptr);
    ASSERT_EQ(cart.RowCount(), 1);
    const SHmShopCartItem* entry = cart.dataOfItem(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texture->GetLibraryId(), CHmString("oak-1"));
    EXPECT_TRUE(entry->hasArea);
    // The count is kept for area textures too: one use for each room.
    EXPECT_EQ(entry->count, 2);
    EXPECT_NEAR(entry->area, expected, 1e-9);
    // Checks against fixed numbers as well, since the expected value above comes from the same
    // plan code.
    EXPECT_NEAR(entry->area, 2 * 1.9 * 1.9, 1e-6) << "two rooms of 190 × 190 cm inside, in square metres";
    EXPECT_EQ(entry->unit, stat);
    EXPECT_TRUE(CHmShopItemDelegate::QuantityText(*entry).endsWith(QString(CHmUnits::wsAreaUnitText[stat])));
    HmShowLaidOut(&cart);
    HmKeepTextureGrab(&cart, "shopping-cart");
}

TEST_F(ShoppingCartTest, CountedObjectsShowACountAndUserTexturesAreNotListed)
{
    ASSERT_NE(Floor(), nullptr);
    // Two objects with one texture have to end up in a single row with count 2.
    for (int i = 0; i < 2; ++i)
    {
        CHmPart* part = Floor()->GetNewObject(nullptr, true);
        ASSERT_NE(part, nullptr);
        part->m_bUsed = true;
        part->m_nLibObjID = 93;
        part->m_AppearFill.m_sTextureName = "rug-1";
    }
    CHmPart* own = Floor()->GetNewObject(nullptr, true);
    own->m_bUsed = true;
    own->m_nLibObjID = 93;
    // This texture is on the user's own page, so the object must add neither a row nor to the
    // rug's count.
    own->m_AppearFill.m_sTextureName = "own-1";

    CHmShoppingCartDlg cart(nullptr);
    ASSERT_EQ(cart.RowCount(), 1);
    const SHmShopCartItem* entry = cart.dataOfItem(0);
    EXPECT_FALSE(entry->hasArea);
    EXPECT_EQ(entry->count, 2);
    EXPECT_EQ(CHmShopItemDelegate::QuantityText(*entry), QString::fromUtf8("2\u00D7"));
}

TEST_F(ShoppingCartTest, AnEmptyProjectGivesAnEmptyList)
{
    // The new project is left as it comes, and its own room adds no row either.
    CHmShoppingCartDlg cart(nullptr);
    EXPECT_EQ(cart.RowCount(), 0);
}
