/*
 * Checks the curve mathematics alone, without a world or components: Build() takes points, a type,
 * a sampling count and optionally a closed flag, and afterwards positions and tangents are asked
 * for by distance along the curve. Expected values come from shapes whose lengths can be worked
 * out by hand, or from properties such as even spacing. Straight segments are compared closely,
 * while bent curves get a looser tolerance because equal distances are only nearly equal in space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/path/SplineCurve.h"

using engine::PathType;
using engine::SplineCurve;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SplineCurve, LinearSegmentsAreMeasuredExactly) {
    const std::vector<Vector3> points = {{0, 0, 0}, {3, 4, 0}, {3, 4, 10}};
    SplineCurve curve;
    curve.Build(points, PathType::Linear, 50);
    // The first leg is a 3-4-5 triangle with length 5 and the second is 10 long. Distance 2.5 is
    // therefore the middle of the first leg, with the tangent (3/5, 4/5, 0).
    EXPECT_FLOAT_EQ(curve.length(), 15.0f);
    EXPECT_FLOAT_EQ(curve.ControlPointDistance(1), 5.0f);
    EXPECT_FLOAT_EQ(curve.ControlPointDistance(2), 15.0f);
    ExpectNear(curve.PositionAt(2.5f), {1.5f, 2.0f, 0.0f}, 1e-5f);
    ExpectNear(curve.Evaluate(2.5f).tangent, {0.6f, 0.8f, 0.0f}, 1e-5f);
    ExpectNear(curve.Evaluate(10.0f).tangent, {0.0f, 0.0f, 1.0f}, 1e-5f);
    // An open curve clamps: distances below zero give the first point and those beyond the length
    // give the last.
    EXPECT_EQ(curve.PositionAt(-3.0f), points[0]);
    EXPECT_EQ(curve.PositionAt(99.0f), points[2]);
}

TEST(SplineCurve, CatmullRomPassesThroughItsPointsAtAnEvenSpeed) {
    const std::vector<Vector3> points = {{0, 0, 0}, {5, 0, 5}, {0, 0, 10}, {2, 3, 14}};
    SplineCurve curve;
    curve.Build(points, PathType::CatmullRom, 20);
    for (int i = 0; i < curve.pointCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(curve.PositionAt(curve.ControlPointDistance(i)),
                   points[static_cast<std::size_t>(i)], 1e-4f);
    }
    float chords = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        chords += engine::Distance(points[i - 1], points[i]);
    EXPECT_GT(curve.length(), chords);  // it bends between the points

    // Equal steps of distance give (nearly) equal steps in space.
    const int steps = 40;
    // The straight gap between neighbouring samples is measured for 40 equal steps; the longest
    // may exceed the shortest by less than 2 percent, although the control points are unevenly
    // spaced.
    const float step = curve.length() / steps;
    float shortest = 1e9f;
    float longest = 0.0f;
    for (int i = 1; i <= steps; ++i) {
        const float d =
            engine::Distance(curve.PositionAt(step * (i - 1)), curve.PositionAt(step * i));
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    EXPECT_LT(longest / shortest, 1.02f);
}

TEST(SplineCurve, StraightCatmullRomStaysOnTheLineWithUnevenSpacing) {
    const std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 65}};
    SplineCurve curve;
    curve.Build(points, PathType::CatmullRom, 10);
    // The legs are 50 and 15 long. A length of 65 means the curve does not overshoot a point and
    // double back, which would add to it.
    EXPECT_NEAR(curve.length(), 65.0f, 1e-3f);
    EXPECT_NEAR(curve.ControlPointDistance(1), 50.0f, 1e-3f);
    for (const float d : {1.0f, 20.0f, 49.0f, 60.0f}) {
        const Vector3 p = curve.PositionAt(d);
        EXPECT_NEAR(p.z, d, 2e-3f);
        EXPECT_EQ(p.x, 0.0f);
        ExpectNear(curve.Evaluate(d).tangent, {0.0f, 0.0f, 1.0f}, 1e-5f);
    }
}

TEST(SplineCurve, ClosedCurvesWrapRoundToTheStart) {
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    SplineCurve curve;
    curve.Build(square, PathType::Linear, 1, true);
    // Closing adds a fourth leg of 10 from the last point to the first. Distance 35 is the middle
    // of that leg, and distances outside 0 to 40 wrap: 45 equals 5 and -5 equals 35.
    EXPECT_FLOAT_EQ(curve.length(), 40.0f);
    ExpectNear(curve.PositionAt(35.0f), {0.0f, 0.0f, 5.0f}, 1e-5f);
    ExpectNear(curve.PositionAt(45.0f), curve.PositionAt(5.0f), 1e-5f);
    ExpectNear(curve.PositionAt(-5.0f), curve.PositionAt(35.0f), 1e-5f);
}

TEST(SplineCurve, DegenerateCurvesGiveSafeAnswers) {
    SplineCurve curve;
    // A curve that was never built answers with the origin.
    EXPECT_EQ(curve.PositionAt(3.0f), Vector3(0.0f));
    const std::vector<Vector3> one = {{1, 2, 3}};
    curve.Build(one, PathType::CatmullRom);
    EXPECT_EQ(curve.length(), 0.0f);
    EXPECT_EQ(curve.PositionAt(5.0f), one[0]);
    // The first two points coincide, so that segment has no length and no direction of its own.
    // The tangent must still have length 1 there, and no division by zero may leak out as NaN.
    const std::vector<Vector3> repeated = {{1, 1, 1}, {1, 1, 1}, {1, 1, 4}};
    curve.Build(repeated, PathType::CatmullRom);
    EXPECT_NEAR(curve.length(), 3.0f, 1e-3f);
    for (const float d : {0.0f, 1.0f, 3.0f}) {
        const auto sample = curve.Evaluate(d);
        EXPECT_FALSE(std::isnan(sample.position.x) || std::isnan(sample.tangent.x));
        EXPECT_NEAR(engine::Magnitude(sample.tangent), 1.0f, 1e-5f);
    }
}

}  // namespace
