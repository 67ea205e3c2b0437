/*
 * Checks the easing curves as plain functions and then through a running tween. Some tests walk
 * the whole enum by index to check rules shared by the curves: exact ends, agreement between the
 * two ways of evaluating, and symmetry. Others compare chosen points with values worked out by
 * hand. The last test steps a World to show that shape parameters given to a tween reach its
 * curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Prelude.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "support/World.h"

using engine::Ease;
using engine::Easing;
namespace Tween = engine::Tween;

namespace {

// Relies on the enum values running from 0 to kCount - 1 without gaps.
Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < Easing::kCount; ++i) {
        SCOPED_TRACE(Easing::Name(EaseAt(i)));
        // Compared exactly, so a finished tween lands on its target with no rounding left over.
        // Times outside 0 to 1 are held at the ends, even for curves that overshoot in between.
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(EaseAt(i), 1.5f), 1.0f);
    }
}

// Evaluate works the most used curves out in line; the table behind Lookup
// must give the same values to the bit.
TEST(Easing, EvaluateAndTheTableAgreeExactly) {
    for (int i = 0; i < Easing::kCount; ++i) {
        SCOPED_TRACE(Easing::Name(EaseAt(i)));
        const Easing::Function curve = Easing::Lookup(EaseAt(i));
        // Runs from 0.001 to 0.999. The ends are left to the test above.
        for (int step = 1; step < 1000; ++step) {
            const float t = static_cast<float>(step) / 1000.0f;
            // Stops at the first difference, which avoids up to 999 failures for one curve.
            ASSERT_EQ(Easing::Evaluate(EaseAt(i), t), curve(t, {})) << "t " << t;
        }
    }
}

TEST(Easing, KnownValuesOfThePennerCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked examples: InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875, and InExpo at 0.5 is 2^-5 =
    // 0.03125. InBack dips below 0 and OutBack rises above 1 by the same 0.0876975. InBounce at
    // 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Easing::Name(c.ease) << "(" << c.t << ")");
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f);
    }
}

TEST(Easing, InOutCurvesArePointSymmetricAboutTheMiddle) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const std::string name = Easing::Name(EaseAt(i));
        // Searching backwards from position 0 can match only at the start of the name, so this
        // keeps names that begin with "InOut".
        if (name.rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(name);
        // For InOutQuad at 0.1 the sum is 0.02 + 0.98 = 1.
        for (const float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(Easing::Evaluate(EaseAt(i), t) + Easing::Evaluate(EaseAt(i), 1.0f - t),
                        1.0f, 1e-5f);
        }
    }
}

TEST(Easing, ShapeParametersReachTheCurvesThroughATween) {
    testing_support::World world;
    Transform& back = world.Create("Back")->transform();
    Transform& elastic = world.Create("Elastic")->transform();
    Tween::MoveX(back, 1.0f, 1.0f).SetEase(Ease::InBack, 0.0f);  // no overshoot: a cubic
    Tween::MoveX(elastic, 1.0f, 1.0f).SetEase(Ease::OutElastic, 2.0f, 0.5f);
    // Half of the one-second tweens. With no overshoot InBack is t^3, so the first object stands
    // at 0.5^3 = 0.125.
    world.Step(30);
    EXPECT_NEAR(back.position().x, 0.125f, 1e-4f);
    engine::EaseParams params;
    params.amplitude = 2.0f;
    params.period = 0.5f;
    EXPECT_NEAR(elastic.position().x, Easing::Evaluate(Ease::OutElastic, 0.5f, params), 1e-4f);
    // Shows that the parameters change the curve at this point; otherwise the check above would
    // also pass if the tween ignored them.
    EXPECT_GT(std::abs(Easing::Evaluate(Ease::OutElastic, 0.5f, params) -
                       Easing::Evaluate(Ease::OutElastic, 0.5f)),
              0.01f);
}

}  // namespace
