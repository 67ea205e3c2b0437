/*
 * Pins down the conventions of the math types: Euler order and signs, quaternion helpers, vector
 * functions, bounds, rays, rectangles and colours. Most tests walk a table of inputs with
 * hand-worked results, and SCOPED_TRACE names the failing row. Where no single answer can be
 * written down, seeded random input is checked against properties that must hold, such as a
 * rebuilt rotation matching its source. Rotations are compared by the angle between them and Euler
 * components modulo 360, because equal rotations can have different numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

namespace engine {
namespace {

// Default tolerance for comparing float components. Checks that chain several rotations or use
// random input pass a wider one.
constexpr float kEps = 1e-5f;

void ExpectVecNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation (q and -q included), within maxDegrees.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float maxDegrees = 1e-3f) {
    // Angle treats q and -q as equal, so comparing through it avoids false failures that a
    // component check would give.
    EXPECT_LT(Angle(actual, expected), maxDegrees);
}

// Distance between two angles in degrees the short way round, from 0 to 180. For 359.9 and 0.1 the
// plain difference is 359.8, and 360 - 359.8 gives the wanted 0.2.
float AngleDiff(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Component fields of these types are left to their default constructors.
TEST(MathDefaultsTest, VectorsStartAtZeroAndRotationsAtIdentity) {
    // Declared without initialisers so that the default constructors alone supply the values. Code
    // that leaves such fields unset relies on this.
    const Vector3 v;
    const Vector2 v2;
    const Quaternion q;
    const Matrix4x4 m;
    EXPECT_EQ(v, Vec3::zero);
    EXPECT_EQ(v2, Vec2::zero);
    EXPECT_EQ(q, QuaternionIdentity());
    EXPECT_EQ(m, glm::identity<Matrix4x4>());
    // Exact equality is intended: rotating by identity must not disturb the components at all.
    EXPECT_EQ(QuaternionIdentity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

// ---- Euler convention ------------------------------------------------------

TEST(EulerTest, AxisMappingsAndOrder) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Rows with one angle fix the sign of each axis; rows with several fix the order. For {0, 90,
    // 90} on up, z first turns up to left, then y turns left to forward.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},
        {{0, 90, 0}, Vec3::right, Vec3::back},
        {{90, 0, 0}, Vec3::up, Vec3::forward},
        {{90, 0, 0}, Vec3::forward, Vec3::down},
        {{0, 0, 90}, Vec3::right, Vec3::up},
        {{0, 0, 90}, Vec3::up, Vec3::left},
        {{0, -90, 0}, Vec3::forward, Vec3::left},
        // Z first, then X, then Y: each of these differs for any other order.
        {{90, 90, 0}, Vec3::forward, Vec3::down},     // x then y (y then x gives right)
        {{0, 90, 90}, Vec3::up, Vec3::forward},       // z then y (y then z gives left)
        {{90, 0, 90}, Vec3::right, Vec3::forward},    // z then x (x then z gives up)
        {{90, 90, 90}, Vec3::right, Vec3::right},     // z: up, x: forward, y: right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << ","
                                        << c.euler.z);
        // The vector overload and the three-float overload must agree, so both are held to the
        // same expectation.
        ExpectVecNear(Euler(c.euler) * c.input, c.expected);
        ExpectVecNear(Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected);
    }
    // The rightmost factor acts first, so this product spells out z, then x, then y.
    ExpectSameRotation(Euler(30, 40, 50), Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 50));
    ExpectSameRotation(AngleAxis(90, Vec3::up), Euler(0, 90, 0));
}

TEST(EulerTest, RoundTripsCanonicalAngles) {
    // x in [0, 90) or (270, 360): the range EulerAngles returns outside gimbal lock.
    const Vector3 cases[] = {
        {0, 0, 0},     {10, 20, 30},   {45, 135, 270}, {300, 10, 359},  {89, 200, 15},
        {271, 5, 180}, {0, 359.5f, 0}, {30, 0, 0},     {0, 0, 123.4f},  {0.001f, 0, 0},
        {359.9f, 90, 90}, {80, 180, 180}, {5, 355, 355}, {89.5f, 45, 10}, {270.5f, 30, 300},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
        // The inputs are in the range EulerAngles returns, so the same three angles must come
        // back, not just the same rotation. AngleDiff lets 0 come back as a value just under 360.
        const Vector3 back = EulerAngles(Euler(e));
        EXPECT_LT(AngleDiff(back.x, e.x), 1e-3f);
        EXPECT_LT(AngleDiff(back.y, e.y), 1e-3f);
        EXPECT_LT(AngleDiff(back.z, e.z), 1e-3f);
    }
}

TEST(EulerTest, DecompositionReproducesAnyRotation) {
    // Non-canonical inputs, gimbal lock both ways, and a sweep of random rotations.
    std::vector<Quaternion> rotations = {
        Euler(120, 30, 40),  Euler(-30, -60, -90), Euler(90, 0, 0),  Euler(90, 30, 40),
        Euler(-90, 10, 70),  Euler(270, 200, 5),   Euler(180, 0, 0), Euler(720, -450, 30), Euler(89.9f, 45, 10), Euler(-89.99f, 120, 5),
        MakeQuaternion(-1, 0, 0, 0),  // -identity
    };
    // A fixed seed gives the same 500 rotations on each run, so a failure can be repeated.
    Rng rng(7);
    for (int i = 0; i < 500; ++i) rotations.push_back(rng.rotationUniform());
    for (const Quaternion& q : rotations) {
        const Vector3 e = EulerAngles(q);
        // The range is half open: a component that rounds up to 360 must be returned as 0.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Rotations are compared, not angles, since input outside the canonical range returns as
        // another triple. Euler(120, 30, 40), for example, is the same rotation as (60, 210, 220).
        ExpectSameRotation(Euler(e), q, 2e-3f);
    }
    // At x = 90 the y and z turns share one axis and only y - z matters, here -10. How that is
    // split between y and z is open, so x alone is checked.
    const Vector3 locked = EulerAngles(Euler(90, 30, 40));
    EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
}

// ---- Quaternion helpers ---------------------------------------------------

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // Forward decides the direction and up merely settles the roll. With up = right, the roll is
    // -90 about z, which carries the object's own up onto right. A zero forward gives no direction
    // and yields identity.
    const Case cases[] = {
        {Vec3::forward, Vec3::up, QuaternionIdentity()},
        {Vec3::right, Vec3::up, Euler(0, 90, 0)},
        {Vec3::back, Vec3::up, Euler(0, 180, 0)},
        {{1, 0, 1}, Vec3::up, Euler(0, 45, 0)},
        {{0, -1, 1}, Vec3::up, Euler(45, 0, 0)},  // looking down is positive x
        {{5, 0, 0}, {0, 3, 0}, Euler(0, 90, 0)},  // lengths do not matter
        {Vec3::forward, Vec3::right, Euler(0, 0, -90)},
        {Vec3::forward, {0, 1, 1}, QuaternionIdentity()},  // up only partly usable
        {Vec3::zero, Vec3::up, QuaternionIdentity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << ","
                                        << c.forward.z);
        ExpectSameRotation(LookRotation(c.forward, c.up), c.expected);
    }
    // Forward parallel to up still points +z along forward and stays finite.
    for (Vector3 f : {Vec3::up, Vec3::down}) {
        // The cross product of forward and up is zero here, so the roll is undetermined. Only the
        // direction and unit length are checked; NaN would fail both.
        const Quaternion q = LookRotation(f);
        ExpectVecNear(q * Vec3::forward, f);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, kEps);
    }
    // Arbitrary directions: +z on forward, +y in the up/forward plane on up's side.
    Rng rng(3);
    for (int i = 0; i < 100; ++i) {
        const Vector3 f = rng.onUnitSphere();
        const Vector3 up = rng.onUnitSphere();
        const Quaternion q = LookRotation(f, up);
        ExpectVecNear(q * Vec3::forward, f, 1e-4f);
        const Vector3 qUp = q * Vec3::up;
        // This and the next two checks fix the roll: the resulting up is perpendicular to forward,
        // leans to the side of the requested up, and lies in the plane of up and forward because
        // right is perpendicular to up.
        EXPECT_NEAR(Dot(qUp, f), 0.0f, 1e-4f);
        // Slightly below zero is allowed because the dot product nears 0 when the random up is
        // almost parallel to forward.
        EXPECT_GE(Dot(qUp, up), -1e-4f);
        EXPECT_NEAR(Dot(q * Vec3::right, up), 0.0f, 1e-4f);
    }
}

TEST(QuaternionTest, SlerpAngleRotateTowards) {
    const Quaternion a = QuaternionIdentity();
    const Quaternion b = Euler(0, 90, 0);
    ExpectSameRotation(Slerp(a, b, 0.5f), Euler(0, 45, 0));
    ExpectSameRotation(Slerp(a, b, 2.0f), b);  // clamped
    ExpectSameRotation(Slerp(a, b, -1.0f), a);
    // Without clamping, t = 2 carries on past b: twice 90 degrees is 180.
    ExpectSameRotation(SlerpUnclamped(a, b, 2.0f), Euler(0, 180, 0));
    // -b is the same rotation: the short way must still be 45 degrees, not 135.
    ExpectSameRotation(Slerp(a, -b, 0.5f), Euler(0, 45, 0));
    // The two rotations are 0.001 degrees apart, so the sine that the usual slerp formula divides
    // by is almost 0.
    ExpectSameRotation(Slerp(Euler(0, 10, 0), Euler(0, 10.001f, 0), 0.5f), Euler(0, 10.0005f, 0));

    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(a, -b), 90.0f, 1e-3f);
    // 350 degrees one way is 10 the other, and the smaller angle is reported.
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 0, 350)), 10.0f, 1e-3f);
    // The cosine of half this angle rounds to 1 in a float, so taking acos of a float dot product
    // would give 0 and miss the bound.
    EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 0, 0.01f)), 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(Angle(b, b), 0.0f);

    // The third argument is a limit in degrees: 30 of the 90 are covered here, while 200 exceeds
    // the gap and stops at b.
    ExpectSameRotation(RotateTowards(a, b, 30.0f), Euler(0, 30, 0));
    ExpectSameRotation(RotateTowards(a, b, 200.0f), b);  // no overshoot

    ExpectVecNear(FromToRotation(Vec3::forward, Vec3::up) * Vec3::forward, Vec3::up);
    // Opposite vectors have a zero cross product and no unique turning axis. Any perpendicular
    // axis will do, so the check is just where the vector lands.
    ExpectVecNear(FromToRotation(Vec3::right, Vec3::left) * Vec3::right, Vec3::left);
    // Same direction with different lengths must give no rotation, which leaves up where it was.
    ExpectVecNear(FromToRotation({0, 0, 2}, {0, 0, 5}) * Vec3::up, Vec3::up);
    ExpectSameRotation(Inverse(b) * b, a);
    ExpectVecNear(Inverse(Euler(10, 20, 30)) * (Euler(10, 20, 30) * Vector3(1, 2, 3)), {1, 2, 3},
                  1e-4f);
}

// ---- Vector helpers ---------------------------------------------------------

TEST(VectorTest, Helpers) {
    // A zero vector comes back as zero instead of NaN from dividing by its length.
    EXPECT_EQ(Normalize(Vec3::zero), Vec3::zero);
    ExpectVecNear(Normalize(Vector3(0, 3, 4)), {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);

    // The step is a distance, not a fraction: 3 of 10 units are covered here, and in the next line
    // the 1 unit left is less than the step, so the target itself is returned.
    ExpectVecNear(MoveTowards(Vec3::zero, {10, 0, 0}, 3.0f), {3, 0, 0});
    ExpectVecNear(MoveTowards(Vec3::zero, {1, 0, 0}, 3.0f), {1, 0, 0});
    ExpectVecNear(Lerp(Vec3::zero, Vec3::one, 1.5f), Vec3::one);
    ExpectVecNear(LerpUnclamped(Vec3::zero, Vec3::one, 1.5f), {1.5f, 1.5f, 1.5f});
    // The normal has length 5 on purpose. Its length must cancel out, leaving y at exactly 0.
    ExpectVecNear(ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    ExpectVecNear(ClampMagnitude({0, 0, 10}, 2.0f), {0, 0, 2});
    ExpectVecNear(ClampMagnitude({0, 0, 1}, 2.0f), {0, 0, 1});
    ExpectVecNear(Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});

    // Signed angles follow the rotation convention: +90 about up takes forward to right.
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(Vec3::up, Vec3::forward, Vec3::right), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(Vec3::forward, {0, 0, 5}, Vec3::up), 0.0f, 1e-3f);

    // Scale applies first, then rotation, then translation: forward becomes (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3). MultiplyVector leaves out the
    // translation.
    const Matrix4x4 m = TRS({1, 2, 3}, Euler(0, 90, 0), {2, 2, 2});
    ExpectVecNear(MultiplyPoint3x4(m, Vec3::forward), {3, 2, 3});
    ExpectVecNear(MultiplyVector(m, Vec3::forward), {2, 0, 0});
}

TEST(VectorTest, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 current{0, 0, 0};
    const Vector3 target{3, -4, 0};  // 5 away
    Vector3 velocity{0, 0, 0};
    float lastDistance = Distance(current, target);
    for (int i = 0; i < 240; ++i) {
        // velocity is both read and written, so the same variable must be passed at each step of
        // one movement.
        current = SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        const float d = Distance(current, target);
        EXPECT_LE(d, lastDistance + 1e-6f);
        // Stays on the straight segment: never past the target.
        EXPECT_LE(Dot(current - target, target), 1e-5f) << "step " << i;
        lastDistance = d;
    }
    EXPECT_LT(lastDistance, 1e-3f);

    // maxSpeed caps the distance covered per step, along the diagonal as a whole.
    current = Vec3::zero;
    velocity = Vec3::zero;
    for (int i = 0; i < 180; ++i) {
        // The target is far enough away that the cap of 2 units per second governs the whole run,
        // at most 2/60 per step.
        const Vector3 next = SmoothDamp(current, {100, 100, 0}, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
        EXPECT_LE(Distance(next, current), 2.0f / 60.0f + 1e-5f);
        current = next;
    }
    // 180 steps last 3 s, so 6 units is the ceiling; the looser bound leaves room for speeding up
    // from rest.
    EXPECT_GT(Magnitude(current), 5.0f);  // close to 2 units/s for 3 s
    EXPECT_NEAR(current.x, current.y, 1e-4f);
}

// ---- Shapes -----------------------------------------------------------------

TEST(ShapesTest, BoundsRayRect) {
    // The second member holds half sizes, so extents of 1 give a size of 2.
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    EXPECT_EQ(b.size(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces count
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // Grows the box in place just far enough: max.x moves to 3 while the other five faces stay.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds::FromMinMax({-2, 0, 0}, {0, 5, 0}));
    EXPECT_EQ(b.min(), Vector3(-2, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 5, 1));
    EXPECT_EQ(Bounds::FromCenterSize({1, 1, 1}, {2, 4, 6}).extents, Vector3(1, 2, 3));

    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    EXPECT_TRUE(unit.Intersects({{1, 0, 0}, {0.5f, 0.5f, 0.5f}}));  // touching
    EXPECT_FALSE(unit.Intersects({{1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(unit.Intersects({{0, 0, 1.1f}, {0.5f, 0.5f, 0.5f}}));

    // The direction is normalised on construction, so GetPoint(2) lies 2 units along the ray and
    // not 20.
    const Ray ray({0, 1, 0}, {0, 0, 10});
    ExpectVecNear(ray.GetPoint(2.0f), {0, 1, 2});

    // Given as x, y, width, height: the centre is (10 + 50, 20 + 25).
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.center(), Vector2(60, 45));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({110, 30}));  // max edge belongs to the neighbour
    EXPECT_FALSE(r.Contains({50, 70}));
    EXPECT_FLOAT_EQ(r.xMax(), 110.0f);
    EXPECT_FLOAT_EQ(r.yMax(), 70.0f);
}

// ---- Color ------------------------------------------------------------------

TEST(ColorTest, HexRoundTripAndErrors) {
    struct Case {
        const char* text;
        Color32 expected;
        const char* hex;
    };
    // Input may omit the "#", mix letter case and leave out alpha, which then becomes 255. Output
    // has one form: "#", upper case, eight digits.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}, "#FF0000FF"},
        {"#00ff7f80", {0, 255, 127, 128}, "#00FF7F80"},
        {"1a2B3c", {26, 43, 60, 255}, "#1A2B3CFF"},
        {"#00000000", {0, 0, 0, 0}, "#00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = Color::FromHex(c.text);
        EXPECT_EQ(color.ToColor32(), c.expected);
        EXPECT_EQ(color.ToHex(), c.hex);
        EXPECT_EQ(Color::FromHex(color.ToHex()), color);
    }
    // Every byte value survives Color32 -> Color -> Color32.
    for (int v = 0; v < 256; ++v) {
        // The loop counter is an int because a byte would wrap from 255 to 0 and the loop would
        // not end.
        const auto byte = static_cast<std::uint8_t>(v);
        EXPECT_EQ((Color32{byte, byte, byte, byte}.ToColor().ToColor32()),
                  (Color32{byte, byte, byte, byte}));
    }
    // Besides wrong lengths and letters outside the hex range, a space and a minus sign are tried,
    // because number parsers that skip blanks or accept signs would read " 0" or "-0" as zero.
    for (const char* bad : {"", "#", "#FFF", "#FFFFF", "#FFFFFFF", "#GG0000", "#FF00 0", "##FF0000",
                            "#FF0000FF00", "FF00-0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Color::FromHex(bad), std::invalid_argument);
    }
    // 2 becomes FF and -1 becomes 00, while 0.5 * 255 = 127.5 rounds up to 128, hex 80.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToHex(), "#FF0080FF");  // clamped
}

TEST(ColorTest, ArithmeticLerpAndHsv) {
    // Addition does not clamp: the two alphas of 1 add up to 2. Clamping waits until conversion to
    // bytes or hex.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);

    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn, so 1/3 is green and 1.0 wraps round to red. The gray row
    // has saturation 0, where hue has no effect.
    const Case cases[] = {
        {0.0f, 1, 1, Color::red()},         {1.0f / 3, 1, 1, Color::green()},
        {2.0f / 3, 1, 1, Color::blue()},    {1.0f / 6, 1, 1, Color::yellow()},
        {0.5f, 0, 0.5f, Color::gray()},     {1.0f, 1, 1, Color::red()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h);
        const Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5f);
        float h, s, v;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // Hue means nothing without saturation, so gray is skipped. AngleDiff accepts 0 for an
        // input hue of 1, which is the same red.
        if (c.s > 0) {
            EXPECT_NEAR(AngleDiff(h * 360, c.h * 360), 0.0f, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace engine
