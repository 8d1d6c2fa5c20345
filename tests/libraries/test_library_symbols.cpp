// The plan symbols of built-in library objects. The cases exist because the
// caller trusts the answer: false must mean nothing was drawn (it then draws
// the plain shape over it), true must leave the caller's pen and brush
// current, and no object size may crash a recipe. The single-id cases pin
// the recipes whose arithmetic (clamps, step counts, fold depths, cell
// boards) is easy to get subtly wrong.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "graphics/PicBuf.h"
#include "libraries/LibraryPart.h"
#include "objects/PartPayload.h"
#include "objects/Parts.h"
#include "support/RecordingDC.h"

namespace {

// Builds a part with everything a recipe may ask for: line, fill and front colours, an active leaf
// of a third of the width, a thickness and a door frame. The default turn of 30 degrees makes
// recipes work on a slanted quad; tests that check coordinates pass 0 instead.
CHmPart MakeSymbolPart(int id, double w = 80, double h = 60, double rotation = 30)
{
    CHmPart part;
    part.m_nType = HM_PT_LIBRARYOBJECT;
    part.m_nLibObjID = id;
    part.m_dPosX = 200;
    part.m_dPosY = 150;
    part.m_dWidth = w;
    part.m_dHeight = h;
    part.m_dRotation = rotation;
    part.m_clLineColor = 0x202020;
    part.m_AppearFill.m_Material1.m_nColor = 0xC0C0C0;
    part.m_bFrontColorEnable = true;
    part.SetFrontColor(0x3366CC);
    part.m_dActiveWidth = w / 3;
    part.m_dThickness = 5;
    part.m_bDoorframe = true;
    part.InvalidateCache();
    return part;
}

std::vector<int> ListedIds()
{
    std::vector<int> ids;
    // The scan runs well past the highest listed id, 820, so an id listed by mistake further up
    // changes the count and the last element.
    for (int id = 0; id <= 1200; ++id)
        if (HM_LibHasPlanSymbol(id))
            ids.push_back(id);
    return ids;
}

// The two counts are the change in stack depth over one call, so 0 means balanced. They are
// unsigned: popping one too many wraps to a huge value and still fails a comparison with 0.
struct SDrawResult
{
    bool drawn;
    size_t pens;
    size_t brushes;
};

// Plays the caller's part: it selects a pen and a brush, notes both stack depths and then draws.
// The offset (10, 20) is added to the part's position, which is why expected coordinates below
// start from 210 and 170.
SDrawResult Draw(CHmRecordingDC& dc, CHmPart& part, int flags = 0, double zoom = 1.5)
{
    dc.SelectPen(0, 1, part.m_clLineColor);
    dc.SelectBrush(0, part.GetFillColor());
    const size_t pens = dc.PenStack().size(), brushes = dc.BrushStack().size();
    // Clearing here leaves just the symbol's own calls in the record, so an empty record means
    // that nothing was drawn. The stacks have to survive it, as their depths were taken before.
    dc.Clear();
    const bool drawn = part.LibDrawPart(&dc, part.m_nLibObjID, 0, 10, 20, zoom, flags);
    SDrawResult r{drawn, dc.PenStack().size() - pens, dc.BrushStack().size() - brushes};
    return r;
}

// Claims to have drawn without touching the context. A record that stays empty therefore shows
// that the built-in symbol was skipped, and the counter shows that the payload was asked.
class CHmDrawingPayload : public CHmPartPayload
{
public:
    int m_nAsked = 0;
    CHmString GetClassName() const override { return "TestPayload"; }
    CHmPartPayload* Duplicate() const override { return new CHmDrawingPayload(*this); }
    bool DrawPart(CHmPart*, CHmDC*, HmPOINT*, CHmDPoint*, bool) override
    {
        ++m_nAsked;
        return true;
    }
    bool DrawPartSide(CHmPart*, CHmDC*, EHmObjSide, int, HmPOINT*, bool, bool, int) override
    {
        ++m_nAsked;
        return true;
    }
};

} // namespace

TEST(LibrarySymbols, ExactlyTheListedIdsHaveASymbol)
{
    const std::vector<int> ids = ListedIds();
    EXPECT_EQ(ids.size(), 276u);
    EXPECT_EQ(ids.front(), 20);
    EXPECT_EQ(ids.back(), 820);
    const std::set<int> some(ids.begin(), ids.end());
    // Most of these are gaps inside the listed range of 20 to 820; 821 and 1101 lie above it.
    for (int absent : {36, 38, 62, 76, 78, 113, 172, 221, 276, 287, 313, 802, 817, 821, 1101})
        EXPECT_EQ(some.count(absent), 0u) << absent;
}

TEST(LibrarySymbols, IdsWithoutASymbolAnswerFalseAndDrawNothing)
{
    CHmRecordingDC dc;
    for (int id = -5; id <= 1200; ++id)
    {
        if (HM_LibHasPlanSymbol(id))
            continue;
        CHmPart part = MakeSymbolPart(id);
        const SDrawResult r = Draw(dc, part);
        EXPECT_FALSE(r.drawn) << id;
        // The message is evaluated only when the check fails, so front() is never reached on an
        // empty list.
        EXPECT_TRUE(dc.m_vecCalls.empty()) << id << ": " << dc.Strings().front();
        EXPECT_EQ(r.pens, 0u);
        EXPECT_EQ(r.brushes, 0u);
    }
}

TEST(LibrarySymbols, EveryListedIdDrawsOnATurnedQuadAndRestoresPenAndBrush)
{
    for (int flags : {0, static_cast<int>(CHmPart::HM_DRAW_BLACK_WHITE)})
        for (int id : ListedIds())
        {
            CHmRecordingDC dc;
            CHmPart part = MakeSymbolPart(id);
            // This id answers false without a picture, so it needs one to count as drawn like the
            // others.
            if (id == 171)
            {
                part.m_pPicture = CHmPicBuf::CreateNew();
                part.m_pPicture->LocalAlloc(CHmPicBuf::FormatRGB24, 4, 4);
            }
            const SDrawResult r = Draw(dc, part, flags);
            EXPECT_TRUE(r.drawn) << id;
            EXPECT_FALSE(dc.m_vecCalls.empty()) << id;
            EXPECT_EQ(r.pens, 0u) << id;
            EXPECT_EQ(r.brushes, 0u) << id;
        }
}

TEST(LibrarySymbols, ObjectsWithoutWidthOrDepthDrawWithoutFailing)
{
    for (int id : ListedIds())
        for (const auto& size : {std::pair<double, double>{0, 0}, {0, 50}, {50, 0}, {1e-9, 1e6}, {1e6, 1e-9}})
        {
            CHmRecordingDC dc;
            CHmPart part = MakeSymbolPart(id, size.first, size.second);
            // With the size this also removes the last width a recipe could divide by or step
            // along. Whether a symbol was drawn is not checked, since id 171 has no picture here
            // and answers false.
            part.m_dActiveWidth = 0;
            const SDrawResult r = Draw(dc, part);
            EXPECT_EQ(r.pens, 0u) << id;
            EXPECT_EQ(r.brushes, 0u) << id;
        }
}

TEST(LibrarySymbols, PictureObjectWithoutPictureLeavesThePlainShapeToTheCaller)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(171);
    EXPECT_FALSE(Draw(dc, part).drawn);
    EXPECT_TRUE(dc.m_vecCalls.empty());

    // Id 267 differs from 171: without a picture it still draws its frame, a single polygon, and
    // answers true.
    CHmPart framed = MakeSymbolPart(267);
    EXPECT_TRUE(Draw(dc, framed).drawn);
    EXPECT_EQ(dc.Names(), std::vector<std::string>{"Polygon"});
}

TEST(LibrarySymbols, FrontColourIsLeftOutOnlyForGreyBlackAndWhiteOutput)
{
    const unsigned front = 0x3366CC;
    // Counts how often the front colour is selected as a brush. The expected value goes through
    // the context's own C2G, so it is compared in the form in which the context records it.
    auto frontBrushes = [&](int flags, int mode) {
        CHmRecordingDC dc;
        dc.m_nColorMode = mode;
        CHmPart part = MakeSymbolPart(21);
        Draw(dc, part, flags);
        int n = 0;
        for (const SHmDCCall& c : dc.m_vecCalls)
            if (c.name == "SelectBrush_int" && static_cast<unsigned>(c.args[1]) == dc.C2G(front))
                ++n;
        return n;
    };
    // Both conditions must hold to drop the colour: the black and white flag and a grey context.
    // Either one alone still gives one front brush.
    EXPECT_EQ(frontBrushes(CHmPart::HM_DRAW_BLACK_WHITE, CHmDC::ColorModeGray), 0);
    EXPECT_EQ(frontBrushes(CHmPart::HM_DRAW_BLACK_WHITE, CHmDC::ColorModeNormal), 1);
    EXPECT_EQ(frontBrushes(0, CHmDC::ColorModeGray), 1);
}

TEST(LibrarySymbols, PayloadThatDrawsReplacesTheSymbol)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(65);
    auto* payload = new CHmDrawingPayload;
    part.m_pPayload = payload;
    EXPECT_TRUE(Draw(dc, part).drawn);
    EXPECT_EQ(payload->m_nAsked, 1);
    EXPECT_TRUE(dc.m_vecCalls.empty());
}

TEST(LibrarySymbols, StepRunsDrawTheirStepLines)
{
    struct Case
    {
        int id;
        int lines;
    };
    // The counts belong to the default part of 80 by 60.
    for (const Case c : {Case{65, 9}, Case{149, 9}, Case{160, 4}, Case{161, 4}})
    {
        CHmRecordingDC dc;
        CHmPart part = MakeSymbolPart(c.id);
        Draw(dc, part);
        EXPECT_EQ(dc.Count("Line"), c.lines) << c.id;
        EXPECT_EQ(dc.Count("Polygon"), 2) << c.id;
    }
}

TEST(LibrarySymbols, BoardFillsHalfOfItsSixtyFourCells)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(151);
    Draw(dc, part);
    // One polygon is the outline; the other 32 are every second cell of an 8 by 8 board.
    EXPECT_EQ(dc.Count("Polygon"), 1 + 32);
}

TEST(LibrarySymbols, SlatRunTooShortForSlatsDrawsOutlineMiddleLineAndStrip)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(277, 20, 100);
    Draw(dc, part);
    EXPECT_EQ(dc.Count("Line"), 1);
    EXPECT_EQ(dc.Count("Polygon"), 2);
}

TEST(LibrarySymbols, RoundedEndsFollowTheShorterSide)
{
    CHmRecordingDC dc;
    CHmPart square = MakeSymbolPart(44, 60, 60, 0);
    Draw(dc, square, 0, 1.0);
    // W = H takes the form rounded at the top and bottom: the path starts at
    // the left edge, r = 30 below the top.
    ASSERT_GE(dc.Find("MoveTo"), 0);
    const SHmDCCall& move = dc.m_vecCalls[static_cast<size_t>(dc.Find("MoveTo"))];
    // The part lies at (200, 150) and the offset is (10, 20), so its left edge is x = 210 and its
    // top y = 170. Half of the 60 wide side gives r = 30, hence y = 200.
    EXPECT_EQ(move.args[0], 10 + 200);
    EXPECT_EQ(move.args[1], 20 + 150 + 30);
}

// On an unturned opening at zoom 1: the last point of the first curve is the
// end of the active leaf.
double ActiveLeafEnd(int id, double activeWidth)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(id, 100, 20, 0);
    part.m_dActiveWidth = activeWidth;
    Draw(dc, part, 0, 1.0);
    const int i = dc.Find("PolyBezier");
    // The arguments are x, y pairs, so index 6 is the x of the fourth point, where the first curve
    // ends. Taking off 210, the offset of 10 plus the position of 200, leaves the distance from
    // the opening's left edge; -1 means no curve was drawn.
    return i < 0 ? -1 : dc.m_vecCalls[static_cast<size_t>(i)].args[6] - 210;
}

TEST(LibrarySymbols, UnequalDoubleLeavesClampTheActiveLeaf)
{
    // In an opening of 100 each leaf keeps at least 5, so 0 becomes 5 and 500 becomes 95. Id 312
    // is the mirror image: 30 is measured from the right and ends at 100 - 30 = 70.
    EXPECT_EQ(ActiveLeafEnd(311, 0), 5);
    EXPECT_EQ(ActiveLeafEnd(311, 500), 95);
    EXPECT_EQ(ActiveLeafEnd(311, 30), 30);
    EXPECT_EQ(ActiveLeafEnd(312, 0), 95);
    EXPECT_EQ(ActiveLeafEnd(312, 30), 70);
}

TEST(LibrarySymbols, FoldingLeafStandsSevenSixteenthsOfTheOpeningInFrontOfTheWall)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(197, 80, 20, 0);
    Draw(dc, part, 0, 1.0);
    const std::vector<std::string> lines = dc.Strings({"MoveTo", "LineTo"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "MoveTo(210,170)");
    // The leaf folds over the left half of the opening, from x = 210 to 250. Its tip is at a
    // quarter of the width, 210 + 20, and stands 80 * 7 / 16 = 35 in front of the edge at y = 170.
    EXPECT_EQ(lines[1], "LineTo(230,135)");
    EXPECT_EQ(lines[2], "LineTo(250,170)");
}

TEST(LibrarySymbols, SlidingPanelWithoutLineColourGetsAThinWallColouredPen)
{
    CHmRecordingDC dc;
    CHmPart part = MakeSymbolPart(195);
    part.m_clLineColor = HM_COLOR_NONE_MASK;
    const SDrawResult r = Draw(dc, part);
    EXPECT_TRUE(r.drawn);
    EXPECT_EQ(r.pens, 0u);
    // The panel is the last polygon; the pen selected last before it is the leaf pen.
    int pen = -1, panel = -1;
    for (size_t i = 0; i < dc.m_vecCalls.size(); ++i)
        if (dc.m_vecCalls[i].name == "Polygon")
            panel = static_cast<int>(i);
    // The search goes back from the panel rather than from the end of the record, because a later
    // pen selection follows the panel when the caller's pen is put back.
    for (int i = panel; i >= 0; --i)
        if (dc.m_vecCalls[static_cast<size_t>(i)].name == "SelectPen_int")
        {
            pen = i;
            break;
        }
    ASSERT_GE(pen, 0);
    EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(pen)].args[1], 0);        // width
    EXPECT_EQ(dc.m_vecCalls[static_cast<size_t>(pen)].args[2], 0x808080); // no floor: the default wall colour
    // rfind with position 0 matches at the start alone, so a result of 0 means that the last
    // recorded call is a SelectPen_int.
    EXPECT_EQ(dc.Strings().back().rfind("SelectPen_int", 0), 0u);         // popped last
}
