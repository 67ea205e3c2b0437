/*
 * Plays short runs frame by frame and checks how the couple, the scenery, the drag control, the
 * cameras and the track pieces respond. Most tests build a run, step once so that components
 * start, and then drive them through the pointer, the input object or direct calls. StartRun marks
 * the point from which the couple moves and dragging works, so checks made before it expect no
 * motion. Expected distances rest on 60 steps to the second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "run/RunFixture.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/StateDrivenCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "run/movement/CameraBehaviour.h"
#include "run/movement/DragScript.h"
#include "run/movement/LayerCullDistances.h"
#include "run/movement/PlatformScript.h"
#include "run/movement/Rotate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Material.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class MovementTest : public RunFixture {};

TEST_F(MovementTest, OnlyTheFinishControlPointEndsTheLevelAndOnlyOnce) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    int ends = 0;
    s.levelManager->LevelEndEvent.Connect([&](LevelManager&) { ++ends; });
    // Control points on both sides of the finish, which is point 1, must leave the level running.
    for (int point : {0, 2}) {
        s.move->OnCPReached(point);
        EXPECT_EQ(ends, 0) << "point " << point;
    }
    s.move->OnCPReached(1);
    s.move->OnCPReached(1);
    EXPECT_EQ(ends, 1);
    // The counter began at 2 and point 1 was reported twice, so 3 rather than 4 shows that the
    // repeat did not advance it again.
    EXPECT_EQ(level()->Value(), 3);
}

TEST_F(MovementTest, TheCoupleRunsTheFittedPathAtTheTierSpeedAndStopsAtTheFinish) {
    RunScene s = BuildRun({.level = 5});
    world().Step(1);
    StartRun(s);
    const float z0 = s.holder->position().z;
    // Half a second at 18 units per second gives 9 units. One frame covers 0.3, so the tolerance
    // of 0.5 absorbs a frame of start-up delay but not a wrong speed tier.
    world().StepSeconds(0.5f);
    // 18 units per second on level 5.
    EXPECT_NEAR(s.holder->position().z - z0, 9.0f, 0.5f);
    ASSERT_TRUE(world().StepUntil([&] { return s.game->isFinal; }, 600));
    EXPECT_NEAR(s.holder->position().z, 50.0f, 0.5f);
    // Taken after the finish is reached, so the next half second would add about 9 units if the
    // couple were still running.
    const float stopped = s.holder->position().z;
    world().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.holder->position().z, stopped);  // paused at the level end
}

TEST_F(MovementTest, EnvironmentChangesEveryFiveLevelsAndKeepsItsSceneryOtherwise) {
    struct Case {
        int level;
        MyEnvironments environment;
        bool newScenery;
    };
    // The environment index is the level divided by five, rounded down: 4 gives 0, 9 gives 1, and
    // 25 gives 5, which wraps round to the first of the five. The rows must stay in this order,
    // because newScenery compares a row with the one before it.
    const Case cases[] = {{1, MyEnvironments::Skyscrapper, true}, {4, MyEnvironments::Skyscrapper, false},
                          {5, MyEnvironments::Sea, true},         {9, MyEnvironments::Sea, false},
                          {10, MyEnvironments::Desert, true},     {15, MyEnvironments::Forest, true},
                          {20, MyEnvironments::Asia, true},       {25, MyEnvironments::Skyscrapper, true}};
    EnvironmentController* env = nullptr;
    // Held across iterations as a Ref, so that it turns null when its set is destroyed. It starts
    // null, which makes the first row count as new scenery.
    Ref<GameObject> scenery;
    for (const Case& c : cases) {
        RunScene s = BuildRun({.level = c.level});
        world().Step(1);
        env = EnvironmentController::Instance();
        ASSERT_NE(env, nullptr);
        EXPECT_EQ(env->currentEnvironment, c.environment) << "level " << c.level;
        ASSERT_NE(env->currentObjects, nullptr);
        EXPECT_EQ(env->currentObjects != scenery, c.newScenery) << "level " << c.level;
        // Destruction takes effect during a step, so the old set is checked only after one more.
        world().Step(1);
        if (c.newScenery) {
            EXPECT_EQ(scenery, nullptr);  // the old set was destroyed
        }
        scenery = env->currentObjects;
        // The environment controller is left out of this teardown, which lets its scenery carry
        // over into the next run. The step after the loop completes the destruction before another
        // run is built.
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

TEST_F(MovementTest, EnvironmentSetsTheFogOfItsEntry) {
    BuildRun({.level = 2});
    EnvironmentController* env = EnvironmentController::Instance();
    // Entry 1 is the one that Sea selects. Fog is given to this entry alone, so going back to
    // Skyscrapper has to switch it off and not merely leave the last setting in place.
    env->myEnvironment[1].fogOn = true;
    env->myEnvironment[1].fogColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
    world().Step(1);
    env->SetEnvironment(MyEnvironments::Sea);
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogColor(), Color(0.2f, 0.3f, 0.4f, 1.0f));
    env->SetEnvironment(MyEnvironments::Skyscrapper);
    EXPECT_FALSE(engine::RenderSettings::fog());
}

TEST_F(MovementTest, DragFollowsTheFingerEasedAndStaysOnTheTrack) {
    RunScene s = BuildRun({.level = 2});
    DragScript* drag = nullptr;
    world().Build([&] { drag = world().CreateWith<DragScript>("Dragged", s.holder); });
    world().Step(1);
    const int width = engine::Screen::width();
    ASSERT_GT(width, 0);
    // Before the start the finger moves nothing.
    pointer().Press({100.0f, 300.0f});
    world().Step(1);
    // A full screen width is the largest swipe used here. After the start it would push the target
    // to its limit, so an x of exactly 0 shows that the input is ignored.
    pointer().Move({100.0f + static_cast<float>(width), 300.0f});
    world().Step(2);
    EXPECT_FLOAT_EQ(drag->transform().localPosition().x, 0.0f);
    // Ending this press keeps its travel out of the drag that begins after the start.
    pointer().Release();
    world().Step(1);

    StartRun(s);
    pointer().Press({0.0f, 300.0f});
    world().Step(1);
    // A quarter of the screen: 12 x 0.25 = 3 units.
    pointer().Move({0.25f * static_cast<float>(width), 300.0f});
    world().Step(1);
    // The target jumps to 3 in the same frame, while the object's own x trails behind it and needs
    // about half a second to settle.
    EXPECT_NEAR(drag->targetX, 3.0f, 1e-4f);
    EXPECT_LT(drag->transform().localPosition().x, 3.0f);  // eased, not jumped
    world().StepSeconds(0.5f);
    EXPECT_NEAR(drag->transform().localPosition().x, 3.0f, 0.02f);
    // Far to the right stops at 6.5.
    pointer().Move({static_cast<float>(width), 300.0f});
    world().Step(1);
    // A whole screen width asks for 12 x 1 = 12 units. The target itself is clamped to 6.5, so the
    // easing never aims beyond the track.
    EXPECT_FLOAT_EQ(drag->targetX, 6.5f);
    world().StepSeconds(0.5f);
    EXPECT_NEAR(drag->transform().localPosition().x, 6.5f, 0.02f);
    pointer().Release();
    world().Step(1);
    s.levelManager->LevelEnd();
    // No step runs after LevelEnd, so dragging must be switched off within the call itself.
    EXPECT_FALSE(drag->canDrag);
}

TEST_F(MovementTest, SetCameraMakesTheNamedViewLiveAndTheFirstTouchSwitchesToMain) {
    auto controller = std::make_shared<engine::AnimatorController>("CameraRig");
    controller->AddLayer("Base Layer");
    // The controller gets all six states, but only the first three are paired with virtual cameras
    // below. StartCam is added first and is the state the rig begins in.
    for (const char* state : {"StartCam", "Main", "FinalCam", "NameCam", "LeftNameCam", "RightNameCam"}) {
        engine::AnimatorState definition;
        definition.name = state;
        controller->AddState(0, definition);
    }
    RunScene s = BuildRun({.level = 2});
    CameraBehaviour* rig = nullptr;
    engine::CameraBrain* brain = nullptr;
    std::vector<engine::VirtualCamera*> cams;
    world().Build([&] {
        GameObject* rigObject = world().Create("CameraRig");
        auto* animator = rigObject->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        auto* driven = rigObject->AddComponent<engine::StateDrivenCamera>();
        driven->animator = animator;
        for (const char* state : {"StartCam", "Main", "FinalCam"}) {
            auto* v = world().CreateWith<engine::VirtualCamera>(state, &rigObject->transform());
            driven->instructions.push_back({state, v});
            cams.push_back(v);
        }
        // The test never assigns mainCam or brain on the rig, so the checks after the first steps
        // show that the rig finds this child by itself.
        GameObject* main = world().Create("Main Camera", &rigObject->transform());
        main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        rig = rigObject->AddComponent<CameraBehaviour>();
        // Links the game to the rig before the first step, so that the later touch on the input
        // object has a path to the camera.
        s.game->cameraBehaviour = rig;
    });
    world().Step(2);
    EXPECT_NE(rig->mainCam, nullptr);
    EXPECT_EQ(rig->brain, brain);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cams[0]);  // the first state
    s.input->InputDown();
    world().Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cams[1]);
    rig->SetCamera(MyVCam::FinalCam);
    world().Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cams[2]);
}

TEST_F(MovementTest, TrackPiecesTileByLengthSpinnersTurnAndCullDistancesReachTheCamera) {
    PlatformScript* piece = nullptr;
    Rotate* spinner = nullptr;
    engine::Camera* camera = nullptr;
    world().Build([&] {
        GameObject* track = world().Create("Track");
        // The stretch along z becomes the texture's y repeat: a scale of (1, 1, 8) gives a tiling
        // of (1, 8).
        track->transform().SetLocalScale({1.0f, 1.0f, 8.0f});
        track->AddComponent<engine::MeshRenderer>();
        piece = track->AddComponent<PlatformScript>();
        spinner = world().CreateWith<Rotate>("Coin");
        spinner->transform().SetEulerAngles({10.0f, 20.0f, 0.0f});
        camera = world().CreateWith<engine::Camera>("Camera");
        auto* cull = camera->gameObject().AddComponent<LayerCullDistances>();
        cull->cam = camera;
        cull->layerCullSpherical = true;
        // One mask may cover several layers: bits 3 and 5 share the distance 40, and bit 9 gets
        // 250. Layer 0 is in neither mask and must stay at 0.
        cull->data = {{engine::LayerMask{(1u << 3) | (1u << 5)}, 40.0f}, {engine::LayerMask{1u << 9}, 250.0f}};
    });
    world().Step(1);
    auto* r = piece->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(r->material()->GetTextureScale("_BaseMap"), Vector2(1.0f, 8.0f));
    // Read after the first step, at a little over 20 degrees. Adding 50 stays well below 360, so a
    // plain subtraction needs no wrap-around.
    const float y0 = spinner->transform().eulerAngles().y;
    world().Step(30);  // half a second: 50 degrees more about y
    EXPECT_NEAR(spinner->transform().eulerAngles().y - y0, 50.0f, 0.01f);
    // The x tilt staying at 10 shows that the spin adds to y alone.
    EXPECT_NEAR(spinner->transform().eulerAngles().x, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[3], 40.0f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[5], 40.0f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[9], 250.0f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances()[0], 0.0f);
    EXPECT_TRUE(camera->layerCullSpherical());
}

}  // namespace
