/*
 * Fits chains of cubic Bezier segments to point strokes and checks their size, joints and distance
 * from the input. FitCubic appends to a vector that the caller has seeded with the start point,
 * and each segment adds two handles and an end point, so n segments give 1 + 3n points with joints
 * at multiples of 3. The size checks and joint loops rest on that layout. Fit derives end tangents
 * from the stroke, while tests with special strokes call FitCubic with tangents of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/CurveFit.h"

namespace
{
// Bernstein form of a cubic; q must point to four controls. At t = 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8.
CHmDPoint Cubic(const CHmDPoint* q, double t)
{
    const double s = 1.0 - t;
    return q[0] * (s * s * s) + q[1] * (3 * s * s * t) + q[2] * (3 * s * t * t) + q[3] * (t * t * t);
}

CHmDPoint UnitVector(const CHmDPoint& from, const CHmDPoint& to)
{
    CHmDPoint v = to - from;
    v.Normalize();
    return v;
}

// The annotation tool's call: start point first, tangents from the ends.
std::vector<CHmDPoint> Fit(const std::vector<CHmDPoint>& d, double dError)
{
    // The stroke needs at least two points, since both tangents use a neighbour of an end. The end
    // tangent points back into the stroke, from the last point to the one before.
    std::vector<CHmDPoint> out{d.front()};
    FitCurves::FitCubic(d, 0, static_cast<int>(d.size()) - 1, UnitVector(d[0], d[1]),
                        UnitVector(d.back(), d[d.size() - 2]), dError, out);
    return out;
}

// Largest distance of the stroke's points from the fitted chain.
double MaxDeviation(const std::vector<CHmDPoint>& d, const std::vector<CHmDPoint>& out)
{
    double dWorst = 0;
    for (const CHmDPoint& p : d) {
        double dBest = 1e300;
        // Neighbouring segments share a joint, hence the step of 3, and s + 3 must still be a
        // valid index. With 401 samples per segment the result can slightly exceed the true
        // distance, but never fall below it beyond rounding.
        for (size_t s = 0; s + 3 < out.size(); s += 3)
            for (int k = 0; k <= 400; ++k)
                dBest = std::min(dBest, Cubic(&out[s], k / 400.0).Distance(p));
        dWorst = std::max(dWorst, dBest);
    }
    return dWorst;
}
} // namespace

TEST(CurveFit, TwoPointsGiveThirdOfTheChordHandles)
{
    // With two points the bound has no influence. The chord is 9 long, so the handles lie 3 along
    // the given tangents: (0, 0) + 3 * (0, 1) and (9, 0) + 3 * (0, -1).
    for (double dError : {0.0, 1.0, 1e9}) {
        const std::vector<CHmDPoint> d{{0, 0}, {9, 0}};
        std::vector<CHmDPoint> out{d[0]};
        FitCurves::FitCubic(d, 0, 1, CHmDPoint(0, 1), CHmDPoint(0, -1), dError, out);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[1], CHmDPoint(0, 3));
        EXPECT_EQ(out[2], CHmDPoint(9, -3));
        EXPECT_EQ(out[3], CHmDPoint(9, 0));
    }
}

TEST(CurveFit, StraightStrokeIsOneSegmentOnTheLine)
{
    std::vector<CHmDPoint> d;
    // The points lie on x = 3y, so x - 3y must vanish for the handles as well as the ends.
    for (int i = 0; i <= 20; ++i)
        d.emplace_back(i * 1.5, i * 0.5);
    const std::vector<CHmDPoint> out = Fit(d, 0.25);
    ASSERT_EQ(out.size(), 4u);
    for (const CHmDPoint& p : out)
        EXPECT_NEAR(p.x - 3 * p.y, 0.0, 1e-9);
    EXPECT_EQ(out.back(), d.back());
}

TEST(CurveFit, FollowsACurvedStrokeWithinTheBound)
{
    // A quarter circle of radius 100: one cubic fits it closely.
    std::vector<CHmDPoint> d;
    for (int i = 0; i <= 60; ++i) {
        const double a = std::numbers::pi / 2 * i / 60;
        d.emplace_back(100 * std::cos(a), 100 * std::sin(a));
    }
    const double dBound = 1.0; // squared distance
    const std::vector<CHmDPoint> out = Fit(d, dBound);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ((out.size() - 1) % 3, 0u);
    EXPECT_EQ(out.front(), d.front());
    EXPECT_EQ(out.back(), d.back());
    EXPECT_LT(MaxDeviation(d, out), std::sqrt(dBound));

    // A wavy stroke needs several segments, joined smoothly.
    std::vector<CHmDPoint> wave;
    for (int i = 0; i <= 200; ++i)
        wave.emplace_back(i, 20 * std::sin(i / 15.0));
    const std::vector<CHmDPoint> fitted = Fit(wave, 0.5);
    EXPECT_GT(fitted.size(), 4u);
    EXPECT_LT(MaxDeviation(wave, fitted), 1.5); // the bound holds at the parameters, near it elsewhere
    // Visits inner joints only: s + 1 < size leaves out the final point, which has no outgoing
    // handle. The cross product of the two unit vectors is the sine of the angle between them.
    for (size_t s = 3; s + 1 < fitted.size(); s += 3) {
        const CHmDPoint in = UnitVector(fitted[s - 1], fitted[s]);
        const CHmDPoint outDir = UnitVector(fitted[s], fitted[s + 1]);
        EXPECT_NEAR(in.x * outDir.y - in.y * outDir.x, 0.0, 1e-9) << "kink at " << s;
    }
}

TEST(CurveFit, SharpCornerSplitsAtTheCorner)
{
    std::vector<CHmDPoint> d;
    for (int i = 0; i <= 10; ++i)
        d.emplace_back(i * 10, 0);
    // Starts at 1 because the first loop has already added the corner (100, 0).
    for (int i = 1; i <= 10; ++i)
        d.emplace_back(100, i * 10);
    const std::vector<CHmDPoint> out = Fit(d, 1.0);
    ASSERT_GE(out.size(), 7u);
    // The corner (100, 0) is a segment end.
    bool bCornerIsJoint = false;
    for (size_t s = 3; s < out.size(); s += 3)
        bCornerIsJoint = bCornerIsJoint || out[s] == CHmDPoint(100, 0);
    EXPECT_TRUE(bCornerIsJoint);
    EXPECT_LT(MaxDeviation(d, out), 1.0);
}

TEST(CurveFit, ZeroBoundSplitsDownToTwoPointSegments)
{
    std::vector<CHmDPoint> d;
    for (int i = 0; i <= 6; ++i)
        d.emplace_back(i * 10, (i % 2) * 3);
    const std::vector<CHmDPoint> out = Fit(d, 0.0);
    // Seven points give six two-point segments, so 1 + 3 * 6 = 19 points, and data point i is the
    // joint at 3 * i.
    ASSERT_EQ(out.size(), 1 + 3 * (d.size() - 1));
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(out[3 * i], d[i]);
}

TEST(CurveFit, DegenerateStrokesEndAndStayFinite)
{
    struct Case
    {
        const char* sWhat;
        std::vector<CHmDPoint> d;
        double dError;
    } cases[] = {
        {"all points equal", std::vector<CHmDPoint>(5, CHmDPoint(3, 3)), 1.0},
        {"all points equal, zero bound", std::vector<CHmDPoint>(5, CHmDPoint(3, 3)), 0.0},
        {"repeated points", {{0, 0}, {0, 0}, {5, 1}, {5, 1}, {10, 0}}, 0.01},
        {"back and forth", {{0, 0}, {10, 0}, {0, 0}, {10, 0}}, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        std::vector<CHmDPoint> out{c.d.front()};
        // Tangents are fixed here because in three of the cases the first two points coincide and
        // give no direction.
        FitCurves::FitCubic(c.d, 0, static_cast<int>(c.d.size()) - 1, CHmDPoint(1, 0), CHmDPoint(-1, 0), c.dError, out);
        ASSERT_GE(out.size(), 4u);
        EXPECT_EQ((out.size() - 1) % 3, 0u);
        EXPECT_EQ(out.back(), c.d.back());
        for (const CHmDPoint& p : out)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }

    // Bad index ranges append nothing.
    std::vector<CHmDPoint> out;
    // The first range holds one point, the second ends past the two-point stroke.
    FitCurves::FitCubic({{0, 0}, {1, 1}}, 1, 1, CHmDPoint(1, 0), CHmDPoint(-1, 0), 1.0, out);
    FitCurves::FitCubic({{0, 0}, {1, 1}}, 0, 5, CHmDPoint(1, 0), CHmDPoint(-1, 0), 1.0, out);
    EXPECT_TRUE(out.empty());
}

TEST(CurveFit, NewtonStepMovesParametersTowardsTheNearestPoint)
{
    // Straight cubic from (0,0) to (30,0) with evenly spaced controls: the
    // curve point at u is (30u, 0), so a data point at x = 12 belongs at 0.4.
    const FitCurves::BezierCurve bez = {CHmDPoint(0, 0), CHmDPoint(10, 0), CHmDPoint(20, 0), CHmDPoint(30, 0)};
    const std::vector<CHmDPoint> d{{0, 0}, {12, 1}, {30, 0}};
    // At u = 0.3 the curve point is (9, 0) and the derivative (30, 0). The Newton step is (-3 *
    // 30) / (30 * 30) = -0.1, so u becomes 0.4 in one step, as the curve is linear in u. Both ends
    // already match their data points and stay put.
    const std::vector<double> u = FitCurves::Reparameterize(d, 0, 2, {0.0, 0.3, 1.0}, bez);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_NEAR(u[1], 0.4, 1e-12);
    EXPECT_NEAR(u[0], 0.0, 1e-12);
    EXPECT_NEAR(u[2], 1.0, 1e-12);
}
