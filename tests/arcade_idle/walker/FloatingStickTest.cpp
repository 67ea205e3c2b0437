/*
 * Drives the walker with a scripted finger and checks how a drag turns into speed, direction,
 * animation and an anchor on the screen. The tests share the fixture's world: they press, move or
 * release the pointer, step some frames, then read the controller's fields, the body's velocity
 * and the position walked. The walker ignores the finger until `isActive` is set, so the tests set
 * it before they expect movement. Calling `Start` again builds a new world and walker, which lets
 * one test run several cases or frame rates.
 */
#include <gtest/gtest.h>

#include "arcade_idle/walker/WalkerFixture.h"
#include "platform/animator/Animator.h"

namespace {

using walkertest::WalkerFixture;

class FloatingStickTest : public WalkerFixture {
protected:
    int State(const engine::Animator* anim) const { return anim->GetInteger("State"); }
};

TEST_F(FloatingStickTest, DragLengthSetsTheSpeedAndScreenAxesMapToTheFloor) {
    struct Case {
        const char* what;
        Vector2 drag;  // finger travel from where it touched, pixels
        Vector3 velocity;
        float anchorBehind;  // how far the anchor trails the finger afterwards
    };
    // The expected speeds fit 20 * clamp(length / 100, 0.5, 1). A drag of 20 pixels would give 0.2
    // but is lifted to 0.5, so 10 units per second; 75 pixels give 15; 300 pixels are capped at
    // 20. The diagonal is also 300 pixels long (212.132 * sqrt 2), so each axis gets 20 * 0.7071 =
    // 14.1421.
    const Case cases[] = {
        {"50 up: half speed along +z", {0.0f, 50.0f}, {0.0f, 0.0f, 10.0f}, 50.0f},
        {"300 up: full speed, anchor pulled along", {0.0f, 300.0f}, {0.0f, 0.0f, 20.0f}, 100.0f},
        {"20 right: still half speed", {20.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 20.0f},
        {"75 down: three quarters", {0.0f, -75.0f}, {0.0f, 0.0f, -15.0f}, 75.0f},
        {"100 left: full speed", {-100.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, 100.0f},
        {"diagonal 300", {-212.1320f, 212.1320f}, {-14.1421f, 0.0f, 14.1421f}, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case puts the walker back at the origin and drops the offset left
        // by the previous drag. It also replaces `walker_`, so `isActive` has to be set again
        // afterwards.
        Start(60.0f);
        walker_->isActive = true;
        const Vector2 touch{540.0f, 600.0f};
        Drag(touch, touch + c.drag);
        const Vector3 v = MeasuredVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 0.05f);
        // Up to 100 pixels the anchor stays where the finger touched. Beyond that it is dragged
        // along: after 300 pixels it has moved 200 and trails by 100.
        EXPECT_NEAR(engine::Magnitude(walker_->startMPos - walker_->currentMPos), c.anchorBehind, 1e-3f);
        // The walker faces where it goes.
        EXPECT_NEAR(engine::Dot(walker_->transform().forward(), engine::Normalize(c.velocity)), 1.0f, 1e-4f);
        EXPECT_TRUE(walker_->walking);
        EXPECT_EQ(State(parts_.manAnim), ArcadeIdleCharacterController::kWalkingState);
        EXPECT_EQ(State(parts_.womanAnim), ArcadeIdleCharacterController::kWalkingState);
    }
}

TEST_F(FloatingStickTest, ANewTouchSetsOffTheWayTheLastOneEnded) {
    walker_->isActive = true;
    Drag({500.0f, 800.0f}, {540.0f, 800.0f});  // 40 pixels right of the anchor
    pointer().Release();
    // Two frames at 60 a second last 0.033 s, longer than the 0.02 s physics step, so at least one
    // physics step sees the release.
    world_->Step(2);
    EXPECT_FALSE(walker_->walking);
    EXPECT_EQ(Velocity(), Vector3{0.0f});
    EXPECT_EQ(State(parts_.manAnim), ArcadeIdleCharacterController::kStandingState);
    // The offset is anchor minus finger, 500 - 540 = -40, and it outlives the touch.
    EXPECT_EQ(walker_->offset, (Vector2{-40.0f, 0.0f}));

    // Somewhere else entirely, without moving the finger.
    pointer().Press({200.0f, 300.0f});
    world_->Step(2);
    // The kept offset is added to the new touch, 200 - 40 = 160, so the walker sets off to the
    // right before the finger has moved. Forty pixels are below the half-speed floor, hence 10
    // units per second.
    EXPECT_EQ(walker_->startMPos, (Vector2{160.0f, 300.0f}));
    EXPECT_NEAR(Velocity().x, 10.0f, 1e-4f);
    EXPECT_NEAR(Velocity().z, 0.0f, 1e-4f);
    const Vector3 v = MeasuredVelocity();
    EXPECT_NEAR(v.x, 10.0f, 0.05f);
}

TEST_F(FloatingStickTest, ATouchIsAnchoredWhateverTheFrameRate) {
    // Below 50 frames a second some frames run two physics steps, above it some
    // run none: the touch still anchors once, where it went down.
    for (const float fps : {30.0f, 45.0f, 60.0f, 120.0f, 240.0f}) {
        SCOPED_TRACE(fps);
        Start(fps);
        walker_->isActive = true;
        Drag({300.0f, 300.0f}, {300.0f, 350.0f});
        world_->StepSeconds(0.05f);
        pointer().Release();
        world_->StepSeconds(0.05f);
        // Stepping 0 to 3 extra frames first shifts the press against the physics steps, so that
        // it falls at different points between two of them.
        for (int phase = 0; phase < 4; ++phase) {
            world_->Step(phase);
            // Offset (0, -50): the new anchor stands 50 pixels below the finger.
            pointer().Press({800.0f, 1200.0f});
            world_->StepSeconds(0.05f);
            EXPECT_EQ(walker_->startMPos, (Vector2{800.0f, 1150.0f}));
            EXPECT_NEAR(Velocity().x, 0.0f, 1e-4f);
            EXPECT_NEAR(Velocity().z, 10.0f, 1e-4f);
            pointer().Release();
            world_->StepSeconds(0.05f);
            EXPECT_EQ(Velocity(), Vector3{0.0f});
        }
    }
}

TEST_F(FloatingStickTest, AnInactiveWalkerStandsStill) {
    Drag({500.0f, 500.0f}, {500.0f, 700.0f});
    world_->StepSeconds(0.5f);
    EXPECT_EQ(Position(), Vector3{0.0f});
    EXPECT_FALSE(walker_->walking);

    // The finger has been down since before activation; the held drag takes effect without a new
    // touch.
    walker_->isActive = true;
    world_->Step(2);
    EXPECT_TRUE(walker_->walking);
    EXPECT_GT(Velocity().z, 0.0f);
    // A pop-up stops the walker mid-drag.
    walker_->DeactivateCharacters();
    // No frame is stepped after the call, so the flags, the velocity and both animators must
    // change inside `DeactivateCharacters` itself.
    EXPECT_FALSE(walker_->isActive);
    EXPECT_FALSE(walker_->walking);
    EXPECT_EQ(Velocity(), Vector3{0.0f});
    EXPECT_EQ(State(parts_.manAnim), ArcadeIdleCharacterController::kStandingState);
    EXPECT_EQ(State(parts_.womanAnim), ArcadeIdleCharacterController::kStandingState);
    const Vector3 stopped = Position();
    world_->StepSeconds(0.5f);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(FloatingStickTest, LettingGoStopsTheWalker) {
    walker_->isActive = true;
    Drag({500.0f, 500.0f}, {500.0f, 700.0f});
    world_->StepSeconds(0.2f);
    pointer().Release();
    world_->Step(2);
    EXPECT_FALSE(walker_->walking);
    EXPECT_EQ(Velocity(), Vector3{0.0f});
    const Vector3 stopped = Position();
    world_->StepSeconds(0.5f);
    EXPECT_EQ(Position(), stopped);
    // Placing the walker by hand must hold exactly through the next frame, with no leftover motion
    // added by the body.
    walker_->SetCharacterPosition({4.0f, 0.0f, 9.0f});
    world_->Step(1);
    EXPECT_EQ(Position(), (Vector3{4.0f, 0.0f, 9.0f}));
}

}  // namespace
