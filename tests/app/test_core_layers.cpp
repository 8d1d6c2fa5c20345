// Layers, area labels and dimension lines annotate what the user prints. The
// cases cover the names and activation of new layers, the undo steps these
// commands take or must not take, the four lines around an object, the texts
// of area labels and their sizes in projects of different base zooms (a
// label's stored font is already divided by the base zoom, so measuring with
// it gave boxes off by that factor), and the question asked when walls are
// dimensioned again, whose Cancel or unanswered close must change nothing.

#include "AppTestSupport.h"

#include "document/Floor.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "support/RecordingDC.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Measures text as a context that takes whole point sizes: each byte is
// one (truncated) point wide, a line two points high.
class CHmPointSizeDC : public CHmRecordingDC
{
public:
    // The cast drops the fraction, so a 14.7 point font measures like one of 14. The size tests
    // repeat this cast in their expected values.
    void SelectFont_int(const CHmFont& font) override { m_nPoints = static_cast<int>(font.m_dSize); }
    void DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned, bool) override
    {
        // Only calls with this bit set resize the box; others leave it alone. At 14 points a text
        // of 5 bytes gives a box 70 wide and 28 high.
        if (flags & 0x400)
        {
            box.right = box.left + m_nPoints * text.Length();
            box.bottom = box.top + 2 * m_nPoints;
        }
    }
    int m_nPoints = 0;
};

// Ignores the size arguments, since the measurements depend only on the selected font.
CHmDC* MakePointSizeDC(int, int, bool)
{
    return new CHmPointSizeDC;
}

class CoreLayers : public AppCoreTest
{
protected:
    // The factory is static and outlives the fixture, so TearDown must reset it or later tests
    // would measure with this context too.
    void SetUp() override { CHmDC::SetNewDCFactory(&MakePointSizeDC); }
    void TearDown() override { CHmDC::SetNewDCFactory(nullptr); }

    // The basic room of the unit's preset: one room 5 m by 3 m.
    void MakeRoom(int unit)
    {
        m_pProject->m_nUnit = unit;
        m_pProject->SetDefaultsForUnit(unit);
        // Project units per centimetre: 0.01 in metres, so 500 * cm is 5 there, and about 196.85
        // in inches. The room is the same real size in each unit.
        const double cm = 1.0 / CHmUnits::GetUnitCal(unit);
        Floor()->m_Walls.SetAsBasicRect(500 * cm, 300 * cm, 10 * cm, 250 * cm);
        // The rooms are derived from the walls here. The tests index m_Rooms[0], hence the check
        // that there is exactly one.
        m_pCore->UpdateFloorPlan();
        ASSERT_EQ(m_pCore->m_pFloorPlan->m_Rooms.size(), 1u);
    }
    // The name is set in the live plan and saved into the floor's definition as well, so that it
    // survives the next UpdateFloorPlan, which rebuilds the rooms.
    void NameRoom(const char* name)
    {
        m_pCore->m_pFloorPlan->m_Rooms[0].m_sName = name;
        Floor()->m_FloorPlanDef = m_pCore->m_pFloorPlan->Save();
    }
    // The pointers lead into the floor's own parts. Fetch the list again after a command that adds
    // or drops parts, as the tests do.
    std::vector<CHmPart*> Used(int type)
    {
        std::vector<CHmPart*> parts;
        for (CHmPart& part : Floor()->m_Parts)
            if (part.m_bUsed && part.m_nType == type)
                parts.push_back(&part);
        return parts;
    }
    bool CanUndo() const { return m_pCore->CanUndo(); }
};

TEST_F(CoreLayers, ANewLayerWithoutANameIsNumberedByItsIndexAndMadeActive)
{
    CHmViewLayers& layers = Floor()->m_Layers;
    ASSERT_EQ(layers.GetLayerCount(), 1);
    // Layer 0 exists from the start, so the first new layer gets index 1 and the name "Layer 1".
    // The number is the index, not a count of unnamed layers: after "Furniture" at 2 comes "Layer
    // 3".
    m_pCore->AddNewLayer("");
    ASSERT_EQ(layers.GetLayerCount(), 2);
    EXPECT_EQ(layers.GetLayerName(1), "Layer 1");
    EXPECT_EQ(layers.GetActiveLayer(), 1);
    EXPECT_TRUE(layers.IsLayerVisible(1));
    EXPECT_TRUE(CanUndo());
    m_pCore->AddNewLayer("Furniture");
    m_pCore->AddNewLayer("");
    EXPECT_EQ(layers.GetLayerName(2), "Furniture");
    EXPECT_EQ(layers.GetLayerName(3), "Layer 3");
    EXPECT_EQ(layers.GetActiveLayer(), 3);
}

TEST_F(CoreLayers, MovingLabelsTwiceMakesTwoLabelLayersAndTheSecondHoldsThemAll)
{
    AddPart(10, 10, HM_PT_LABEL);
    AddPart(20, 20, HM_PT_LABEL)->m_nSnapRegion = 0;  // an area label too
    CHmPart* box = AddPart(30, 30);
    m_pCore->MoveCaptionsToNewLayer();
    // The labels already sit on a label layer, yet a second one of the same name is made and takes
    // them all. The active layer stays 0, unlike after AddNewLayer.
    m_pCore->MoveCaptionsToNewLayer();
    CHmViewLayers& layers = Floor()->m_Layers;
    ASSERT_EQ(layers.GetLayerCount(), 3);
    EXPECT_EQ(layers.GetLayerName(1), "Labels");
    EXPECT_EQ(layers.GetLayerName(2), "Labels");
    EXPECT_EQ(layers.GetActiveLayer(), 0);
    for (const CHmPart* label : Used(HM_PT_LABEL))
        EXPECT_EQ(label->m_nLayer, 2);
    EXPECT_EQ(box->m_nLayer, 0);
    EXPECT_EQ(m_Host.CallCount("BuildLayersSubMenu"), 2);
}

TEST_F(CoreLayers, HidingAHiddenLayerTakesNoUndoStepAndKeepsTheSelection)
{
    CHmViewLayers& layers = Floor()->m_Layers;
    layers.AddLayer("Two");
    // Set on the layers directly, not through the core, so that no undo step exists before the
    // call under test.
    layers.SetVisible(1, false);
    AddPart(10, 10);
    m_pCore->SetSelection(0, false);
    m_pCore->SetLayerVisible(1, false);
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(Floor()->SafeGetPart(0)->m_bSelected);

    // A real change takes the undo step and drops the selection, even though the selected part is
    // on another layer than the one shown.
    m_pCore->SetLayerVisible(1, true);
    EXPECT_TRUE(layers.IsLayerVisible(1));
    EXPECT_TRUE(CanUndo());
    EXPECT_FALSE(Floor()->SafeGetPart(0)->m_bSelected);
    // One for both SetLayerVisible calls together: the call that changed nothing sent no notice.
    EXPECT_EQ(m_Host.CallCount("OnPartListingChange"), 1);
}

TEST_F(CoreLayers, DimensioningAnObjectRunsFourLinesClockwiseAlongItsSides)
{
    CHmPart* box = AddPart(100, 50);
    box->m_dWidth = 200;
    box->m_dHeight = 100;
    box->m_bSelected = true;
    m_pCore->DimensionSelectedObjects();
    const std::vector<CHmPart*> lines = Used(HM_PT_MEASLINE);
    ASSERT_EQ(lines.size(), 4u);
    struct SLine
    {
        double x, y, rotation, length;
    };
    // A line's length is in its m_dHeight, and rotation 0 runs towards larger y. From (100, 50) a
    // line at -90 runs 200 to (300, 50), where the next starts, and so on round the box. Width and
    // height alternate as lengths.
    const SLine expected[] = {{100, 50, -90, 200}, {300, 50, 0, 100}, {300, 150, 90, 200}, {100, 150, 180, 100}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(lines[i]->m_dPosX, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(lines[i]->m_dPosY, expected[i].y) << i;
        EXPECT_DOUBLE_EQ(lines[i]->m_dRotation, expected[i].rotation) << i;
        EXPECT_DOUBLE_EQ(lines[i]->m_dHeight, expected[i].length) << i;
        EXPECT_EQ(lines[i]->m_sCaption, "~~");
        EXPECT_FALSE(lines[i]->m_bSelected);
    }
    EXPECT_TRUE(Floor()->SafeGetPart(0)->m_bSelected);
}

TEST_F(CoreLayers, DimensioningNothingStillLeavesAnUndoStep)
{
    // The undo step is taken whether or not anything is selected, unlike in DimensionOneWall,
    // which takes none for wall -1.
    m_pCore->DimensionSelectedObjects();
    EXPECT_TRUE(Used(HM_PT_MEASLINE).empty());
    EXPECT_TRUE(CanUndo());
}

TEST_F(CoreLayers, AreaLabelsShowTheNameAndTheAreaInSquareMetresOnePerRoom)
{
    MakeRoom(CHmUnits::eCentimeter);
    // Square centimetres to square metres: 500 by 300 is 150000, which gives 15. The text comes
    // from the program's own formatter, so the test doesn't fix the number of decimals.
    const double area = m_pCore->m_pFloorPlan->m_Rooms[0].m_InnerPolygon.GetArea() / 10000.0;
    const CHmString areaText = HM_DblFormatAreaValue(area, CHmUnits::eMeter);
    m_pCore->InsertAreaLabels(false, -1);
    std::vector<CHmPart*> labels = Used(HM_PT_LABEL);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->m_sCaption, areaText);
    EXPECT_EQ(labels[0]->m_nSnapRegion, 0);

    // Inserting again replaces the room's label instead of adding a second one. A room without a
    // name is shown by its number, counted from 1.
    m_pCore->InsertAreaLabels(true, -1);
    labels = Used(HM_PT_LABEL);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->m_sCaption, "Room 1\n" + areaText);

    NameRoom("Kitchen");
    m_pCore->InsertAreaLabels(true, -1);
    labels = Used(HM_PT_LABEL);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->m_sCaption, "Kitchen\n" + areaText);
}

TEST_F(CoreLayers, AreaLabelsAreSizedAlikeInEveryUnitWhenInsertedAndWhenRefreshed)
{
    for (int unit : {CHmUnits::eCentimeter, CHmUnits::eMeter, CHmUnits::eInch})
    {
        MakeRoom(unit);
        const double zoom = m_pProject->m_dBaseZoom;
        // The label font is four points above the caption font, cut to whole points as the context
        // does. The box is the measured text plus a tenth, divided by the base zoom: 5 characters
        // at 14 points and zoom 2 give 5 * 14 * 1.1 / 2 = 38.5.
        const double points = static_cast<int>(m_pProject->m_CaptionFont.m_dSize + 4.0);
        m_pCore->InsertAreaLabels(false, -1);
        CHmPart* label = Used(HM_PT_LABEL).at(0);
        const CHmDPoint place(label->m_dPosX, label->m_dPosY);
        EXPECT_NEAR(label->m_dWidth, label->m_sCaption.Length() * points * 1.1 / zoom, 1e-9) << unit;
        EXPECT_NEAR(label->m_dHeight, 2 * points * 1.1 / zoom, 1e-9) << unit;
        ASSERT_NE(label->m_pFont, nullptr);
        // The stored font keeps its fraction and is divided by the zoom, so it must not be used
        // for measuring.
        EXPECT_NEAR(label->m_pFont->m_dSize, (m_pProject->m_CaptionFont.m_dSize + 4.0) / zoom, 1e-9);

        // Renaming the room changes text and size at the next rebuild, not the place.
        NameRoom("Hall");
        // The label was inserted without a name, but the rebuild writes name and area, so the text
        // grows and the box has to follow.
        m_pCore->UpdateFloorPlan();
        label = Used(HM_PT_LABEL).at(0);
        ASSERT_TRUE(label->m_sCaption.StartsWith("Hall\n")) << unit;
        EXPECT_NEAR(label->m_dWidth, label->m_sCaption.Length() * points * 1.1 / zoom, 1e-9) << unit;
        EXPECT_NEAR(label->m_dHeight, 2 * points * 1.1 / zoom, 1e-9) << unit;
        EXPECT_EQ(CHmDPoint(label->m_dPosX, label->m_dPosY), place);
        // Clears name and label for the next unit; otherwise at(0) would find this pass's label
        // again.
        NameRoom("");
        label->m_bUsed = false;
    }
}

TEST_F(CoreLayers, RebuildingTheRoomsNeverNumbersAnUnnamedRoom)
{
    MakeRoom(CHmUnits::eCentimeter);
    m_pCore->InsertAreaLabels(true, -1);
    ASSERT_TRUE(Used(HM_PT_LABEL).at(0)->m_sCaption.StartsWith("Room 1\n"));
    // Only the insertion falls back to a number. The rebuild writes the room's stored name, which
    // is empty here.
    m_pCore->UpdateFloorPlan();
    EXPECT_FALSE(Used(HM_PT_LABEL).at(0)->m_sCaption.StartsWith("Room"));
}

TEST_F(CoreLayers, DimensioningTheRectanglesWallsGivesEachWallItsInnerLength)
{
    MakeRoom(CHmUnits::eCentimeter);
    m_pProject->m_Margins = CHmDRect(20, 20, 20, 20);
    m_pCore->DimensionAllWalls();
    EXPECT_TRUE(m_Host.MsgBoxes().empty());
    const std::vector<CHmPart*> lines = Used(HM_PT_MEASLINE);
    // Per wall the overall line and one segment, the room side's length.
    ASSERT_EQ(lines.size(), 8u);
    std::vector<double> lengths;
    for (const CHmPart* line : lines)
    {
        // The tag marks lines made by this command; the next run asks its question because it
        // finds them.
        EXPECT_EQ(line->m_nAppTag, 1);
        lengths.push_back(line->m_dHeight);
    }
    // Once sorted, the checks on both ends bound all eight lengths between 300 and 500.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths.front(), 300.0, 1e-6);
    EXPECT_NEAR(lengths.back(), 500.0, 1e-6);
    // The lines stand outside the walls' area: the margins grew and the view
    // is refitted.
    EXPECT_GT(m_pProject->m_Margins.left, 20.0);
    EXPECT_GT(m_pProject->m_Margins.bottom, 20.0);
    EXPECT_EQ(m_Host.CallCount("UpdateProjectUI"), 1);
    EXPECT_TRUE(CanUndo());
}

TEST_F(CoreLayers, DimensioningWallsAgainAsksAndCancelOrNoAnswerChangesNothing)
{
    MakeRoom(CHmUnits::eCentimeter);
    m_pCore->DimensionAllWalls();
    // Undo and redo bring the lines back from history, so the question below also shows that their
    // tags survive the round trip.
    m_pCore->MakeUndo();
    m_pCore->MakeRedo();
    const size_t before = Used(HM_PT_MEASLINE).size();
    for (int answer : {HM_MSG_CANCEL, HM_MSG_NONE})
    {
        m_Host.QueueMsgBoxAnswer(answer);
        m_pCore->DimensionAllWalls();
        EXPECT_EQ(Used(HM_PT_MEASLINE).size(), before);
    }
    EXPECT_EQ(m_Host.MsgBoxes().size(), 2u);
    EXPECT_EQ(m_Host.MsgBoxes()[0].title, "Dimension All Walls");
    EXPECT_FALSE(m_pCore->CanRedo());  // still the redone state, no new step
    // The real proof that the refused runs took no step: one undo removes the lines. Had a step
    // been taken, this undo would only have returned to the same lines.
    m_pCore->MakeUndo();
    EXPECT_TRUE(Used(HM_PT_MEASLINE).empty());
}

TEST_F(CoreLayers, AnsweringNoKeepsTheOldLinesAsOrdinaryOnesThatAreNotAskedAboutAgain)
{
    MakeRoom(CHmUnits::eCentimeter);
    m_pCore->DimensionAllWalls();
    m_Host.QueueMsgBoxAnswer(HM_MSG_NO);
    m_pCore->DimensionAllWalls();
    std::vector<CHmPart*> lines = Used(HM_PT_MEASLINE);
    // Eight old lines and eight new ones. The old ones lose their tag and their wall, so a later
    // run passes them over.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const CHmPart* l) { return l->m_nAppTag == 0; }), 8);
    for (const CHmPart* line : lines)
        if (line->m_nAppTag == 0)
            EXPECT_EQ(line->m_nAttachedWall, -1);

    m_Host.QueueMsgBoxAnswer(HM_MSG_YES);
    // Yes removes only the eight tagged lines; the eight released ones stay, and eight new ones
    // join them. The first run found no lines and asked nothing, so there are two questions in
    // all.
    m_pCore->DimensionAllWalls();
    EXPECT_EQ(m_Host.MsgBoxes().size(), 2u);
    EXPECT_EQ(Used(HM_PT_MEASLINE).size(), 16u);  // the eight of this run replace the eight before
}

TEST_F(CoreLayers, DimensioningNoWallDoesNothing)
{
    MakeRoom(CHmUnits::eCentimeter);
    // -1 stands for no wall and returns before an undo step is taken. Wall 0 then gets two lines,
    // the overall one and one segment.
    m_pCore->DimensionOneWall(-1);
    EXPECT_TRUE(Used(HM_PT_MEASLINE).empty());
    EXPECT_FALSE(CanUndo());
    m_pCore->DimensionOneWall(0);
    EXPECT_EQ(Used(HM_PT_MEASLINE).size(), 2u);
    EXPECT_TRUE(CanUndo());
}

} // namespace
