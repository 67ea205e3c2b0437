/*
 * Steps a small world frame by frame and compares the main camera's pose with poses worked out
 * from two virtual cameras. The tests never move the main camera themselves: they change
 * priorities, enabled flags, targets or an animator state, and read the result after the next
 * step. The step that notices a switch starts the blend at time zero, so a blend of N frames is
 * over N + 1 steps after the change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Prelude.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "support/World.h"

using engine::Animator;
using engine::CameraBrain;
using engine::CameraPose;
using engine::Ease;
using engine::StateDrivenCamera;
using engine::VirtualCamera;

namespace {

// Checks position, rotation and field of view separately, so a failure tells which one is off. The
// angle gets a further 0.01 on top of the tolerance: a call with 1e-5 still accepts 0.01001.
void ExpectPose(const Transform& t, const engine::Camera& camera, const CameraPose& expected,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(engine::Distance(t.position(), expected.position), 0.0f, tolerance);
    EXPECT_NEAR(engine::Angle(t.rotation(), expected.rotation), 0.0f, 0.01f + tolerance);
    EXPECT_NEAR(camera.fieldOfView(), expected.fieldOfView, tolerance);
}

// A main camera with a brain and two virtual cameras: a wide one behind the
// start and a low one to the side.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        world.Build([&] {
            GameObject* main = world.Create("Main Camera");
            camera = main->AddComponent<engine::Camera>();
            brain = main->AddComponent<CameraBrain>();
            // Wide outranks Side, 10 to 5, so it goes live on the first step. It is also created
            // first, which makes Side the more recently enabled one when a test levels the
            // priorities.
            wide = Virtual("Wide", {0.0f, 5.0f, -10.0f}, {20.0f, 0.0f, 0.0f}, 60.0f, 10);
            side = Virtual("Side", {10.0f, 2.0f, 0.0f}, {0.0f, -90.0f, 0.0f}, 40.0f, 5);
        });
    }
    VirtualCamera* Virtual(const char* name, Vector3 position, Vector3 euler, float fov,
                           int priority) {
        auto* v = world.CreateWith<VirtualCamera>(name);
        v->transform().SetPosition(position);
        v->transform().SetEulerAngles(euler);
        v->fieldOfView = fov;
        v->priority = priority;
        return v;
    }
    Transform& view() { return brain->transform(); }

    testing_support::World world;  // 60 frames per second
    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* wide = nullptr;
    VirtualCamera* side = nullptr;
};

TEST_F(CameraBrainTest, SwitchingTheLiveCameraBlendsFromTheOldViewToTheNewOneOverTheBlendTime) {
    world.Step();
    ExpectPose(view(), *camera, wide->State());  // the first live camera is cut to
    EXPECT_FALSE(brain->IsBlending());

    side->priority = 20;
    world.Step();  // the switch frame still shows the old view
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);
    EXPECT_TRUE(brain->IsBlending());
    ExpectPose(view(), *camera, wide->State());

    world.Step(30);  // half of the default 1 s ease in-out: half way
    ExpectPose(view(), *camera, CameraPose::Lerp(wide->State(), side->State(), 0.5f), 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 1e-3f);

    // 59 of the 60 blend frames have run after this, so the blend must still be open.
    world.Step(29);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(engine::Distance(view().position(), side->State().position), 1e-4f);
    world.Step();  // 1 s after the switch
    EXPECT_FALSE(brain->IsBlending());
    ExpectPose(view(), *camera, side->State(), 1e-5f);
}

TEST_F(CameraBrainTest, BlendsPerPairAndCuts) {
    brain->customBlends.push_back({wide, side, {Ease::Linear, 0.0f}});  // wide -> side cuts
    brain->customBlends.push_back(
        {nullptr, wide, {Ease::Linear, 0.5f}});  // anything -> wide in 0.5 s
    world.Step();
    side->priority = 20;
    world.Step();
    ExpectPose(view(), *camera, side->State());
    EXPECT_FALSE(brain->IsBlending());

    side->priority = 0;
    // The first of the 16 steps is the switch frame at time zero; the other 15 make 0.25 s, half
    // of 0.5 s. Fifteen more complete the blend.
    world.Step(16);  // 15 frames into a linear 0.5 s blend
    ExpectPose(view(), *camera, CameraPose::Lerp(side->State(), wide->State(), 0.5f), 1e-3f);
    world.Step(15);
    ExpectPose(view(), *camera, wide->State());
    EXPECT_EQ(brain->BlendFor(side, *wide).time, 0.5f);
    EXPECT_EQ(brain->BlendFor(wide, *side).time, 0.0f);
    // Neither entry fits: the first needs wide as its source and the second needs wide as its
    // target. Only a null source in an entry matches anything.
    EXPECT_EQ(brain->BlendFor(nullptr, *side).time, 1.0f);  // the default
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyEnabledAndDisablingHandsBack) {
    side->priority = wide->priority;
    world.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);  // enabled after wide
    // Wide is off only between two steps, yet enabling it again counts as the more recent enable
    // and wins the tie.
    wide->SetEnabled(false);
    wide->SetEnabled(true);
    world.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);
    EXPECT_TRUE(wide->IsLive());
    EXPECT_FALSE(side->IsLive());
    wide->gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsAreTrackedDuringAndAfterABlend) {
    Transform& couple = world.Create("Couple")->transform();
    side->follow = &couple;
    side->followOffset = {0.0f, 6.0f, -8.0f};
    side->lookAt = &couple;
    world.Step();
    side->priority = 20;
    world.Step(61);
    couple.SetPosition({0.0f, 0.0f, 30.0f});
    world.Step();
    // The target at (0, 0, 30) plus the offset (0, 6, -8) gives (0, 6, 22), reached in a single
    // step without lag.
    EXPECT_NEAR(engine::Distance(view().position(), {0.0f, 6.0f, 22.0f}), 0.0f, 1e-4f);
    // From camera to target is (0, -6, 8), of length 10, so forward must be (0, -0.6, 0.8).
    const Vector3 toCouple = engine::Normalize(Vector3(0.0f, -6.0f, 8.0f));
    EXPECT_NEAR(engine::Distance(view().forward(), toCouple), 0.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromTheViewOnScreen) {
    world.Step();
    side->priority = 20;
    world.Step(31);
    const Vector3 between = view().position();
    side->priority = 0;  // back to wide half way
    world.Step();
    EXPECT_NEAR(engine::Distance(view().position(), between), 0.0f, 1e-4f);  // no jump
    // The second blend has its own clock: 60 frames after its switch frame it has reached wide.
    world.Step(60);
    ExpectPose(view(), *camera, wide->State());
}

TEST_F(CameraBrainTest, TheStateDrivenSwitchMakesOneCameraLivePerAnimatorState) {
    auto controller = std::make_shared<engine::AnimatorController>("CameraRig");
    controller->AddLayer("Base Layer");
    for (const char* state : {"Main", "FinalCam", "Idle"}) {
        engine::AnimatorState definition;
        definition.name = state;
        // Layer 0 is the one added above. Main goes in first, and the test relies on the animator
        // starting in it.
        controller->AddState(0, definition);
    }
    StateDrivenCamera* rig = nullptr;
    Animator* animator = nullptr;
    world.Build([&] {
        GameObject* rigObject = world.Create("CameraRig");
        animator = rigObject->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        rig = rigObject->AddComponent<StateDrivenCamera>();
        rig->animator = animator;
        rig->instructions = {{"Main", wide}, {"FinalCam", side}};
    });
    world.Step();
    EXPECT_EQ(rig->ActiveCamera(), wide);
    EXPECT_FALSE(side->enabled());
    EXPECT_EQ(brain->ActiveVirtualCamera(), wide);

    animator->Play("FinalCam");
    world.Step();
    // Side wins with priority 5 against 10 because the rig has disabled wide within the same step,
    // before the brain made its choice.
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);
    EXPECT_FALSE(wide->enabled());
    EXPECT_TRUE(brain->IsBlending());
    world.Step(60);
    ExpectPose(view(), *camera, side->State());

    animator->Play("Idle");  // not listed: the cameras stay
    world.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), side);
}

}  // namespace
