// Headings brought into one turn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Angles.h"

namespace {

TEST(Angles, HeadingsComeIntoOneTurn)
{
    const struct
    {
        double in, plain, keep;
    } cases[] = {
        {-30, 330, 330},
        {720, 0, 0},
        {359.5, 359.5, 359.5},
        {-1e-20, 0, 0},          // the sum rounds up to 360, which is 0 again
        {1e300, std::fmod(1e300, 360.0), std::fmod(1e300, 360.0)}, // a broken file's angle: no endless loop
        {-19182.0, 258, -19182.0}, // the differs markers stay only in the keeping form
        {-19181.0, 259, -19181.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(HM_NormalizeDegrees(c.in), c.plain) << c.in;
        EXPECT_DOUBLE_EQ(HM_NormalizeDegreesKeepMarker(c.in), c.keep) << c.in;
        const double n = HM_NormalizeDegrees(c.in);
        EXPECT_TRUE(n >= 0.0 && n < 360.0) << c.in;
    }
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(HM_NormalizeDegrees(inf)));
    EXPECT_EQ(HM_NormalizeDegreesKeepMarker(-inf), -inf);
    EXPECT_TRUE(std::isnan(HM_NormalizeDegreesKeepMarker(std::nan(""))));
}

} // namespace
