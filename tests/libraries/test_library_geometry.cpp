// Every library symbol places its points with these routines; a wrong
// corner, rounding direction or mirror shows up in hundreds of symbols.

#include <gtest/gtest.h>

#include "libraries/LibraryPart.h"
#include "objects/Parts.h"

namespace {

// A quad rotated by 90 degrees: corner 0 top right on screen.
const HmPOINT kTurned[4] = {{100, 0}, {100, 80}, {40, 80}, {40, 0}};
const HmPOINT kWide[4] = {{0, 0}, {160, 0}, {160, 40}, {0, 40}};

// a/b runs along the edge from corner 0 to corner 1 and c/d along the edge from corner 0 to corner
// 3, whichever way the quad is turned on screen.
HmPOINT L(const HmPOINT* q, int a, int b, int c, int d)
{
    HmPOINT p{};
    CHmPart::GetPointInRectL(&p, q, a, b, c, d);
    return p;
}

void ExpectPoint(const HmPOINT& p, int x, int y)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

} // namespace

TEST(LibraryGeometry, WholeFractionsGiveTheCornersInOrder)
{
    ExpectPoint(L(kTurned, 0, 1, 0, 1), 100, 0);
    ExpectPoint(L(kTurned, 1, 1, 0, 1), 100, 80);
    ExpectPoint(L(kTurned, 1, 1, 1, 1), 40, 80);
    ExpectPoint(L(kTurned, 0, 1, 1, 1), 40, 0);
}

TEST(LibraryGeometry, WeightedFormReadsZeroDenominatorsAsOne)
{
    HmPOINT p{};
    // Here the fractions weigh the side of corner 0, the reverse of GetPointInRectL: 1 means at
    // corner 0 and 0 at the opposite corner, so 15/16 lies 1/16 across. 1/0 is read as 1/1.
    CHmPart::GetPointInRect(&p, kTurned, 1, 0, 1, 0);
    ExpectPoint(p, 100, 0);
    CHmPart::GetPointInRect(&p, kTurned, 0, 0, 0, 0);
    ExpectPoint(p, 40, 80);
    CHmPart::GetPointInRect(&p, kWide, 15, 16, 31, 32);
    ExpectPoint(p, 10, 1); // 1/16 across, 1/32 down (1.25 rounds to 1)
}

TEST(LibraryGeometry, ResultsRoundHalfAwayFromZero)
{
    const HmPOINT line[4] = {{-5, 0}, {0, 0}, {0, 5}, {-5, 5}};
    // Adding 0.5 and cutting off would turn -2.5 into -2, so a figure left of the origin would
    // round unlike its mirror image.
    ExpectPoint(L(line, 1, 2, 1, 2), -3, 3); // -2.5 and 2.5
    const HmPOINT small[4] = {{0, 0}, {-4, 0}, {-4, 1}, {0, 1}};
    ExpectPoint(L(small, 1, 10, 0, 1), 0, 0); // -0.4
}

TEST(LibraryGeometry, LargeNumeratorsNeitherOverflowNorWrapAround)
{
    // 30000 * 200000 is 6,000,000,000, past the signed 32-bit limit of 2,147,483,647.
    const HmPOINT big[4] = {{0, 0}, {200000, 0}, {200000, 100000}, {0, 100000}};
    // 3 / 4 across with numerators whose products with the corners leave 32 bits.
    ExpectPoint(L(big, 30000, 40000, 1, 2), 150000, 50000);
    // Far beyond any screen the point is held instead of wrapping to the other side.
    HmPOINT p{};
    // 1e7 * 200000 is 2e12, which is held at 1e9.
    CHmPart::GetPointInRectL(&p, big, 1e7, 0.0);
    EXPECT_EQ(p.x, 1000000000);
}

TEST(LibraryGeometry, FractionsBeyondOneReachOutsideTheQuad)
{
    ExpectPoint(L(kWide, 17, 16, 1, 2), 170, 20);
}

TEST(LibraryGeometry, MirroredFormsReflectAboutTheCentreLines)
{
    HmPOINT p{}, m{};
    CHmPart::GetPointInRectLM(&p, &m, kWide, 1, 4, 1, 2);
    ExpectPoint(p, 40, 20);
    ExpectPoint(m, 120, 20);
    CHmPart::GetPointInRectLMX(&p, &m, kWide, 1, 4, 1, 4);
    ExpectPoint(p, 40, 10);
    ExpectPoint(m, 40, 30);

    HmPOINT r[4], rm[4];
    // The mirrored corners keep their index, so rm runs from 120 back to 80 while r runs from 40
    // to 80; the two meet at the centre line.
    CHmPart::GetPointInRectLRcM(r, rm, kWide, 1, 2, 4, 0, 1, 1);
    ExpectPoint(r[0], 40, 0);
    ExpectPoint(rm[0], 120, 0);
    ExpectPoint(r[2], 80, 40);
    ExpectPoint(rm[2], 80, 40);
}

TEST(LibraryGeometry, SubRectangleCornersRunLeftTopLeftBottomRightBottomRightTop)
{
    HmPOINT r[4];
    // Spans 1/4 to 3/4 across, with both edges at 1/2 down: the rectangle has no height, so the
    // corners coincide in pairs and show which two are on the left.
    CHmPart::GetPointInRectLRc(r, kWide, 1, 3, 4, 1, 1, 2);
    for (int i = 0; i < 2; ++i)
        ExpectPoint(r[i], 40, 20);
    for (int i = 2; i < 4; ++i)
        ExpectPoint(r[i], 120, 20);

    CHmPart::GetPointInRectLRc(r, kWide, 0.25, 0.75, 0.0, 1.0);
    ExpectPoint(r[0], 40, 0);
    ExpectPoint(r[1], 40, 40);
    ExpectPoint(r[2], 120, 40);
    ExpectPoint(r[3], 120, 0);
}

TEST(LibraryGeometry, DoubleFormsAgreeWithTheIntegerForm)
{
    CHmDPoint dq[4];
    for (int i = 0; i < 4; ++i)
        dq[i].Set(kTurned[i].x, kTurned[i].y);
    CHmDPoint exact;
    CHmPart::GetPointInRectL(&exact, dq, 0.3, 0.7);
    EXPECT_DOUBLE_EQ(exact.x, 100 - 60 * 0.7);
    EXPECT_DOUBLE_EQ(exact.y, 80 * 0.3);
    HmPOINT p{}, q{};
    CHmPart::GetPointInRectL(&p, kTurned, 0.3, 0.7);
    CHmPart::GetPointInRectL(&q, kTurned, 3, 10, 7, 10);
    ExpectPoint(p, q.x, q.y);
    HmPOINT m{};
    // On this turned quad the first fraction runs down the screen, so the mirror changes y, 80 *
    // 0.25 = 20 against 60, and leaves x at 70.
    CHmPart::GetPointInRectLM(&p, &m, dq, 0.25, 0.5);
    ExpectPoint(p, 70, 20);
    ExpectPoint(m, 70, 60);
}

TEST(LibraryGeometry, OutlineShapeComesFromTheIdUnlessPlain)
{
    CHmPart part;
    part.m_nLibObjID = 152;
    EXPECT_EQ(part.LibGetShape(false), 4);
    // Passing true overrides the id; with false, an id that has no special outline, like 153
    // below, gives the same 0.
    EXPECT_EQ(part.LibGetShape(true), 0);
    part.m_nLibObjID = 153;
    EXPECT_EQ(part.LibGetShape(false), 0);
    for (int id : {26, 97, 294})
        EXPECT_EQ(HM_LibShapeForId(id), 1) << id;
    for (int id : {50, 120, 250})
        EXPECT_EQ(HM_LibShapeForId(id), 2) << id;
    for (int id : {25, 69, 101, 107})
        EXPECT_EQ(HM_LibShapeForId(id), 5) << id;
}
