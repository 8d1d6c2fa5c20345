// Which handles the selected objects of a floor get, and one move of a handle
// drag on the floor. These are what the user sees and grabs: a wrong code
// turns an object instead of resizing it, a misplaced handle cannot be hit.
// The cases cover one rectangle, a mixed multi-selection, the special sets of
// measure lines, doors in walls, locked, thin and tiny objects, and the
// elevation view, where objects do not turn.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "objects/PartSel.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The core as the handles ask it: whether the side editor shows an
// elevation, and which objects were reported as needing a repaint.
class HandleTestCore : public CHmAppCore
{
public:
    // Holds the object's position as it was at the moment of the call, so a report made before a
    // move and one made after it stay distinct although both concern the same object.
    struct SDirty
    {
        bool replace;
        double x, y;
    };

    // These two answers come from plain members, so a test switches to the elevation view by
    // setting a flag instead of opening an editor.
    bool IsSideEditorActive() const override { return m_bSideEditor; }
    int GetSideEditorEditedSide() const override { return m_nSide; }
    void AddObjectToDirtyRect(HmRECT* rect, CHmPart* part, bool replace) override
    {
        // A call without a rectangle or without an object leaves no entry, so the size of m_Dirty
        // counts complete reports only.
        if (rect && part)
            m_Dirty.push_back({replace, part->m_dPosX, part->m_dPosY});
    }

    bool m_bSideEditor = false;
    int m_nSide = 0;
    std::vector<SDirty> m_Dirty;
};

// Puts its own core behind the global pointer for the length of a test. The members are built
// before SetUp and destroyed after TearDown, so the floor is created and released under the
// previous core.
class PartSelectionFloor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSaved = g_pAppCore;
        g_pAppCore = &m_Core;
    }
    // m_Core dies with the fixture; without this line the global pointer would outlive the object
    // it points to.
    void TearDown() override { g_pAppCore = m_pSaved; }

    // Position and size are in plan units, with x and y at the top left corner of an unturned
    // object. The returned pointer refers to the floor's own entry, so a test can go on changing
    // the object after adding it.
    CHmPart* Add(int type, double x, double y, double w, double h, double rotation = 0, bool selected = true)
    {
        CHmPart* p = m_Floor.GetNewObject(nullptr, true);
        p->m_bUsed = true;
        p->m_bSelected = selected;
        p->m_nType = static_cast<int16_t>(type);
        p->m_dPosX = x;
        p->m_dPosY = y;
        p->m_dWidth = w;
        p->m_dHeight = h;
        p->m_dRotation = rotation;
        return p;
    }

    // Keeps the order in which Collect made the handles, so a comparison also fails when the right
    // codes come in the wrong order.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const CHmSelSymbol& s : m_Sel.m_Symbols)
            codes.push_back(s.m_nCode);
        return codes;
    }

    CHmTestHost m_Host;
    HandleTestCore m_Core;
    CHmAppCore* m_pSaved = nullptr;
    CHmFloor m_Floor;
    CHmPartSelection m_Sel;
};

void ExpectAt(const CHmSelSymbol& s, int x, int y)
{
    EXPECT_EQ(s.m_Pos.x, x) << "code " << s.m_nCode;
    EXPECT_EQ(s.m_Pos.y, y) << "code " << s.m_nCode;
}

} // namespace

TEST_F(PartSelectionFloor, ARectangleGetsEightHandlesOutsideItsOutlineTheTopRightOneTurning)
{
    // Not selected, but it takes slot 0, so the owner expected below is 1: an owner is a slot on
    // the floor, not a position among the selected objects.
    Add(HM_PT_RECTANGLE, 0, 0, 10, 10, 0, false);
    Add(HM_PT_RECTANGLE, 100, 100, 50, 25);  // 100 x 50 pixels at zoom 2, from (200, 200)
    m_Sel.Collect(&m_Floor, 2.0);
    EXPECT_EQ(m_Sel.m_nOwnerCount, 1);
    ASSERT_EQ(Codes(), (std::vector<int>{21, 3, 5, 7, 0, 2, 4, 6}));
    // The outline runs from (200, 200) to (300, 250). Each handle stands 4 pixels outside it, a
    // distance the zoom does not enlarge: the top right one is at 300 + 4 and 200 - 4, the middle
    // of the right side at 304 and 200 + 25.
    const int at[8][2] = {{304, 196}, {304, 254}, {196, 254}, {196, 196},
                          {250, 196}, {304, 225}, {250, 254}, {196, 225}};
    for (size_t i = 0; i < 8; ++i)
    {
        const CHmSelSymbol& s = m_Sel.m_Symbols[i];
        ExpectAt(s, at[i][0], at[i][1]);
        EXPECT_EQ(s.m_nOwner, 1);
        EXPECT_EQ(s.m_nKind, CHmSelSymbol::eKindObject);
        EXPECT_EQ(s.m_nShape, CHmSelSymbol::eShapeSquare);
        // Only the turning handle is green; the other seven are white.
        EXPECT_EQ(s.m_nColor, i == 0 ? 0x64FF64u : 0xFFFFFFu);
        EXPECT_FALSE(s.m_bDisabled);
    }
    EXPECT_EQ(static_cast<int>(m_Sel.m_Symbols[0].GetCursorShape()), 14);
    EXPECT_EQ(static_cast<int>(m_Sel.m_Symbols[1].GetCursorShape()), 8);
}

TEST_F(PartSelectionFloor, AMultiSelectionCollectsEachSelectedObjectsHandlesInSlotOrder)
{
    Add(HM_PT_RECTANGLE, 0, 0, 100, 50);
    Add(HM_PT_RECTANGLE, 0, 0, 100, 50, 0, false);       // not selected
    // A line takes its length from the height. Unturned it would run down to (10, 50); a quarter
    // turn carries that end to (-20, 20).
    Add(HM_PT_LINE, 10, 20, 1, 30, 90);                 // from (10, 20) to (-20, 20)
    Add(HM_PT_RECTANGLE, 0, 0, 100, 50)->m_bUsed = false; // a free slot
    // Too small for a set of its own, it gets the single handle 8. Its owner is expected to be 4,
    // so the free slot before it was not used again.
    Add(HM_PT_RECTANGLE, 200, 200, 3, 3);                // 3 x 3 pixels
    CHmPart* poly = Add(HM_PT_POLYLINE, 0, 100, 100, 100);
    // Points are stored in thousandths of the object's box: (1000, 250) in a box of 100 by 100 at
    // (0, 100) lies at (100, 125).
    poly->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(500, 1000), CHmDPoint(1000, 250)};
    CHmPart* angle = Add(HM_PT_ANGLE, 300, 0, 100, 100);
    angle->m_dAngle = 90;
    m_Sel.Collect(&m_Floor, 1.0);

    EXPECT_EQ(m_Sel.m_nOwnerCount, 5);
    ASSERT_EQ(Codes(), (std::vector<int>{21, 3, 5, 7, 0, 2, 4, 6, 0, 4, 8, 10, 10, 10, 4, 5, 6}));
    std::vector<int> owners;
    for (const CHmSelSymbol& s : m_Sel.m_Symbols)
        owners.push_back(s.m_nOwner);
    // Slots 1 and 3 are passed over, the first being unselected and the second unused. That leaves
    // the five owners counted above, with 8, 2, 1, 3 and 3 handles.
    EXPECT_EQ(owners, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4, 5, 5, 5, 6, 6, 6}));

    ExpectAt(m_Sel.m_Symbols[8], 10, 20);   // line start
    ExpectAt(m_Sel.m_Symbols[9], -20, 20);  // line end
    EXPECT_DOUBLE_EQ(m_Sel.m_Symbols[9].m_dAngle, 90);
    ExpectAt(m_Sel.m_Symbols[10], 202, 202);  // the centre of the tiny object
    ExpectAt(m_Sel.m_Symbols[11], 0, 100);
    ExpectAt(m_Sel.m_Symbols[12], 50, 200);
    ExpectAt(m_Sel.m_Symbols[13], 100, 125);
    // The points of a polyline share code 10, so the sub-index is what tells which point a handle
    // belongs to.
    EXPECT_EQ(m_Sel.m_Symbols[13].m_nSubIndex, 2);
    ExpectAt(m_Sel.m_Symbols[14], 300, 100);  // vertex
    ExpectAt(m_Sel.m_Symbols[15], 400, 100);  // first arm end
    ExpectAt(m_Sel.m_Symbols[16], 300, 0);    // second arm end
}

TEST_F(PartSelectionFloor, MeasureLinesDoorsInWallsLocksAndThinObjectsGetTheirOwnSets)
{
    struct Case
    {
        const char* what;
        int type;
        double w, h;
        int locked;
        int attachedTurn;  // -1 not in a wall
        bool sideEditor;
        std::vector<int> codes;
        std::vector<bool> disabled;
    };
    const std::vector<bool> none(8, false);
    // Codes 20 higher mark the corner that turns the object: 21 normally, 27 or 23 for a door,
    // depending on its turn against the wall, and none in an elevation. Codes 30 higher are the
    // corners of a measure line. A size lock leaves the turning handle usable, a position lock
    // disables them all. Objects 3 pixels thick keep three handles.
    const Case cases[] = {
        {"measure line", HM_PT_MEASLINE, 100, 20, 0, -1, false, {31, 33, 35, 37, 0, 2, 4, 6}, none},
        {"measure line in an elevation", HM_PT_MEASLINE, 100, 20, 0, -1, true, {31, 33, 35, 37, 0, 2, 4, 6}, none},
        {"rectangle in an elevation", HM_PT_RECTANGLE, 100, 20, 0, -1, true, {1, 3, 5, 7, 0, 2, 4, 6}, none},
        {"door along its wall", HM_PT_DOOR, 80, 80, 0, 0, false, {1, 3, 5, 27, 0, 2, 4, 6}, none},
        {"door turned across its wall", HM_PT_DOOR, 80, 80, 0, 90, false, {1, 23, 5, 7, 0, 2, 4, 6}, none},
        {"size locked", HM_PT_RECTANGLE, 100, 20, 2, -1, false, {21, 3, 5, 7, 0, 2, 4, 6},
         {false, true, true, true, true, true, true, true}},
        {"position locked", HM_PT_RECTANGLE, 100, 20, 1, -1, false, {21, 3, 5, 7, 0, 2, 4, 6},
         std::vector<bool>(8, true)},
        {"label", HM_PT_LABEL, 100, 20, 0, -1, false, {21, 3, 5, 7, 0, 2, 4, 6},
         {false, true, true, true, true, true, true, true}},
        {"flat", HM_PT_RECTANGLE, 100, 3, 0, -1, false, {21, 4, 6}, {false, false, false}},
        {"narrow", HM_PT_RECTANGLE, 3, 100, 0, -1, false, {21, 2, 4}, {false, false, false}},
        {"narrow without turning", HM_PT_PAGEAREA, 3, 100, 0, -1, false, {0, 2, 4}, {false, false, false}},
        {"flat door along its wall", HM_PT_DOOR, 3, 3, 0, 0, false, {8}, {false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list and its count are emptied together, so each case starts with a floor holding
        // one object.
        m_Floor.m_Parts.clear();
        m_Floor.m_nPartCount = 0;
        CHmPart* p = Add(c.type, 0, 0, c.w, c.h);
        p->m_nLocked = c.locked;
        if (c.attachedTurn >= 0)
        {
            p->m_bSnapToWall = true;
            // The turn against the wall is kept in the upper 16 bits, so 90 is stored as 90 << 16
            // with the lower half left at 0.
            p->m_nAttachedWall = c.attachedTurn << 16;
        }
        m_Core.m_bSideEditor = c.sideEditor;
        m_Sel.Collect(&m_Floor, 1.0);
        EXPECT_EQ(Codes(), c.codes);
        std::vector<bool> disabled;
        for (const CHmSelSymbol& s : m_Sel.m_Symbols)
            disabled.push_back(s.m_bDisabled);
        EXPECT_EQ(disabled, c.disabled);
    }
    m_Core.m_bSideEditor = false;
}

TEST_F(PartSelectionFloor, MeasureLineHandlesSitOnTheOutlineAndThinObjectsHandlesOnTheirEdge)
{
    Add(HM_PT_MEASLINE, 10, 10, 100, 20);
    m_Sel.Collect(&m_Floor, 1.0);
    ExpectAt(m_Sel.m_Symbols[0], 110, 10);  // 31: the top right corner itself
    ExpectAt(m_Sel.m_Symbols[3], 10, 10);   // 37
    ExpectAt(m_Sel.m_Symbols[4], 60, 6);    // 0 keeps its distance

    m_Floor.m_Parts[0].m_nType = HM_PT_RECTANGLE;
    m_Floor.m_Parts[0].m_dHeight = 3;  // thinner than the handle distance
    // The type and height were written straight into the fields, so whatever the object cached for
    // the old ones has to be dropped before handles are collected again.
    m_Floor.m_Parts[0].InvalidateCache();
    m_Sel.Collect(&m_Floor, 1.0);
    // Sideways the handle keeps its 4 pixels, 110 + 4, but it gets no distance upwards; likewise
    // the bottom handle sits at 10 + 3 exactly.
    ExpectAt(m_Sel.m_Symbols[0], 114, 10);  // 21 at the top edge
    ExpectAt(m_Sel.m_Symbols[1], 60, 13);   // 4 at the bottom edge
}

TEST_F(PartSelectionFloor, DraggingATinyObjectsOnlyHandleMovesItByThePointersTravel)
{
    CHmPart* p = Add(HM_PT_RECTANGLE, 100, 100, 1.5, 1.5);
    m_Sel.Collect(&m_Floor, 2.0);
    ASSERT_EQ(Codes(), (std::vector<int>{8}));
    const CHmSelSymbol s = m_Sel.m_Symbols[0];
    EXPECT_EQ(static_cast<int>(m_Sel.IsOverSymbol(s.m_Pos.x + 1, s.m_Pos.y)), 4);
    // This hit test also picks the handle to be dragged, which other tests do with
    // SetMovingSymbol. StartResizing then notes where the pointer took hold.
    ASSERT_TRUE(m_Sel.TestStartResizing(s.m_Pos.x + 1, s.m_Pos.y, static_cast<EHmEventSource>(0)));
    m_Sel.StartResizing(s.m_Pos.x + 1, s.m_Pos.y);

    HmRECT dirty{0, 0, 0, 0};
    // The pointer travels from 1 to 41 pixels right of the handle, so 40 pixels, and 20 up. At
    // zoom 2 that is 20 and 10 plan units. Taking hold one pixel off the centre must not add to
    // the move.
    ASSERT_TRUE(m_Sel.OnMouseMove(&m_Floor, s.m_Pos.x + 41, s.m_Pos.y - 20, 2.0, 0, static_cast<EHmEventSource>(0),
                                  &dirty));
    EXPECT_DOUBLE_EQ(p->m_dPosX, 120);
    EXPECT_DOUBLE_EQ(p->m_dPosY, 90);
    // The handle went with it.
    ExpectAt(m_Sel.m_Symbols[0], s.m_Pos.x + 40, s.m_Pos.y - 20);
    // The old place replaces the dirty rectangle, the new one is added.
    ASSERT_EQ(m_Core.m_Dirty.size(), 2u);
    EXPECT_TRUE(m_Core.m_Dirty[0].replace);
    EXPECT_DOUBLE_EQ(m_Core.m_Dirty[0].x, 100);
    EXPECT_FALSE(m_Core.m_Dirty[1].replace);
    EXPECT_DOUBLE_EQ(m_Core.m_Dirty[1].x, 120);
}

TEST_F(PartSelectionFloor, AMoveOutsideADragOrForAVanishedObjectChangesNothing)
{
    CHmPart* p = Add(HM_PT_RECTANGLE, 100, 100, 50, 25);
    m_Sel.Collect(&m_Floor, 1.0);
    // Choosing a handle does not begin a drag; until StartResizing is called, a move returns
    // false.
    m_Sel.SetMovingSymbol(1);
    HmRECT dirty{0, 0, 0, 0};
    EXPECT_FALSE(m_Sel.OnMouseMove(&m_Floor, 500, 500, 1.0, 0, static_cast<EHmEventSource>(0), &dirty));
    m_Sel.StartResizing(0, 0);
    // Only slot 0 exists, so the owner can't be found although a drag is under way. The move has
    // to fail before it changes the size or reports anything to repaint.
    m_Sel.m_Symbols[1].m_nOwner = 7;  // no such slot
    EXPECT_FALSE(m_Sel.OnMouseMove(&m_Floor, 500, 500, 1.0, 0, static_cast<EHmEventSource>(0), &dirty));
    EXPECT_DOUBLE_EQ(p->m_dWidth, 50);
    EXPECT_TRUE(m_Core.m_Dirty.empty());
}

TEST_F(PartSelectionFloor, AResizeDragMovesTheObjectsOtherHandlesToo)
{
    CHmPart* p = Add(HM_PT_RECTANGLE, 100, 100, 100, 50);
    m_Sel.Collect(&m_Floor, 1.0);
    m_Sel.SetMovingSymbol(1);  // code 3, bottom right
    // The handle's own place: 100 + 100 + 4 and 100 + 50 + 4. The pointer then goes 20 right and
    // 10 down, which at zoom 1 adds the same amounts to width and height while the top left corner
    // stays.
    m_Sel.StartResizing(204, 154);
    HmRECT dirty{0, 0, 0, 0};
    ASSERT_TRUE(m_Sel.OnMouseMove(&m_Floor, 224, 164, 1.0, 0, static_cast<EHmEventSource>(0), &dirty));
    EXPECT_DOUBLE_EQ(p->m_dWidth, 120);
    EXPECT_DOUBLE_EQ(p->m_dHeight, 60);
    ExpectAt(m_Sel.m_Symbols[1], 224, 164);
    ExpectAt(m_Sel.m_Symbols[0], 224, 96);  // the rotation handle at the new top right
}
