/*
 * Pins the easing curves and the lerpers to exact numbers. An Interpolator wraps a function that
 * maps progress from 0 to 1 onto an eased progress, and a lerper then blends two values by such a
 * factor. The curves are checked at their ends, at the middle and at points that tell similar
 * shapes apart. The last test fixes how each lerper treats factors outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/animation/Interpolator.h"
#include "common/animation/LinearLerper.h"
#include "common/animation/QuaternionLerper.h"

namespace {

using Ambergrid::Modules::Interpolator;

TEST(Interpolator, CurvesAtTheirKeyPoints) {
    struct Case {
        const char* name;
        Interpolator curve;
        float at0, atHalf, at1;
    };
    // The exponent of Accelerate is twice its factor: 0.5 squared is 0.25 for factor 1, and 0.5
    // cubed is 0.125 for 1.5. Decelerate mirrors this: 1 - 0.5 * 0.5 = 0.75.
    const Case cases[] = {
        {"Linear", Interpolator::Linear(), 0.0f, 0.5f, 1.0f},
        {"Accelerate(1)", Interpolator::Accelerate(1.0f), 0.0f, 0.25f, 1.0f},
        {"Accelerate(1.5)", Interpolator::Accelerate(1.5f), 0.0f, 0.125f, 1.0f},
        {"Decelerate(1)", Interpolator::Decelerate(1.0f), 0.0f, 0.75f, 1.0f},
        {"SmoothCos", Interpolator::SmoothCos(), 0.0f, 0.5f, 1.0f},
        {"Smooth", Interpolator::Smooth(), 0.0f, 0.5f, 1.0f},
        {"Bounce", Interpolator::Bounce(), 0.0f, 0.70155f, 1.0f},
        {"Hesitate", Interpolator::Hesitate(), 0.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Interpolate(0.0f), c.at0, 1e-5f) << c.name;
        EXPECT_NEAR(c.curve.Interpolate(0.5f), c.atHalf, 1e-4f) << c.name;
        EXPECT_NEAR(c.curve.Interpolate(1.0f), c.at1, 2e-3f) << c.name;
    }
}

TEST(Interpolator, ShapesBetweenTheKeyPoints) {
    // Smooth matches 3t² - 2t³: 0.1875 - 0.03125 = 0.15625. The middle value of 0.5 alone could
    // not tell it from Linear, SmoothCos or Hesitate.
    EXPECT_NEAR(Interpolator::Smooth().Interpolate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(Interpolator::Hesitate().Interpolate(0.25f), 0.4375f, 1e-6f);
    EXPECT_NEAR(Interpolator::SmoothCos().Interpolate(0.25f), 0.1464466f, 1e-6f);
    // Factor 0.5 makes the exponent 1, so the curve becomes a straight line.
    EXPECT_NEAR(Interpolator::Decelerate(0.5f).Interpolate(0.25f), 0.25f, 1e-6f);
}

TEST(Interpolator, BounceMeetsItselfAtEachBoundaryAndBouncesThreeTimes) {
    const Interpolator bounce = Interpolator::Bounce();
    // Close to 1 on both sides of every boundary.
    for (float boundary : {0.31489f, 0.6599f, 0.85908f}) {
        EXPECT_NEAR(bounce.Interpolate(boundary), 1.0f, 2e-3f) << boundary;
        // nextafter gives the closest float below the boundary, so the pieces on both sides of the
        // joint are evaluated.
        EXPECT_NEAR(bounce.Interpolate(std::nextafter(boundary, 0.0f)), 1.0f, 2e-3f) << boundary;
    }
    // The three low points shrink: 0.7, 0.9, 0.95.
    EXPECT_NEAR(bounce.Interpolate(0.54719f / 1.1226f), 0.7f, 1e-6f);
    EXPECT_NEAR(bounce.Interpolate(0.8526f / 1.1226f), 0.9f, 1e-6f);
    EXPECT_NEAR(bounce.Interpolate(1.0435f / 1.1226f), 0.95f, 1e-6f);
    // The first low point again as a plain number: 0.54719 / 1.1226 is about 0.48743. The curve is
    // flat there, so the rounded input still fits the tolerance.
    EXPECT_NEAR(bounce.Interpolate(0.4874f), 0.7f, 1e-5f);
}

TEST(Interpolator, ParameterlessCurvesShareOneFunction) {
    // func compares by identity and not by shape. Curves without parameters share one function,
    // while each Accelerate call makes its own, even for equal factors.
    EXPECT_EQ(Interpolator::Smooth().func, Interpolator::Smooth().func);
    EXPECT_EQ(Interpolator().func, Interpolator::Linear().func);
    EXPECT_NE(Interpolator::Accelerate(1.0f).func, Interpolator::Accelerate(1.0f).func);
}

TEST(Interpolator, FromCurveEvaluatesTheCurve) {
    // FromCurve accepts a type that merely has a fitting Evaluate. The jump at 0.5 shows that the
    // input reaches it unchanged.
    struct Steps {
        float Evaluate(float t) const { return t < 0.5f ? 0.0f : 1.0f; }
    };
    const Interpolator curve = Interpolator::FromCurve(Steps{});
    EXPECT_EQ(curve.Interpolate(0.49f), 0.0f);
    EXPECT_EQ(curve.Interpolate(0.5f), 1.0f);
}

TEST(Lerpers, LinearOnesExtrapolateTheQuaternionOneClamps) {
    // 2 + (4 - 2) * 1.5 = 5, beyond the end value.
    EXPECT_FLOAT_EQ(Ambergrid::Modules::FloatLerper().Lerp(2.0f, 4.0f, 1.5f), 5.0f);
    // The factor is a float even for doubles, so the expected value uses the widened 0.1f, which
    // differs from the double 0.1.
    EXPECT_DOUBLE_EQ(Ambergrid::Modules::DoubleLerper().Lerp(0.0, 1e10, 0.1f), 1e10 * double(0.1f));
    // Factor 2 pushes red to 2, outside the usual color range, and it is not cut off. Alpha is 1
    // at both ends and stays 1.
    const engine::Color c =
        Ambergrid::Modules::ColorLerper().Lerp({0, 0, 0, 1}, {1, 0.5f, 0, 1}, 2.0f);
    EXPECT_EQ(c, engine::Color(2.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Ambergrid::Modules::Vector3Lerper().Lerp({0, 0, 0}, {1, 2, 3}, -1.0f),
              engine::Vector3(-1, -2, -3));
    const engine::Quaternion to = engine::Euler(0.0f, 90.0f, 0.0f);
    // Unclamped, a factor of 1.5 would turn to 135 degrees; the result stays at the 90 of the end
    // rotation.
    const engine::Quaternion past =
        Ambergrid::Modules::QuaternionLerper().Lerp(engine::QuaternionIdentity(), to, 1.5f);
    EXPECT_NEAR(engine::Angle(past, to), 0.0f, 1e-2f);
}

}  // namespace
