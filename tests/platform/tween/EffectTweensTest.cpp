/*
 * Checks the tweens that move, scale and turn a Transform along more than a straight line:
 * punches, shakes, jumps, spirals, paths, rotation modes and look-at. A test creates objects in a
 * World, starts tweens on them, and steps a fixed number of frames to reach a known moment, 30
 * frames being half a second. It then compares the pose with one worked out by hand. Many tweens
 * are set to linear easing so that half the time means half the way. End positions are often
 * compared exactly, because an effect must not leave an object slightly off its place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "support/World.h"

using engine::AxisConstraint;
using engine::Ease;
using engine::PathType;
using engine::RotateMode;
using engine::SpiralMode;
using engine::TweenHandle;
namespace Tween = engine::Tween;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class EffectTweensTest : public ::testing::Test {
protected:
    // Gives the object a position, scale and rotation that are far from the defaults, so an effect
    // that returned to zero or identity instead of its start would be caught.
    Transform& Placed() {
        Transform& t = world.Create("Effect")->transform();
        t.SetLocalPosition({1.0f, 2.0f, 3.0f});
        t.SetLocalScale(Vector3(1.5f));
        t.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
        return t;
    }

    testing_support::World world;  // 60 frames per second
};

TEST_F(EffectTweensTest, PunchesAndShakesEndExactlyWhereTheyStarted) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        // Zero means that no limit is checked, as for the rotation effects, whose movement is an
        // angle.
        float reach;  // the largest offset the effect may show
    };
    // The limits follow from the strength vectors. The scale punch is 1.575 on each axis, a length
    // of 1.575 * sqrt(3) = 2.728, hence 2.73. The position shake is (1, 0, 2), a length of sqrt(5)
    // = 2.236, hence 2.24.
    const Case cases[] = {
        {"punch scale",
         [](Transform& t) { return Tween::PunchScale(t, Vector3(1.05f * 1.5f), 0.2f, 2, 1.0f); },
         2.73f},
        {"punch position",
         [](Transform& t) {
             return Tween::PunchPosition(t, {0.0f, 2.0f, 0.0f}, 0.4f, 5, 0.3f);
         },
         2.0f},
        {"punch rotation",
         [](Transform& t) {
             return Tween::PunchRotation(t, {0.0f, 0.0f, 40.0f}, 0.5f);
         },
         0.0f},
        {"shake scale",
         [](Transform& t) { return Tween::ShakeScale(t, 0.2f, 0.5f, 8, 60.0f, true); }, 0.501f},
        {"shake position",
         [](Transform& t) {
             return Tween::ShakePosition(t, 0.5f, {1.0f, 0.0f, 2.0f}, 12, 180.0f, false);
         },
         2.24f},
        {"shake rotation", [](Transform& t) { return Tween::ShakeRotation(t, 0.3f, 20.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Placed();
        const Vector3 position = t.localPosition();
        const Vector3 scale = t.localScale();
        const Quaternion rotation = t.localRotation();
        TweenHandle h = c.make(t);
        float moved = 0.0f;
        float turned = 0.0f;
        // Runs until the tween itself ends, so the cases can have different durations. The frame
        // that ends it is measured too.
        while (h.IsActive()) {
            world.Step();
            // Takes the larger of the position and scale offsets, so one number serves both kinds
            // of effect.
            moved = std::max(
                {moved, Distance(t.localPosition(), position), Distance(t.localScale(), scale)});
            turned = std::max(turned, engine::Angle(t.localRotation(), rotation));
        }
        EXPECT_GT(moved + turned, 0.05f);  // it did move
        if (c.reach > 0.0f) {
            EXPECT_LE(moved, c.reach);
        }
        // Position and scale must return to the very same values. Rotation is compared by angle,
        // with a small allowance.
        EXPECT_EQ(t.localPosition(), position);
        EXPECT_EQ(t.localScale(), scale);
        EXPECT_LT(engine::Angle(t.localRotation(), rotation), 1e-3f);
    }
}

TEST_F(EffectTweensTest, PunchWithoutElasticityNeverSwingsBackPastTheStart) {
    Transform& t = world.Create("Station")->transform();
    // The last argument is the elasticity, here 0. The scale may rise above its start of 1 but not
    // fall below it.
    Tween::PunchScale(t, Vector3(0.1f), 0.4f, 4, 0.0f).SetEase(Ease::Linear);
    float smallest = 1.0f;
    float largest = 1.0f;
    // 24 frames are 0.4 s, the whole length of the punch.
    for (int i = 0; i < 24; ++i) {
        world.Step();
        smallest = std::min(smallest, t.localScale().x);
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GE(smallest, 1.0f);
    // Without this, a punch that did nothing would pass the check above.
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(t.localScale(), Vec3::one);
}

TEST_F(EffectTweensTest, JumpHopsOverTheStraightMoveAndLandsOnTheEnd) {
    Transform& one = world.Create("One")->transform();
    Transform& two = world.Create("Two")->transform();
    Tween::Jump(one, {10.0f, 0.0f, 0.0f}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    // Two hops in one second take half a second each. The first is at its top after 15 frames and
    // back on the line after 30.
    Tween::Jump(two, {0.0f, 0.0f, 8.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    world.Step(15);
    EXPECT_NEAR(two.position().y, 2.0f, 1e-3f);  // top of the first hop
    world.Step(15);
    // Half way along the straight move, and at the top of the single hop of height 3.
    ExpectNear(one.position(), {5.0f, 3.0f, 0.0f}, 1e-3f);
    EXPECT_NEAR(two.position().y, 0.0f, 1e-3f);  // between the hops
    world.Step(30);
    EXPECT_EQ(one.position(), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(two.position(), Vector3(0.0f, 0.0f, 8.0f));
}

TEST_F(EffectTweensTest, LocalJumpHopsAlongTheParentsUpAxis) {
    Transform& parent = world.Create("Parent")->transform();
    parent.SetPosition({100.0f, 0.0f, 0.0f});
    Transform& child = world.Create("Child", &parent)->transform();
    Tween::LocalJump(child, {0.0f, 25.0f, 0.0f}, 30.0f, 1, 1.0f).SetEase(Ease::Linear);
    world.Step(30);
    // The straight move has risen half of 25, and the hop adds its full 30 on top.
    EXPECT_NEAR(child.localPosition().y, 12.5f + 30.0f, 1e-3f);
    world.Step(30);
    EXPECT_EQ(child.localPosition(), Vector3(0.0f, 25.0f, 0.0f));
    // The parent's offset of 100 shows up in world space but not in the local end position.
    EXPECT_EQ(child.position(), Vector3(100.0f, 25.0f, 0.0f));
}

TEST_F(EffectTweensTest, SpiralCirclesTheAxisWithAGrowingRadiusAndRisesByItsDepth) {
    Transform& out = world.Create("Out")->transform();
    Transform& back = world.Create("Back")->transform();
    out.SetPosition({1.0f, 0.0f, 1.0f});
    back.SetPosition({1.0f, 0.0f, 1.0f});
    // 2 units of radius per second, one turn per second, 4 units up over the second.
    Tween::Spiral(out, 1.0f, Vec3::up, SpiralMode::Expand, 2.0f, 1.0f, 4.0f).SetEase(Ease::Linear);
    Tween::Spiral(back, 1.0f, Vec3::up, SpiralMode::ExpandThenContract, 2.0f, 1.0f, 4.0f)
        .SetEase(Ease::Linear);
    // Distance from the vertical axis through the starting point (1, 0, 1). Height is left out
    // because the spiral also climbs.
    auto radius = [](const Transform& t) {
        const Vector3 d = t.position() - Vector3(1.0f, 0.0f, 1.0f);
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    world.Step(15);
    // A quarter of a second at 2 units per second gives a radius of 0.5, and a quarter of the
    // 4-unit climb gives a height of 1.
    EXPECT_NEAR(radius(out), 0.5f, 1e-3f);
    EXPECT_NEAR(out.position().y, 1.0f, 1e-3f);
    world.Step(15);
    EXPECT_NEAR(radius(out), 1.0f, 1e-3f);
    // Both modes agree up to the middle. After that one goes on to radius 2, while the other
    // shrinks back onto the axis and ends straight above its start at (1, 4, 1).
    EXPECT_NEAR(radius(back), 1.0f, 1e-3f);
    const Vector3 halfway = out.position();
    world.Step(30);
    EXPECT_NEAR(radius(out), 2.0f, 1e-3f);
    EXPECT_NEAR(out.position().y, 4.0f, 1e-3f);
    EXPECT_GT(Distance(halfway, out.position()), 1.0f);
    ExpectNear(back.position(), {1.0f, 4.0f, 1.0f}, 1e-3f);
}

TEST_F(EffectTweensTest, PathsRunAtAnEvenSpeedThroughTheirWaypoints) {
    Transform& t = world.Create("Runner")->transform();
    // The path begins where the object stands, so the first leg is 10 units long and the second
    // 30.
    const std::vector<Vector3> waypoints = {{10.0f, 0.0f, 0.0f},
                                            {10.0f, 0.0f, 30.0f}};  // 40 units from the origin
    engine::PathOptions options;
    options.orientToPath = true;
    options.lookAhead = 0.0f;
    Tween::Path(t, waypoints, 1.0f, options).SetEase(Ease::Linear);
    world.Step(15);
    // A quarter of the time covers 10 of the 40 units, which is exactly the corner. Sharing the
    // time equally between the legs would reach the corner only at the half-way point.
    ExpectNear(t.position(), {10.0f, 0.0f, 0.0f}, 1e-3f);
    world.Step(15);
    ExpectNear(t.position(), {10.0f, 0.0f, 10.0f}, 1e-3f);
    // On the second leg the path runs along +z, and the object has turned to face that way.
    ExpectNear(t.forward(), Vec3::forward, 1e-3f);
    world.Step(30);
    EXPECT_EQ(t.position(), Vector3(10.0f, 0.0f, 30.0f));

    Transform& curved = world.Create("Curved")->transform();
    std::vector<Vector3> seen;
    Tween::Path(curved, {{5.0f, 5.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 0.5f, PathType::CatmullRom, 10)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(curved.position()); });
    // The path lasts 30 frames; one more makes sure it has ended.
    world.Step(31);
    float nearest = 1e9f;
    for (const Vector3& p : seen) nearest = std::min(nearest, Distance(p, {5.0f, 5.0f, 0.0f}));
    // A straight line from the origin to the end would stay 5 units away from this waypoint.
    EXPECT_LT(nearest, 0.3f);  // through the waypoint, not a straight cut
    EXPECT_EQ(curved.position(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(EffectTweensTest, LocalPathsUseTheParentsSpace) {
    Transform& parent = world.Create("Parent")->transform();
    parent.SetPosition({0.0f, 0.0f, 50.0f});
    // A quarter turn about the vertical points the parent's +z along world +x. Local (0, 0, 4) is
    // therefore world (4, 0, 50).
    parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& hand = world.Create("Hand", &parent)->transform();
    Tween::LocalPath(hand, {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 4.0f}}, 1.0f, PathType::CatmullRom)
        .SetLoops(3);
    // Three loops of one second. Each starts again from the beginning, so the hand ends at 4 and
    // not at 12.
    world.Step(180);
    ExpectNear(hand.localPosition(), {0.0f, 0.0f, 4.0f});
    ExpectNear(hand.position(), {4.0f, 0.0f, 50.0f});
}

TEST_F(EffectTweensTest, RotationModes) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        float halfwayZ;  // signed angle about z half way through
        Quaternion end;
    };
    // The half-way angle tells the modes apart where the end cannot. A full turn ends where it
    // began, so only the 180 at half time proves that it happened. In the same way 270 and -90 are
    // one end pose, and -45 shows that the short way was taken.
    const Case cases[] = {
        {"shortest way to 270 is -90",
         [](Transform& t) {
             return Tween::LocalRotate(t, {0.0f, 0.0f, 270.0f}, 1.0f);
         },
         -45.0f, engine::Euler(0.0f, 0.0f, -90.0f)},
        {"beyond 360 turns a full circle",
         [](Transform& t) {
             return Tween::LocalRotate(t, {0.0f, 0.0f, 360.0f}, 1.0f, RotateMode::FastBeyond360);
         },
         180.0f, engine::QuaternionIdentity()},
        {"relative beyond 360 by -180",
         [](Transform& t) {
             return Tween::LocalRotate(t, {0.0f, 0.0f, -180.0f}, 1.0f, RotateMode::FastBeyond360)
                 .SetRelative();
         },
         -90.0f, engine::Euler(0.0f, 0.0f, 180.0f)},
        {"local axis add",
         [](Transform& t) {
             return Tween::Rotate(t, {0.0f, 0.0f, 120.0f}, 1.0f, RotateMode::LocalAxisAdd);
         },
         60.0f, engine::Euler(0.0f, 0.0f, 120.0f)},
        {"quaternion",
         [](Transform& t) {
             return Tween::RotateQuaternion(t, engine::Euler(0.0f, 0.0f, 100.0f), 1.0f);
         },
         50.0f, engine::Euler(0.0f, 0.0f, 100.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = world.Create("Turner")->transform();
        c.make(t).SetEase(Ease::Linear);
        world.Step(30);
        // Follows where the object's right axis points, measured about z from its starting
        // direction.
        const float z = engine::SignedAngle(Vec3::right, t.rotation() * Vec3::right, Vec3::forward);
        // Half a circle may read as 180 or -180, so for that case the sign is dropped.
        EXPECT_NEAR(std::abs(c.halfwayZ) == 180.0f ? std::abs(z) : z, c.halfwayZ, 0.05f);
        world.Step(30);
        // Measures the angle between the two rotations, so -180 and 180 count as the same end.
        EXPECT_LT(engine::Angle(t.rotation(), c.end), 0.01f);
    }
}

TEST_F(EffectTweensTest, LocalAxisAddTurnsAboutTheObjectsOwnAxis) {
    Transform& t = world.Create("Lock")->transform();
    t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // its forward now points along world +x
    Tween::LocalRotate(t, {0.0f, 0.0f, 170.0f}, 0.15f, RotateMode::LocalAxisAdd);
    // Nine frames are 0.15 s, the full length of the turn.
    world.Step(9);
    ExpectNear(t.forward(), Vec3::right, 1e-4f);  // turning about its own forward keeps it
    // Kept under 180 degrees, so the angle between start and end is the whole turn and cannot be
    // read as a shorter one the other way.
    EXPECT_NEAR(engine::Angle(t.localRotation(), engine::Euler(0.0f, 90.0f, 0.0f)), 170.0f, 0.01f);
}

TEST_F(EffectTweensTest, LookAtTurnsToFaceAPoint) {
    Transform& free = world.Create("Free")->transform();
    Transform& level = world.Create("Level")->transform();
    Tween::LookAt(free, {10.0f, 10.0f, 0.0f}, 0.25f);
    Tween::LookAt(level, {10.0f, 10.0f, 0.0f}, 0.25f, AxisConstraint::Y);
    world.Step(15);
    // Both objects stand at the origin. The free one tilts up towards the point, while the one
    // constrained to Y ignores the height and faces straight along +x.
    ExpectNear(free.forward(), Normalize(Vector3(1.0f, 1.0f, 0.0f)), 1e-4f);
    ExpectNear(level.forward(), Vec3::right, 1e-4f);
}

}  // namespace
