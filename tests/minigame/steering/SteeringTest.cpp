#include <gtest/gtest.h>

#include "minigame/MinigameCharacterController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "support/World.h"

namespace {

class SteeringTest : public ::testing::Test {
protected:
    SteeringTest() {
        world_.Build([&] {
            steering_ = world_.CreateWith<MinigameCharacterController>("Holder");
            steering_->xLimit = 7.5f;
            steering_->forwardMovementSpeed = 2.0f;
            steering_->targetSpeed = 8.0f;
            steering_->targetSpeedReachTime = 2.0f;
            steering_->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        });
        world_.Step(1);
    }
    engine::VirtualInput& pointer() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    float X() const { return steering_->transform().localPosition().x; }
    void DragTo(float x) {
        pointer().Move({x, 900.0f});
        world_.Step(1);
    }

    testing_support::World world_;
    MinigameCharacterController* steering_ = nullptr;
};

TEST_F(SteeringTest, DragMovesTwentyPixelsPerUnitAndTheAnchorFollowsBeyondTheLimit) {
    steering_->ActivateInput();
    pointer().Press({500.0f, 900.0f});
    world_.Step(2);  // the press, then the first held frame anchors where the finger is
    struct Step {
        float pointerX;
        float expectedX;
    };
    const Step steps[] = {
        {520.0f, 1.0f},    // 20 pixels: one unit
        {440.0f, -3.0f},   // back the other way
        {700.0f, 7.5f},    // 200 pixels: beyond maxDistance, clamped to xLimit; the anchor moves to 550
        {720.0f, 7.5f},    // anchor to 570
        {700.0f, 6.5f},    // turning back moves at once
    };
    for (const Step& s : steps) {
        DragTo(s.pointerX);
        EXPECT_NEAR(X(), s.expectedX, 1e-4f) << s.pointerX;
        EXPECT_FLOAT_EQ(steering_->transform().localPosition().z, 3.0f);
        EXPECT_FLOAT_EQ(steering_->transform().localPosition().y, 0.0f);
    }
    // Lifting and touching again elsewhere carries on from where the couple is.
    pointer().Release();
    world_.Step(1);
    EXPECT_FLOAT_EQ(steering_->offset, -130.0f);
    pointer().Press({300.0f, 900.0f});
    world_.Step(2);
    EXPECT_NEAR(X(), 6.5f, 1e-4f);
    DragTo(280.0f);
    EXPECT_NEAR(X(), 5.5f, 1e-4f);
}

TEST_F(SteeringTest, NothingSteersWhileInputIsOff) {
    pointer().Press({500.0f, 900.0f});
    world_.Step(2);
    DragTo(560.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    steering_->ActivateInput();
    steering_->DeactivateInput();
    DragTo(600.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(SteeringTest, ActivationSpeedsUpToTheTargetWithOutQuinticEasing) {
    steering_->ActivateInput();
    world_.StepSeconds(1.0f);
    // out-quintic at half time: 1 - 0.5^5 of the way.
    EXPECT_NEAR(steering_->forwardMovementSpeed, 2.0f + 6.0f * (1.0f - 0.03125f), 0.05f);
    world_.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(steering_->forwardMovementSpeed, 8.0f);
    const float z = steering_->transform().localPosition().z;
    steering_->MoveForward();
    EXPECT_NEAR(steering_->transform().localPosition().z - z, 8.0f / 60.0f, 1e-5f);
}

}  // namespace
