#include "walls/FloorPlanDef.h"

#include "foundation/Units.h"
#include "support/RecordTestSupport.h"

using namespace vellomar_records_test;

namespace {

using Item = CHmFloorPlanDef::CFloorPlanItem;

class FloorPlanDefTest : public RecordsTest
{
protected:
    static Item Room(const char* name, double x1, double y1, double x2, double y2)
    {
        Item item;
        item.m_sName = name;
        item.m_FirstPoint = CHmDPoint(x1, y1);
        item.m_SecondPoint = CHmDPoint(x2, y2);
        return item;
    }
};

TEST(DecorativeMolding, DefaultSizesPerUnit)
{
    struct Case { int unit; double height; double depth; };
    const Case cases[] = {
        {CHmUnits::eCentimeter, 5, 2}, {CHmUnits::eInch, 2, 1}, {CHmUnits::eMillimeter, 50, 20},
        {CHmUnits::eMeter, 0.05, 0.02}, {CHmUnits::eFoot, 5 / 30.48, 2 / 30.48},
        {-3, 5, 2}, {99, 5, 2},   // a unit no file should carry is taken as cm
    };
    for (const Case& c : cases)
    {
        CHmDecorativeMolding m;
        EXPECT_EQ(m.m_dHeight, 0.0);
        m.m_bEnabled = true;
        m.SetDefaultSizeForUnit(c.unit);
        EXPECT_DOUBLE_EQ(m.m_dHeight, c.height) << c.unit;
        EXPECT_DOUBLE_EQ(m.m_dDepth, c.depth) << c.unit;
        EXPECT_TRUE(m.m_bEnabled);
    }
}

TEST(DecorativeMolding, TextFormAndScale)
{
    CHmDecorativeMolding m;
    m.m_bEnabled = true;
    m.m_dHeight = 5;
    m.m_dDepth = 2;
    EXPECT_EQ(m.SaveToString(nullptr), CHmString("1|5|2|"));

    m.Scale(2, 3, 0.5);
    EXPECT_DOUBLE_EQ(m.m_dHeight, 2.5);
    EXPECT_DOUBLE_EQ(m.m_dDepth, 4);
    m.m_dHeight = 0.125;
    m.Scale(1, 1, 1);
    EXPECT_DOUBLE_EQ(m.m_dHeight, 0.13);

    CHmDecorativeMolding read;
    read.m_dHeight = 7;
    read.m_dDepth = 8;
    read.LoadFromString("1", nullptr);      // the flag alone leaves the sizes
    EXPECT_TRUE(read.m_bEnabled);
    EXPECT_EQ(read.m_dHeight, 7);
    EXPECT_EQ(read.m_dDepth, 8);
    read.LoadFromString("0|3.5|1.2|", nullptr);
    EXPECT_FALSE(read.m_bEnabled);
    EXPECT_DOUBLE_EQ(read.m_dHeight, 3.5);
    EXPECT_DOUBLE_EQ(read.m_dDepth, 1.2);
}

TEST_F(FloorPlanDefTest, RoomTextRoundTrips)
{
    Item kitchen = Room("Kitchen", 0, 0, 350, 0);
    kitchen.m_FloorAppearance.m_Material1.m_nColor = 0xA0B0C0;
    kitchen.m_WallsAppearance.m_Material1.m_nColor = 0x102030;
    const CHmString text = kitchen.SaveToString(nullptr);
    EXPECT_EQ(text, CHmString("Kitchen|0xA0B0C0|0x102030|0|0|350|0|0||0|"));

    Item outer = Room("", -10.5, 20.25, 30, 40);
    outer.m_bOuter = true;
    outer.m_nReserved = 7;
    for (const Item& original : {kitchen, outer})
    {
        Item back;
        ASSERT_TRUE(back.LoadFromString(original.SaveToString(nullptr), nullptr));
        EXPECT_EQ(back.m_sName, original.m_sName);
        EXPECT_EQ(back.m_FirstPoint, original.m_FirstPoint);
        EXPECT_EQ(back.m_SecondPoint, original.m_SecondPoint);
        EXPECT_EQ(back.m_bOuter, original.m_bOuter);
        EXPECT_EQ(back.m_nReserved, original.m_nReserved);
        EXPECT_EQ(back.m_FloorAppearance.m_Material1.m_nColor, original.m_FloorAppearance.m_Material1.m_nColor);
        EXPECT_EQ(back.m_WallsAppearance.m_Material1.m_nColor, original.m_WallsAppearance.m_Material1.m_nColor);
    }

    Item barred;
    ASSERT_TRUE(barred.LoadFromString(Room("Hall|way", 1, 2, 3, 4).SaveToString(nullptr), nullptr));
    EXPECT_EQ(barred.m_sName, CHmString("Hall"));
    EXPECT_FALSE(Item().LoadFromString("Nowhere|0xFF|0xFF|0|0|0|0|0||0|", nullptr));
}

TEST_F(FloorPlanDefTest, SectionRoundTripsWithAppearancesAndMouldings)
{
    CHmFloorPlanDef def;
    def.m_Items.push_back(Room("Kitchen", 0, 0, 350, 0));
    def.m_Items.push_back(Room("Bath", 350, 0, 500, 0));
    Item& bath = def.m_Items.back();
    bath.m_CeilingAppearance.m_Material1.m_nColor = 0x123456;
    bath.m_BaseMolding.m_bEnabled = true;
    bath.m_BaseMolding.m_dHeight = 8;
    bath.m_BaseMolding.m_dDepth = 1.5;
    bath.m_BaseMolding.m_Appearance.m_Material1.m_nColor = 0x654321;
    bath.m_CrownMolding.m_dHeight = 4;
    const std::string text = SaveSection(def, "FloorPlanDef");
    EXPECT_EQ(text.find("[FloorPlanDef]\nRoom1=Kitchen|"), 0u);
    EXPECT_NE(text.find("\nCrownMoldAppear2="), std::string::npos);

    CHmFloorPlanDef back;
    ReadInto(back, text, 1000);
    ASSERT_EQ(back.m_Items.size(), 2u);
    const Item& b = back.m_Items[1];
    EXPECT_EQ(b.m_sName, CHmString("Bath"));
    EXPECT_EQ(b.m_CeilingAppearance, bath.m_CeilingAppearance);
    EXPECT_EQ(b.m_BaseMolding, bath.m_BaseMolding);
    EXPECT_EQ(b.m_CrownMolding, bath.m_CrownMolding);
    EXPECT_EQ(back.m_Items[0].m_BaseMolding, CHmDecorativeMolding());
    EXPECT_EQ(SaveSection(back, "FloorPlanDef"), text);

    EXPECT_EQ(SaveSection(CHmFloorPlanDef(), "FloorPlanDef"), "[FloorPlanDef]\n");
}

// A room line that names no room is dropped, and so are the lines that
// belong to it: they must not restyle the room read before it.
TEST_F(FloorPlanDefTest, CompanionLinesBindOnlyToTheirOwnRoom)
{
    CHmIniFileReader reader(VELLOMAR_TEST_DATA "/records-dropped-room-companions.ini", CHmIniFileReader::kCodePageUtf8);
    ASSERT_TRUE(reader.IsOpened());
    reader.m_nFileVersion = 1000;
    reader.Start();
    ASSERT_EQ(reader.m_sSectionName, CHmString("FloorPlanDef"));
    CHmFloorPlanDef def;
    def.LoadFromSection(&reader);

    ASSERT_EQ(def.m_Items.size(), 2u);
    const Item& kitchen = def.m_Items[0];
    EXPECT_EQ(kitchen.m_sName, CHmString("Kitchen"));
    EXPECT_EQ(kitchen.m_FloorAppearance.m_Material1.m_nColor, 0x00FF00u);
    EXPECT_EQ(kitchen.m_WallsAppearance.m_Material1.m_nColor, 0x00FF00u);
    EXPECT_EQ(kitchen.m_CeilingAppearance, CHmAppearance());
    EXPECT_TRUE(kitchen.m_BaseMolding.m_bEnabled);
    EXPECT_EQ(kitchen.m_BaseMolding.m_dHeight, 6);
    EXPECT_EQ(kitchen.m_CrownMolding, CHmDecorativeMolding());
    // The room after the dropped one takes its own lines again.
    EXPECT_EQ(def.m_Items[1].m_sName, CHmString("Bath"));
    EXPECT_EQ(def.m_Items[1].m_CrownMolding.m_dHeight, 4);
}

TEST_F(FloorPlanDefTest, OldFilesGetDefaultMouldingSizes)
{
    const std::string text = "[FloorPlanDef]\nRoom1=A|0x0|0x0|0|0|1|0|0||0|\nBaseMoldDef1=1|9|9|\n"
                             "Room2=B|0x0|0x0|1|0|2|0|0||0|\n";
    CHmFloorPlanDef old;
    old.m_Items.push_back(Room("Before", 5, 5, 6, 6));   // present before the call: fixed too
    CHmStringReader reader{CHmString(text)};
    reader.m_nFileVersion = 899;
    reader.m_nUnit = CHmUnits::eMeter;
    reader.Start();
    old.LoadFromSection(&reader);
    ASSERT_EQ(old.m_Items.size(), 3u);
    for (const Item& item : old.m_Items)
    {
        EXPECT_DOUBLE_EQ(item.m_BaseMolding.m_dHeight, 0.05);
        EXPECT_DOUBLE_EQ(item.m_CrownMolding.m_dDepth, 0.02);
    }
    EXPECT_TRUE(old.m_Items[1].m_BaseMolding.m_bEnabled);

    CHmFloorPlanDef current;
    CHmStringReader reader900{CHmString(text)};
    reader900.m_nFileVersion = 900;
    reader900.m_nUnit = CHmUnits::eMeter;
    reader900.Start();
    current.LoadFromSection(&reader900);
    ASSERT_EQ(current.m_Items.size(), 2u);
    EXPECT_EQ(current.m_Items[0].m_BaseMolding.m_dHeight, 9);
    EXPECT_EQ(current.m_Items[1].m_BaseMolding.m_dHeight, 0);
}

} // namespace
