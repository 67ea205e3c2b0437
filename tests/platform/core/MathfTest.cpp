/*
 * Fixes the numeric behaviour of the scalar helpers in Mathf: wrapping, interpolation, damped
 * movement, rounding, comparison and powers of two. Tables pair inputs with results worked out by
 * hand, chosen around places where implementations tend to differ, such as negative input, ties,
 * equal bounds and values outside the int range. The damping tests instead simulate frames at 1/60
 * s, feeding each result and the updated velocity back in and checking direction, overshoot and
 * speed at each step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into the length for negative t as well: -1 with length 3 gives 2, not -1.
    // PingPong runs up and back over twice the length: t = 4 has turned at 3 and returned to 2,
    // and -1 mirrors to 1.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},   {1.0f, 3.0f, 1.0f, 1.0f},    {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},   {5.5f, 3.0f, 2.5f, 0.5f},    {6.0f, 3.0f, 0.0f, 0.0f},
        {7.0f, 3.0f, 1.0f, 1.0f},   {-1.0f, 3.0f, 2.0f, 1.0f},   {-2.5f, 3.0f, 0.5f, 2.5f},
        {-4.0f, 3.0f, 2.0f, 2.0f},  {-7.0f, 3.0f, 2.0f, 1.0f},   {370.0f, 360.0f, 10.0f, 350.0f},
        {-90.0f, 360.0f, 270.0f, 90.0f}, {0.25f, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " length " << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
    // Rounding must never push Repeat out of [0, length].
    const float tiny = -1e-9f;
    // Adding 360 to such a tiny negative number rounds to exactly 360 in a float, so the upper end
    // is accepted here.
    EXPECT_GE(Mathf::Repeat(tiny, 360.0f), 0.0f);
    EXPECT_LE(Mathf::Repeat(tiny, 360.0f), 360.0f);
}

TEST(MathfTest, SmoothStepAndLerps) {
    struct Case {
        float from, to, t, expected;
    };
    // The curve is t * t * (3 - 2t) after clamping t. At 0.25 it gives 0.0625 * 2.5 = 0.15625, so
    // 10 to 20 yields 11.5625 and the reverse, 20 to 10, yields 18.4375.
    const Case cases[] = {
        {0, 1, 0, 0},         {0, 1, 1, 1},          {0, 1, 0.5f, 0.5f},     {0, 1, 0.25f, 0.15625f},
        {0, 1, 0.75f, 0.84375f}, {0, 1, -1, 0},      {0, 1, 2, 1},           {10, 20, 0.5f, 15},
        {10, 20, 0.25f, 11.5625f}, {20, 10, 0.25f, 18.4375f}, {5, 5, 0.3f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " t " << c.t);
        EXPECT_NEAR(Mathf::SmoothStep(c.from, c.to, c.t), c.expected, 1e-5f);
    }

    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Equal bounds would divide by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);

    struct AngleCase {
        float a, b, delta, lerpHalf;
    };
    // The delta is the short way round, and a half turn counts as +180. LerpAngle adds half the
    // delta to a without wrapping, so 350 to 10 gives 360 rather than 0.
    const AngleCase angles[] = {
        {10, 30, 20, 20},   {350, 10, 20, 360},  {10, 350, -20, 0},
        {0, 180, 180, 90},  {0, 540, 180, 90},   {-170, 170, -20, -180},
    };
    for (const AngleCase& c : angles) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, 0.5f), c.lerpHalf, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The short way is 20 degrees, less than the step of 50, so the target comes back as given:
    // 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime;
    };
    // Covers rising and falling movement and a smoothTime of 0, which must not lead to a division
    // by zero.
    const Case cases[] = {{0, 10, 0.3f}, {10, -5, 0.1f}, {0, 1, 1.0f}, {3, 3.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime);
        float current = c.from;
        float velocity = 0.0f;
        // Multiplying by the direction lets the same two inequalities serve rising and falling
        // rows.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float last = current;
        for (int i = 0; i < 600; ++i) {
            current = Mathf::SmoothDamp(current, c.to, velocity, c.smoothTime, Mathf::Infinity,
                                        1.0f / 60.0f);
            EXPECT_GE((current - last) * dir, 0.0f) << "moved backwards at step " << i;
            EXPECT_LE((current - c.to) * dir, 0.0f) << "overshot at step " << i;
            last = current;
        }
        EXPECT_NEAR(current, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }

    // maxSpeed limits each step; the target is still reached.
    float current = 0.0f;
    float velocity = 0.0f;
    int steps = 0;
    // The step limit ends the loop if the target is never reached; the check after it then fails
    // instead of the test hanging.
    while (current < 10.0f && steps < 10000) {
        const float next = Mathf::SmoothDamp(current, 10.0f, velocity, 0.2f, 5.0f, 1.0f / 60.0f);
        EXPECT_LE(next - current, 5.0f / 60.0f + 1e-4f);
        current = next;
        ++steps;
    }
    EXPECT_FLOAT_EQ(current, 10.0f);
    // 2 s at 60 steps per second is 120 steps at full speed, and starting from rest takes longer.
    EXPECT_GT(steps, 120);  // 10 units at 5 per second take at least 2 s

    // A zero step changes nothing and keeps velocity finite.
    velocity = 2.0f;
    // With no time passing, a velocity worked out as distance over time would be 0/0, so the old
    // value has to survive.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);

    float angVel = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 300; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angVel, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // The angle is not wrapped and ends near 370, so it is compared with 10 through DeltaAngle.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
    EXPECT_GT(angle, 350.0f);  // went forward through 360, not back through 180
}

TEST(MathfTest, RoundingHalfToEvenAndSaturation) {
    struct Case {
        float f;
        int round, floor, ceil;
    };
    // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. The floats next to 2.5 check
    // that only true ties do so. Near 8388609 floats are 1 apart, so rounding by adding 0.5 and
    // flooring would give 8388610.
    const Case cases[] = {
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},       {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0},  {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2},  {2.4999998f, 2, 2, 3},
        {2.5000002f, 3, 2, 3}, {-2.6f, -3, -3, -2}, {0.0f, 0, 0, 0},    {7.0f, 7, 7, 7},
        {8388609.0f, 8388609, 8388609, 8388609},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "f " << c.f);
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round);
        EXPECT_FLOAT_EQ(Mathf::Round(c.f), static_cast<float>(c.round));
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil);
    }
    // Converting an out-of-range float or NaN to int is undefined in C++, so the helpers must
    // catch these first: large values stop at the int limits and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, ApproximatelySignClampAndPowersOfTwo) {
    // The tolerance grows with the operands: 0.5 is accepted at a million, while 0.00001 is too
    // much at 1. Next to zero it is so small that even 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));

    // Zero counts as positive, so the result is never 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);          // int overload keeps int
    EXPECT_FLOAT_EQ(Mathf::Max(0, 2.5f), 2.5f);   // mixed call picks float
    EXPECT_FLOAT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-3.0f), 0.0f);

    struct Case {
        int v;
        bool isPow;
        int next, closest;
    };
    // Ties go upwards: 6 lies midway between 4 and 8 and gives 8, while 5 gives 4. Zero and
    // negative input is no power of two and returns 0 from both searches.
    const Case cases[] = {
        {1, true, 1, 1},     {2, true, 2, 2},     {3, false, 4, 4},  {5, false, 8, 4},
        {6, false, 8, 8},    {7, false, 8, 8},    {12, false, 16, 16}, {11, false, 16, 8},
        {1024, true, 1024, 1024}, {0, false, 0, 0}, {-4, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.isPow);
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.v), c.next);
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest);
    }
    // The expected value comes from the sRGB curve, ((0.5 + 0.055) / 1.055) ^ 2.4. A plain power
    // of 2.2 gives about 0.2176 and would fail.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(0.7f)), 0.7f, 1e-5f);
}

}  // namespace
}  // namespace engine
