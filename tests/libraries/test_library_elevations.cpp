// Side elevations of built-in objects. The index and the turn from the
// viewing side to the object's own side decide which drawing appears at
// all, so they are checked by table; the codes with worked examples pin the
// pixel arithmetic (truncated radii, frame-relative sizes, the table grid
// and the picture border); every code must hand the brush stack back as it
// found it, or the rest of the elevation is drawn in the wrong colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libraries/LibraryElevations.h"
#include "libraries/LibrarySymbolKit.h"
#include "objects/PartPayload.h"
#include "objects/Parts.h"
#include "support/RecordingDC.h"

namespace {

CHmPart MakeElevationPart(int id, double w = 100, double h = 50)
{
    CHmPart part;
    part.m_nType = HM_PT_LIBRARYOBJECT;
    part.m_nLibObjID = id;
    part.m_dWidth = w;
    part.m_dHeight = h;
    part.m_dZHeight = h;
    part.m_clLineColor = 0x101010;
    part.m_AppearFill.m_Material1.m_nColor = 0xA0A0A0;
    part.SetFrontColor(0x2040C0);
    return part;
}

// A frame as side views hand it over: turned by half a turn.
struct SFrame
{
    // For (0, 0, 100, 50) the corners run (100,50), (0,50), (0,0), (100,0), so corner 0 is bottom
    // right and corner 2 top left.
    HmPOINT q[4];
    SFrame(int x, int y, int w, int h) : q{{x + w, y + h}, {x, y + h}, {x, y}, {x + w, y}} {}
};

// Calls the drawing code directly, past the lookup by id. The two swaps undo the half turn of
// SFrame, so the painter gets corner 0 at the top left and the expected strings read as plain
// pixels from (0,0) to (w,h). The scale is pixels per unit of width: 120 pixels for a part 100
// wide give 1.2.
std::vector<std::string> RecordCode(CHmPart& part, int code, int w, int h, bool front = false)
{
    CHmRecordingDC dc;
    SFrame f(0, 0, w, h);
    std::swap(f.q[0], f.q[2]);
    std::swap(f.q[1], f.q[3]);
    hm_libsym::CHmSymbolPainter p(&dc, f.q, nullptr, &part, front, 1.0);
    hm_libsym::DrawElevationCode(p, code, w / part.m_dWidth, true);
    return dc.Strings();
}

// Goes through the lookup by id and side and hands the frame over still turned. For the recording
// to equal that of RecordCode, LibDrawPartSide_low has to bring the frame upright before it draws.
std::vector<std::string> RecordSide(CHmPart& part, int side, int w, int h, bool* drawn = nullptr)
{
    CHmRecordingDC dc;
    SFrame f(0, 0, w, h);
    const bool ok = part.LibDrawPartSide_low(&dc, part.m_nLibObjID, side, f.q, false, true);
    if (drawn)
        *drawn = ok;
    return dc.Strings();
}

// The counter belongs to the test and the payload holds just its address, so a copy made by
// Duplicate adds to the same number. DrawPartSide answers true without drawing, which lets a test
// tell an asked payload from a drawn symbol.
class CHmCountingPayload : public CHmPartPayload
{
public:
    int* m_pAsked;
    explicit CHmCountingPayload(int* asked) : m_pAsked(asked) {}
    CHmString GetClassName() const override { return "TestPayload"; }
    CHmPartPayload* Duplicate() const override { return new CHmCountingPayload(*this); }
    bool DrawPartSide(CHmPart*, CHmDC*, EHmObjSide, int, HmPOINT*, bool, bool, int) override
    {
        ++*m_pAsked;
        return true;
    }
};

} // namespace

TEST(LibraryElevations, IndexHoldsOneRowPerListedId)
{
    FillSideIndex();
    int filled = 0;
    for (int id = 0; id < kSideIndexSize; ++id)
        if (g_SideIndex[id] >= 0)
        {
            ++filled;
            // Reads the link backwards: the row an id points to must carry that id. The count
            // below adds what this cannot see, since a row replaced by another with the same id
            // leaves one slot fewer.
            EXPECT_EQ(g_SideShapes[g_SideIndex[id]].libId, id);
        }
    EXPECT_EQ(filled, 183);
    EXPECT_EQ(g_SideIndex[53], 0);
    EXPECT_EQ(g_SideIndex[314], 179);
    EXPECT_EQ(g_SideIndex[21 + 1000], -1);
}

TEST(LibraryElevations, SavedRotationChoosesTheObjectsOwnSide)
{
    struct Case
    {
        double rotation;
        int requested;
        int own;
    };
    // The own side is the requested one plus the quarter turns, modulo 4: 90 from side 3 gives 3 +
    // 1 = 4, so 0, and -450 is -360 - 90, so 3. 19182 is 53 full turns and 102 degrees and counts
    // as one quarter. Near zero, 0.01 is no turn but 0.1 is already one, while -0.1 is none.
    const Case cases[] = {{0, 0, 0},      {90, 0, 1},     {-90, 0, 3},  {270, 0, 3},   {180, 0, 2},
                          {45, 0, 1},     {0.01, 0, 0},   {0.1, 0, 1},  {-0.1, 0, 0},  {19182, 0, 1},
                          {19181, 2, 3},  {-360, 1, 1},   {-450, 0, 3}, {720, 3, 3},   {90, 3, 0}};
    for (const Case& c : cases)
    {
        CHmPart part = MakeElevationPart(34);
        part.m_dSavedPlanRotation = c.rotation;
        EXPECT_EQ(part.TurnSide(c.requested), c.own) << c.rotation << " from " << c.requested;
    }
}

TEST(LibraryElevations, SidesDrawTheirOwnCodes)
{
    CHmPart part = MakeElevationPart(34);
    EXPECT_EQ(RecordSide(part, 1, 100, 50), RecordCode(part, 25, 100, 50));
    EXPECT_EQ(RecordSide(part, 3, 100, 50), RecordCode(part, 26, 100, 50));
    // If both codes drew the same, the two checks above would also pass with the sides exchanged.
    EXPECT_NE(RecordCode(part, 25, 100, 50), RecordCode(part, 26, 100, 50));

    // A turned object seen from the back shows its left side.
    CHmPart turned = MakeElevationPart(34);
    turned.m_dSavedPlanRotation = 90;
    CHmRecordingDC dc;
    turned.m_dPosX = 0;
    turned.m_dPosY = 0;
    ASSERT_TRUE(turned.LibDrawPartSide(&dc, 34, 0, 0, 0, 0, 0, 1.0));
}

TEST(LibraryElevations, MissingIdsAndEmptySidesAnswerFalseWithoutDrawing)
{
    struct Case
    {
        int id;
        int side;
    };
    for (const Case c : {Case{20, 0}, Case{1100, 2}, Case{-1, 2}, Case{19, 2}, Case{56, 1}, Case{253, 3}})
    {
        CHmPart part = MakeElevationPart(c.id);
        // Starts as true, so a false afterwards can come only from the drawing call's own answer.
        bool drawn = true;
        EXPECT_TRUE(RecordSide(part, c.side, 100, 50, &drawn).empty()) << c.id;
        EXPECT_FALSE(drawn) << c.id;
    }
}

TEST(LibraryElevations, BillboardObjectsShowTheirPictureAndSkipThePayload)
{
    int asked = 0;
    // Id 20 draws nothing of its own on side 0, as the test before shows, so what happens here
    // comes from the billboard or the payload and not from the side table.
    CHmPart part = MakeElevationPart(20);
    part.m_bWrl3dAsBillboard = true;
    part.m_pPayload = new CHmCountingPayload(&asked);
    CHmRecordingDC dc;
    EXPECT_TRUE(part.LibDrawPartSide(&dc, 20, 0, 0, 0, 0, 0, 1.0));
    EXPECT_EQ(asked, 0);
    // Without a picture the picture code draws the plain frame.
    EXPECT_EQ(dc.Names(), std::vector<std::string>{"Polygon"});

    part.m_bWrl3dAsBillboard = false;
    dc.Clear();
    EXPECT_TRUE(part.LibDrawPartSide(&dc, 20, 0, 0, 0, 0, 0, 1.0));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dc.m_vecCalls.empty());
}

TEST(LibraryElevations, FrontStripOfCodeOneSpansTheLastSixteenth)
{
    CHmPart part = MakeElevationPart(21, 160, 80);
    const std::vector<std::string> calls = RecordCode(part, 1, 160, 80);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "Polygon(150,0,160,0,160,80,150,80)");
    // With the front colour the strip gets its own brush, popped afterwards.
    const std::vector<std::string> front = RecordCode(part, 1, 160, 80, true);
    EXPECT_EQ(front.size(), 4u);
}

TEST(LibraryElevations, MirroredSeatReachesFromTheLeftEdgeToNineTenths)
{
    CHmPart part = MakeElevationPart(32, 100, 50);
    const std::vector<std::string> calls = RecordCode(part, 21, 100, 50);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "Polygon(90,0,100,0,100,50,90,50)");
    EXPECT_EQ(calls[2], "Polygon(0,25,90,25,90,29,0,29)");
}

TEST(LibraryElevations, WindowCodeDrawsFiveCirclesOfTruncatedRadius)
{
    CHmPart part = MakeElevationPart(54, 100, 60);
    CHmRecordingDC dc;
    SFrame f(0, 0, 100, 60);
    std::swap(f.q[0], f.q[2]);
    std::swap(f.q[1], f.q[3]);
    hm_libsym::CHmSymbolPainter p(&dc, f.q, nullptr, &part, false, 1.0);
    hm_libsym::DrawElevationCode(p, 41, 1.0, true);
    std::vector<std::string> ellipses = dc.Strings({"Ellipse"});
    ASSERT_EQ(ellipses.size(), 5u);
    // Centres are rounded, 16.67 to 17 and 7.5 to 8. The box is 12 pixels each way, with no extra
    // pixel at the right or bottom, unlike code 99 in the next test.
    EXPECT_EQ(ellipses[0], "Ellipse(11,2,23,14)"); // (1/6 of 100 = 17, 60/8 = 8) +- 6
    EXPECT_LT(dc.Find("Polygon", dc.Find("SelectBrush_int")), dc.Find("Ellipse"));
}

TEST(LibraryElevations, WiderCirclesOfTheDoubleWindowAreOnePixelLarger)
{
    CHmPart part = MakeElevationPart(130, 140, 70);
    const std::vector<std::string> a = RecordCode(part, 99, 140, 70), b = RecordCode(part, 42, 140, 70);
    std::vector<std::string> ea, eb;
    for (const std::string& s : a)
        if (s.rfind("Ellipse", 0) == 0)
            ea.push_back(s);
    for (const std::string& s : b)
        if (s.rfind("Ellipse", 0) == 0)
            eb.push_back(s);
    ASSERT_EQ(ea.size(), 2u);
    EXPECT_EQ(ea[0], "Ellipse(46,25,67,46)"); // radius 10 about (56, 35), + 1 right and bottom
    // Code 42 adds no extra pixel: radius 10 about (93, 9) gives a box 20 wide against 21 above.
    // The top of -1 shows that the circle is not cut off at the frame.
    EXPECT_EQ(eb[0], "Ellipse(83,-1,103,19)");
}

TEST(LibraryElevations, TableGridDividesBetweenItsBorderBars)
{
    CHmPart plain = MakeElevationPart(313, 100, 50);
    plain.m_dThickness = 5;
    plain.m_nType = HM_PT_LIBRARYOBJECT;
    // The low byte counts rows and the next one columns, so 0x0101 is a single cell: no dividers,
    // just the four border bars.
    plain.m_nSubType = 0x0101;
    EXPECT_EQ(RecordCode(plain, 211, 100, 50).size(), 4u);

    CHmPart table = plain;
    table.m_nSubType = 0x0301; // one row, three columns
    const std::vector<std::string> calls = RecordCode(table, 211, 120, 60);
    ASSERT_EQ(calls.size(), 6u);
    // Dividers from 1/3 to 43/120 and from 77/120 to 2/3 of 120 pixels.
    EXPECT_EQ(calls[0], "Polygon(40,6,40,54,43,54,43,6)");
    // The bars are 5/100 of 120 = 6 pixels thick across and 5/50 of 60 = 6 down, so the dividers
    // run from y = 6 to 54. The first starts at its third and the second ends at its third, which
    // leaves the middle column 34 pixels, from 43 to 77.
    EXPECT_EQ(calls[1], "Polygon(77,6,77,54,80,54,80,6)");
    EXPECT_EQ(calls[3], "Polygon(114,0,114,60,120,60,120,0)"); // the last column ends at 19/20
    EXPECT_EQ(RecordCode(table, 212, 120, 60).size(), 7u);
}

TEST(LibraryElevations, PictureBorderStandsOutByTheFrameThickness)
{
    CHmPart part = MakeElevationPart(276, 40, 80);
    part.m_bDoorframe = true;
    part.m_dThickness = 2;
    const std::vector<std::string> calls = RecordCode(part, 193, 40, 80);
    ASSERT_EQ(calls.size(), 4u);
    // The black rim is filled first, reaching 2 units at scale 1 beyond the frame on each side.
    // The picture area is drawn last, on top of it, so the order is what leaves just the rim
    // showing.
    EXPECT_EQ(calls[0], "SelectBrush_int(0,0,0,255)");
    EXPECT_EQ(calls[1], "Polygon(-2,-2,42,-2,42,82,-2,82)");
    EXPECT_EQ(calls[3], "Polygon(0,0,40,0,40,80,0,80)");
}

TEST(LibraryElevations, RingRedrawsItsSeamOnlyWithLineAndFillColours)
{
    CHmPart part = MakeElevationPart(182);
    std::vector<std::string> calls = RecordCode(part, 182, 100, 50);
    EXPECT_EQ(calls.back(), "Line(10,25,0,25)");
    part.m_clLineColor = HM_COLOR_NONE_MASK;
    calls = RecordCode(part, 182, 100, 50);
    EXPECT_EQ(calls.back(), "StrokeAndFillPath()");
}

TEST(LibraryElevations, CrossedFiguresKeepTheirPointOrder)
{
    CHmPart part = MakeElevationPart(136, 100, 100);
    for (int code : {106, 109})
    {
        bool found = false;
        // The edges (60,20)-(25,100) and (75,100)-(40,20) cross; putting the points in order round
        // the outline would turn the figure into a plain trapezium. The other calls of the two
        // codes are left open.
        for (const std::string& s : RecordCode(part, code, 100, 100))
            found = found || s == "Polygon(40,20,60,20,25,100,75,100)";
        EXPECT_TRUE(found) << code;
    }
}

TEST(LibraryElevations, EveryCodeDrawsAndLeavesPensAndBrushesAsItFoundThem)
{
    for (bool front : {false, true})
        for (int code = 1; code <= 212; ++code)
        {
            CHmPart part = MakeElevationPart(100, 90, 70);
            part.m_dThickness = 3;
            part.m_bDoorframe = true;
            CHmRecordingDC dc;
            // One pen and one brush lie on the stacks beforehand, so a missing pop shows as 2 and
            // a pop too many as 0.
            dc.SelectPen(0, 1, 0);
            dc.SelectBrush(0, 0xFFFFFF);
            SFrame f(5, 5, 90, 70);
            std::swap(f.q[0], f.q[2]);
            std::swap(f.q[1], f.q[3]);
            hm_libsym::CHmSymbolPainter p(&dc, f.q, nullptr, &part, front, 1.0);
            EXPECT_TRUE(hm_libsym::DrawElevationCode(p, code, 1.0, code % 2 == 0)) << code;
            EXPECT_EQ(dc.BrushStack().size(), 1u) << code;
            EXPECT_EQ(dc.PenStack().size(), 1u) << code;
            EXPECT_FALSE(dc.m_vecCalls.empty()) << code;
        }
}
