// Mirroring a floor turns every opening into its mirror image. A turned
// opening must land exactly where the mirrored corners are, at any turn, not
// only at multiples of 90 degrees.

#include <gtest/gtest.h>

#include <cmath>

#include "walls/Walls.h"

namespace
{
CHmHoleInFloor Rectangle(CHmDPoint at, double width, double length, double turn)
{
    CHmHoleInFloor hole;
    hole.m_nType = CHmHoleInFloor::TYPE_RECTANGLE;
    hole.m_Pos = at;
    hole.m_dWidth = width;
    hole.m_dHeight = length;
    hole.m_dAngle = turn;
    return hole;
}
} // namespace

TEST(HoleMirror, TurnedOpeningsAreMirroredExactly)
{
    for (double turn : {0.0, 30.0, 90.0, 150.0, 225.0, 300.0})
        for (bool topBottom : {false, true})
        {
            CHmHoleInFloor hole = Rectangle(CHmDPoint(120, 40), 80, 30, turn);
            CHmDPoint before[4], after[4];
            hole.GetRect(before, 1.0);
            hole.Mirror(topBottom);
            hole.GetRect(after, 1.0);
            for (const CHmDPoint& b : before)
            {
                const CHmDPoint m = topBottom ? CHmDPoint(b.x, -b.y) : CHmDPoint(-b.x, b.y);
                double best = 1e9;
                for (const CHmDPoint& a : after)
                    best = std::min(best, std::hypot(a.x - m.x, a.y - m.y));
                EXPECT_LT(best, 1e-6) << "turn " << turn << (topBottom ? " top-bottom" : " left-right");
            }
            if (turn == 90.0 || turn == 0.0)
            {
                EXPECT_EQ(hole.m_dAngle, turn);
            }
        }
}

TEST(HoleMirror, AMirroredUnturnedOpeningIsSavedWithoutANegativeZero)
{
    for (bool topBottom : {false, true})
    {
        CHmHoleInFloor hole = Rectangle(CHmDPoint(110, 20), 100, 50, 0);
        hole.Mirror(topBottom);
        const std::string text = hole.SaveToString().str();
        EXPECT_EQ(text.find("|-0|"), std::string::npos) << text;
        EXPECT_NE(text.find("|0|"), std::string::npos) << text;
    }
}
