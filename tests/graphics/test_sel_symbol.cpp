// Handles are what the user grabs in the plan. These cases pin down the pixel
// sizes for the screens people use (96 and 144 dpi, mouse or finger), which
// cursor a handle asks for once its owner is turned, the reach of the hit
// test, and the exact shapes drawn, which must leave the context's pen and
// brush stacks as they found them.

#include "support/RecordingDC.h"
#include "support/TestHost.h"

#include "graphics/SelSymbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The sizes of a screen, computed for the test and put back to 96 dpi and a
// mouse afterwards so that other tests see the usual values.
class ScreenSizes
{
public:
    // The sizes are static values worked out by Init, so the screen's properties must be set
    // before it runs; setting them alone changes nothing.
    ScreenSizes(int dpi, bool touchOnly)
    {
        m_Host.SetLogicalDpi(dpi);
        m_Host.SetTouchOnlyDevice(touchOnly);
        CHmHitDist::Init();
    }
    // The body runs before the member m_Host is destroyed, so the host can still answer when Init
    // computes the usual sizes again. Without this the static values would outlive the test.
    ~ScreenSizes()
    {
        m_Host.SetLogicalDpi(96);
        m_Host.SetTouchOnlyDevice(false);
        CHmHitDist::Init();
    }

private:
    CHmTestHost m_Host;
};

CHmSelSymbol MakeSymbol(int x, int y, int code = 0, double angle = 0.0)
{
    // The constructor takes a pointer to the position; the local point lives only as long as this
    // call.
    const HmPOINT p{x, y};
    CHmSelSymbol s(&p);
    s.m_nCode = code;
    s.m_dAngle = angle;
    return s;
}

std::string Num(unsigned v)
{
    // Recorded calls show colours in decimal, so a hexadecimal constant has to be converted before
    // it is put into an expected string.
    return std::to_string(v);
}

} // namespace

TEST(HitDist, SizesFollowTheScreensDpiAndGrowForFingers)
{
    struct Case
    {
        int dpi;
        bool touch;
        int wallCtl, resizeMin, selSymbol, resizeSnap, wallSnap, size, dist, rotDist, touchCircle;
    };
    // At 144 dpi the sizes grow by 1.5 and are cut, not rounded: 15 becomes 22 and 3 becomes 4. A
    // finger enlarges only the first, third and fourth size. The last of these doubles after the
    // cut, 7 * 2 = 14, where doubling first would give 15.
    const Case cases[] = {
        {96, false, 6, 3, 4, 5, 15, 2, 4, 20, 8},
        {144, false, 9, 4, 6, 7, 22, 3, 6, 30, 12},
        {72, false, 6, 3, 4, 5, 15, 2, 4, 20, 8},   // never counted below 96
        {96, true, 8, 3, 10, 10, 15, 2, 4, 20, 8},
        {144, true, 12, 4, 15, 14, 22, 3, 6, 30, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.touch ? " dpi touch" : " dpi mouse"));
        // Must live to the end of the round, since its destructor puts the sizes back.
        ScreenSizes screen(c.dpi, c.touch);
        EXPECT_EQ(CHmHitDist::WallCtlPoint(), c.wallCtl);
        EXPECT_EQ(CHmHitDist::ResizeMin(), c.resizeMin);
        EXPECT_EQ(CHmHitDist::SelSymbol(), c.selSymbol);
        EXPECT_EQ(CHmHitDist::ResizeSnap(), c.resizeSnap);
        EXPECT_EQ(CHmHitDist::WallSnap(), c.wallSnap);
        EXPECT_EQ(CHmHitDist::g_nSymbolSize, c.size);
        EXPECT_EQ(CHmHitDist::g_nSymbolDist, c.dist);
        EXPECT_EQ(CHmHitDist::g_nSymbolRotDist, c.rotDist);
        EXPECT_EQ(CHmHitDist::g_nSymbolTouchCircleRadius, c.touchCircle);
    }
    // The last case left 15 here; 4 shows that the destructor restored the mouse size at 96 dpi.
    EXPECT_EQ(CHmHitDist::SelSymbol(), 4);
}

TEST(HitDist, AnAbsurdDpiStaysWithinTheIntRange)
{
    // 20 times this dpi is 4e10, too large for a 32-bit int, although the result after dividing by
    // 96, about 417 million, fits. A product that wraps round could come out negative.
    ScreenSizes screen(2000000000, false);
    EXPECT_GT(CHmHitDist::g_nSymbolRotDist, 0);
    EXPECT_GT(CHmHitDist::WallSnap(), 0);
}

TEST(SelSymbol, NewHandleHasTheDocumentedDefaults)
{
    const HmPOINT p{7, -3};
    CHmSelSymbol s(&p);
    EXPECT_EQ(s.m_Pos.x, 7);
    EXPECT_EQ(s.m_Pos.y, -3);
    EXPECT_EQ(s.m_nOwner, -1);
    EXPECT_EQ(s.m_nSubIndex, -1);
    EXPECT_EQ(s.m_nCode, 0);
    EXPECT_FALSE(s.m_bDisabled);
    EXPECT_EQ(s.m_nColor, 0xFFFFFFu);
    // The hit radius is taken from the screen's sizes when the handle is made.
    EXPECT_EQ(s.m_nHitRadius, CHmHitDist::SelSymbol());
    EXPECT_EQ(s.m_nShape, CHmSelSymbol::eShapeSquare);

    s.m_nCode = 5;
    // Assigning a point moves the handle, so a code set earlier survives.
    s = HmPOINT{1, 2};
    EXPECT_EQ(s.m_Pos.x, 1);
    EXPECT_EQ(s.m_nCode, 5);  // only the position is replaced
}

TEST(SelSymbol, CursorFollowsTheCodeAndTheOwnersTurn)
{
    struct Case
    {
        int code;
        double angle;
        int cursor;
    };
    // The codes 0 to 7 are steps of 45 degrees to which the owner's angle is added: code 2 at 0
    // and code 0 at 90 both give 6. Opposite directions share a cursor, and the sum goes to the
    // nearest step, so 22.9 still gives 5 and 23 gives 7. Code 8 keeps its cursor 4 when turned.
    const Case cases[] = {
        {0, 0, 5},   {0, 45, 7},  {0, 90, 6},   {0, 135, 8},  {0, 180, 5},  {0, -45, 8},
        {2, 0, 6},   {6, 0, 6},   {1, 0, 7},    {5, 0, 7},    {3, 0, 8},    {7, 0, 8},
        {4, 0, 5},   {2, 90, 5},  {0, 22.9, 5}, {0, 23, 7},   {31, 0, 7},   {33, 0, 8},   {8, 30, 4},
        {9, 0, 14},  {21, 0, 14}, {27, 10, 14}, {10, 45, 10}, {0, -800, 0}, // a negative index
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("code " + std::to_string(c.code) + " angle " + std::to_string(c.angle));
        EXPECT_EQ(static_cast<int>(MakeSymbol(0, 0, c.code, c.angle).GetCursorShape()), c.cursor);
    }
    // Code 8 would give 4 if enabled, so the 0 comes from the disabled state.
    CHmSelSymbol disabled = MakeSymbol(0, 0, 8);
    disabled.m_bDisabled = true;
    EXPECT_EQ(static_cast<int>(disabled.GetCursorShape()), 0);
}

TEST(SelSymbol, HitReachesHalfSizePlusHitRadiusAlsoWhenDisabled)
{
    CHmSelSymbol s = MakeSymbol(100, 50);
    // The symbol size is already the half width: 2 + 4 = 6.
    const double reach = CHmHitDist::g_nSymbolSize + CHmHitDist::SelSymbol(); // 6 at 96 dpi
    // The reach is a square with its edge included. This corner is about 8.5 from the centre,
    // beyond a circle of radius 6, and still hits.
    EXPECT_TRUE(s.PtInSymbol(100 + reach, 50 - reach));
    EXPECT_FALSE(s.PtInSymbol(100 + reach + 0.5, 50));
    EXPECT_FALSE(s.PtInSymbol(100, 50 - reach - 0.5));
    s.m_bDisabled = true;
    EXPECT_TRUE(s.PtInSymbol(100 - reach, 50));
    // The distance is squared, 3 * 3 + 4 * 4 = 25, and is measured from the centre without the
    // reach.
    EXPECT_DOUBLE_EQ(s.GetDistanceSq(103, 54), 25.0);
}

TEST(SelSymbol, ShapesAreDrawnAtTruncatedPixelsWithABlackOutline)
{
    struct Case
    {
        CHmSelSymbol::EShape shape;
        std::vector<std::string> calls;
    };
    // The position 10.7, 20.2 is cut to 10, 20. The square spans 10 - 2 = 8 to 10 + 2 + 1 = 13,
    // the right edge being exclusive.
    const Case cases[] = {
        {CHmSelSymbol::eShapeSquare, {"Rectangle(8,18,13,23)"}},
        {CHmSelSymbol::eShapeCircle, {"Ellipse(7,17,14,24)"}},
        {CHmSelSymbol::eShapeTriangle, {"Polygon(10,17,7,22,13,22)"}},
        {CHmSelSymbol::eShapeRotation, {"Line(-9,20,10,20)", "Ellipse(7,17,13,23)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.shape));
        CHmRecordingDC dc;
        // A pen and a brush of the caller's lie on the stacks first. Clear empties the list of
        // calls but leaves the stacks, so the end of the loop can check that both are still on
        // top.
        dc.SelectPen(1, 3, 0x123456);
        dc.SelectBrush(1, 0x654321);
        dc.Clear();
        CHmSelSymbol::DrawSymbolToHdc(&dc, 10.7, 20.2, 0x00FF00, c.shape);
        EXPECT_EQ(dc.Strings({"Rectangle", "Ellipse", "Polygon", "Line"}), c.calls);
        const std::vector<std::string> all = dc.Strings();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[0], "SelectPen_int(0,0,0,255)");
        EXPECT_EQ(all[1], "SelectBrush_int(0," + Num(0x00FF00) + ",0,255)");
        ASSERT_EQ(dc.PenStack().size(), 1u);
        ASSERT_EQ(dc.BrushStack().size(), 1u);
        EXPECT_EQ(dc.PenStack().back().color, 0x123456u);
        EXPECT_EQ(dc.BrushStack().back().color, 0x654321u);
    }
}

TEST(SelSymbol, DisabledHandleIsGreyAndGetsNoTouchCircle)
{
    CHmRecordingDC dc;
    CHmSelSymbol s = MakeSymbol(30, 40);
    s.m_nColor = 0x64FF64;
    // The offset 5, 6 moves the centre to 35, 46. The finger circle of radius 8 then begins at 27,
    // 38 and the square at 33, 44.
    s.DrawToHdc(&dc, 5, 6, true);
    // The finger circle comes first, under the handle.
    EXPECT_EQ(dc.Strings({"Ellipse", "Rectangle"}),
              (std::vector<std::string>{"Ellipse(27,38,43,54)", "Rectangle(33,44,38,49)"}));
    EXPECT_EQ(dc.Strings({"SelectPen_int"})[0], "SelectPen_int(0,1," + Num(0x3232FF) + ",255)");
    // The circle's brush, the white an emptied stack falls back on, the handle's.
    EXPECT_EQ(dc.Strings({"SelectBrush_int"})[2], "SelectBrush_int(0," + Num(0x64FF64) + ",0,255)");

    dc.Clear();
    s.m_bDisabled = true;
    // The touch flag is still true, so the missing circle is due to the disabled state alone.
    s.DrawToHdc(&dc, 0, 0, true);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    // With no circle before it, the handle's brush is now the first one selected, and it is grey
    // although m_nColor still holds the green.
    EXPECT_EQ(dc.Strings({"SelectBrush_int"})[0], "SelectBrush_int(0," + Num(0xC0C0C0) + ",0,255)");
    EXPECT_TRUE(dc.PenStack().empty());
    EXPECT_TRUE(dc.BrushStack().empty());
}
