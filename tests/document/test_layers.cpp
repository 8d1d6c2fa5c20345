/*
 * Checks how a set of view layers is saved and read as an INI-style section, and how its layers
 * are renamed, removed, moved, hidden and chosen as the active one. Most tests build a small set,
 * change it, then compare either the saved text or the one-letter names joined in order. A layer
 * is addressed by its index alone, so the tests also pin what an index outside the set gives: a
 * fallback, a refusal or no change. The active index is kept apart from the layers and can point
 * past the end.
 */
#include "document/ViewLayers.h"

#include "support/RecordTestSupport.h"

using namespace vellomar_records_test;

namespace {

class LayersTest : public RecordsTest
{
protected:
    // Layers named A, B, C, ... in that order.
    static CHmViewLayers Named(const char* names)
    {
        CHmViewLayers layers;
        // A new set already holds one unnamed layer. Without this clear, A would land at index 1
        // and every index used by the tests would be off by one.
        layers.m_Layers.clear();
        for (const char* p = names; *p; ++p)
            layers.AddLayer(CHmString(*p));
        return layers;
    }
    // An unnamed layer adds nothing to the result, so a test that may have one must check the
    // layer count as well.
    static std::string Names(const CHmViewLayers& layers)
    {
        std::string s;
        for (int i = 0; i < layers.GetLayerCount(); ++i)
            s += layers.GetLayerName(i).str();
        return s;
    }
};

TEST_F(LayersTest, NewSetSavesOneVisibleUnnamedLayer)
{
    CHmViewLayers layers;
    // The bar after the visible flag is written even for an empty name, while a transparency of 0
    // is left out.
    EXPECT_EQ(SaveSection(layers, "ViewLayers"), "[ViewLayers]\nCount=1\nActive=0\nVisibility3D=1\nLayer00=1|\n");
    EXPECT_EQ(layers.GetAnyVisibleLayer(), 0);
    EXPECT_EQ(layers.GetLayerName(0), CHmString());
    EXPECT_EQ(layers.GetLocalizedLayerName(0), CHmString("General Layer"));
    // Index 5 does not exist. The localized name falls back to the general one, but the plain name
    // below comes back empty.
    EXPECT_EQ(layers.GetLocalizedLayerName(5), CHmString("General Layer"));
    EXPECT_EQ(layers.GetLayerName(5), CHmString());
}

TEST_F(LayersTest, SectionRoundTripsReplacingTheDefaultLayer)
{
    CHmViewLayers layers = Named("ABC");
    layers.SetLayerName(0, "Furniture");
    layers.SetVisible(0, false);
    layers.SetLayerTransparency(0, 40);
    layers.SetLayerName(1, "");
    layers.SetLayerTransparency(1, 40);
    layers.SetActiveLayer(2);
    layers.Set3DVisibility(false);
    const std::string text = SaveSection(layers, "ViewLayers");
    // Layer 1 has no name but keeps both bars, so 40 stays in the third field. Layer 2 has
    // transparency 0 and ends after its name.
    EXPECT_NE(text.find("Layer00=0|Furniture|40\nLayer01=1||40\nLayer02=1|C\n"), std::string::npos) << text;

    CHmViewLayers back; // starts with its own default layer, which the section replaces
    ReadInto(back, text);
    ASSERT_EQ(back.GetLayerCount(), 3);
    EXPECT_EQ(SaveSection(back, "ViewLayers"), text);
}

TEST_F(LayersTest, LayerLinesReadFieldByField)
{
    struct Case { const char* value; bool added; bool visible; const char* name; int transparency; };
    const Case cases[] = {
        {"1", false, true, "", 0},              // one byte: no layer
        {"0||", true, false, "", 0},            // empty name, no transparency field
        {"1|Name|x", true, true, "Name", 100},  // unreadable transparency
        {"0|Walls|25|extra", true, false, "Walls", 25},
        {"yes|Odd", true, false, "Odd", 0},     // a flag is on only for "1"
    };
    for (const Case& c : cases)
    {
        CHmViewLayers layers;
        // The Count key makes the section replace the default layer, so the line under test lands
        // at index 0. Its value is no limit: with Count=0 the layer line is still read.
        ReadInto(layers, std::string("[L]\nCount=0\nLayer00=") + c.value + "\n");
        SCOPED_TRACE(c.value);
        ASSERT_EQ(layers.GetLayerCount(), c.added ? 1 : 0);
        if (!c.added)
            continue;
        EXPECT_EQ(layers.IsLayerVisible(0), c.visible);
        EXPECT_EQ(layers.GetLayerName(0), CHmString(c.name));
        EXPECT_EQ(layers.GetLayerTransparency(0), c.transparency);
    }
}

TEST_F(LayersTest, NameWithBarKeepsThePartBeforeIt)
{
    CHmViewLayers layers;
    layers.SetLayerName(0, "Left|Right");
    CHmViewLayers back;
    ReadInto(back, SaveSection(layers));
    EXPECT_EQ(back.GetLayerName(0), CHmString("Left"));
}

TEST_F(LayersTest, SectionsWithAndWithoutCount)
{
    // Without "Count" the lines are added to what is there.
    CHmViewLayers appended;
    // The line numbers are not positions: Layer07 follows Layer00 directly and the gap creates no
    // layers. The unnamed default plus A and B makes three.
    ReadInto(appended, "[L]\nLayer00=1|A\nLayer07=0|B\n");
    EXPECT_EQ(Names(appended), "AB");
    EXPECT_EQ(appended.GetLayerCount(), 3);

    // "Count" and no layer lines leave no layer: every index then counts as
    // visible and the active index, unchecked, is where objects go.
    CHmViewLayers empty;
    ReadInto(empty, "[L]\nCount=4\nActive=3\nVisibility3D=0\n");
    EXPECT_EQ(empty.GetLayerCount(), 0);
    EXPECT_TRUE(empty.IsLayerVisible(0));
    EXPECT_TRUE(empty.IsLayerVisible3D(0));
    EXPECT_EQ(empty.GetAnyVisibleLayer(), 3);
    EXPECT_FALSE(empty.Get3DVisibility());
}

TEST_F(LayersTest, RemoveKeepsTheLastLayer)
{
    CHmViewLayers single;
    EXPECT_FALSE(single.RemoveLayer(0));
    EXPECT_EQ(single.GetLayerCount(), 1);

    CHmViewLayers three = Named("ABC");
    three.SetActiveLayer(2);
    EXPECT_FALSE(three.RemoveLayer(3));
    EXPECT_FALSE(three.RemoveLayer(-1));
    EXPECT_TRUE(three.RemoveLayer(0));
    EXPECT_EQ(Names(three), "BC");
    // Only two layers remain, so index 2 is now past the end. Code that removes a layer must
    // correct the active index itself.
    EXPECT_EQ(three.GetActiveLayer(), 2); // the floor adjusts it, not the set
}

TEST_F(LayersTest, ReorderAndSwitch)
{
    struct Case { int op; int a; int b; const char* result; };   // op 0 reorder, 1 switch
    // Reorder takes a layer out and inserts it at the target index, so 0 to 2 turns ABC into BCA.
    // Switch exchanges two layers and gives CBA. An index of 3 or -1 leaves the order alone.
    const Case cases[] = {
        {0, 0, 2, "BCA"}, {0, 2, 0, "CAB"}, {0, 1, 1, "ABC"}, {0, 0, 3, "ABC"}, {0, -1, 1, "ABC"},
        {1, 0, 2, "CBA"}, {1, 2, 3, "ABC"}, {1, -1, 0, "ABC"},
    };
    for (const Case& c : cases)
    {
        CHmViewLayers layers = Named("ABC");
        // Only A is hidden and 40 transparent, which makes it recognizable wherever it ends up.
        layers.SetVisible(0, false);
        layers.SetLayerTransparency(0, 40);
        if (c.op == 0)
            layers.ReorderLayer(c.a, c.b);
        else
            layers.SwitchLayers(c.a, c.b);
        EXPECT_EQ(Names(layers), c.result) << c.op << " " << c.a << " " << c.b;
        // Visibility and transparency travel with their layer.
        for (int i = 0; i < 3; ++i)
        {
            const bool isA = layers.GetLayerName(i) == "A";
            EXPECT_EQ(layers.IsLayerVisible(i), !isA);
            EXPECT_EQ(layers.GetLayerTransparency(i), isA ? 40 : 0);
        }
        // The active index stays a position and does not follow its layer: after moving A from 0
        // to 2, index 0 means B.
        EXPECT_EQ(layers.GetActiveLayer(), 0);
    }
}

TEST_F(LayersTest, VisibilityIn3DAndWhereNewObjectsGo)
{
    CHmViewLayers layers = Named("ABC");
    layers.SetVisible(0, false);
    layers.SetVisible(1, false);
    EXPECT_TRUE(layers.IsLayerVisible3D(0));    // flag on: hidden layers still in 3D
    layers.Set3DVisibility(false);
    EXPECT_FALSE(layers.IsLayerVisible3D(0));
    EXPECT_TRUE(layers.IsLayerVisible3D(2));
    EXPECT_TRUE(layers.IsLayerVisible3D(9));

    EXPECT_EQ(layers.GetAnyVisibleLayer(), 2);  // active layer 0 is hidden
    layers.SetActiveLayer(7);                    // out of range counts as visible
    EXPECT_EQ(layers.GetAnyVisibleLayer(), 7);
    layers.SetActiveLayer(1);
    layers.SetVisible(2, false);
    // With every layer hidden the answer is index 0, not the active index 1.
    EXPECT_EQ(layers.GetAnyVisibleLayer(), 0);  // none visible
}

} // namespace
