/*
 * Sets up the scene that the minigame tests share: the run scene plus a finish line, a man and a
 * woman, and a rig with generator and controller. Build steps no frame, so a test can change
 * settings() before it and then step the world itself. StartWithHands followed by CompleteAndClimb
 * brings the scene to the moment the controller turns active. One settings object serves the whole
 * fixture, and the completion event stored in it feeds the fixture's counter.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/events/EventContext.h"
#include "common/events/EventExtensions.h"
#include "content/minigame/MinigamePrefabs.h"
#include "content/minigame/MinigameRig.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameGenerator.h"
#include "minigame/MinigameMoney.h"
#include "minigame/MinigameObstacle.h"
#include "minigame/MinigamePlatformArea.h"
#include "minigame/MinigameSettings.h"
#include "minigame/MinigameTypes.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "run/RunFixture.h"

namespace minigametest {

inline constexpr float kFinishZ = 50.0f;

// The raw pointers refer to objects of the fixture's world. RebuildRig replaces rig, so a
// generator, controller or area pointer taken earlier must be read again afterwards.
struct MinigameScene {
    runtest::RunScene run;
    MinigameRig rig;
    // Kept after Build so that RebuildRig can hand the same couple, settings and events to the
    // next rig.
    MinigameRigDef def;
    Transform* finish = nullptr;
    Transform* man = nullptr;
    Transform* woman = nullptr;
    engine::Animator* manAnim = nullptr;
    engine::Animator* womanAnim = nullptr;
};

// The run scene of the run tests with the minigame built from its prefabs
// behind the finish line; nothing has run yet.
class MinigameFixture : public runtest::RunFixture {
protected:
    MinigameFixture() {
        RegisterMinigameTypes();
        RegisterMinigamePrefabs();
        settings_ = engine::CreateInstance<MinigameSettings>();
        completed_ = engine::CreateInstance<Events::EventContext>();
        settings_->minigameCompletedEvent = completed_;
        // A course without walls unless a test asks for them.
        settings_->platformAreaCount = 6.0f;
        // The six areas have indices 0 to 5, so a first obstacle area of 100 is out of reach.
        // Tests that want generated walls lower this value and the next one.
        settings_->firstObstacleArea = 100;
        settings_->constantAreaObstacleCount = 100;
        settings_->paColor1 = {0.0f, 1.0f, 0.0f, 1.0f};
        settings_->paColor2 = {0.0f, 0.0f, 1.0f, 1.0f};
    }

    MinigameSettings& settings() { return *settings_; }

    // The run scene comes first because it supplies the holder that carries the couple, and def
    // must be filled before BuildMinigameRig reads it.
    MinigameScene Build(const runtest::RunOptions& options = {}) {
        MinigameScene m;
        m.run = BuildRun(options);
        world().Build([&] {
            m.finish = &world().Create("FinishLine")->transform();
            m.finish->SetPosition({0.0f, 0.0f, kFinishZ});
            m.run.game->finishLine = m.finish;
            m.man = &world().Create("Man", m.run.holder)->transform();
            m.man->SetLocalPosition({1.0f, 0.0f, 0.0f});
            m.woman = &world().Create("Woman", m.run.holder)->transform();
            m.woman->SetLocalPosition({-1.0f, 0.0f, 0.0f});
            m.manAnim = m.man->gameObject().AddComponent<engine::Animator>();
            m.manAnim->SetRuntimeAnimatorController(CoupleController());
            m.womanAnim = m.woman->gameObject().AddComponent<engine::Animator>();
            m.womanAnim->SetRuntimeAnimatorController(CoupleController());
            m.def.settings = settings_;
            m.def.levelCompletedEvent = levelCompleted_;
            m.def.manT = m.man;
            m.def.womanT = m.woman;
            m.def.manAnim = m.manAnim;
            m.def.womanAnim = m.womanAnim;
            m.rig = BuildMinigameRig(m.def);
        });
        // Registered once here and not in RebuildRig, since the event outlives the rig.
        Events::EventExtensions::AddListener(completed_, &completedCount_, &runtest::EventCounter::OnVoid);
        return m;
    }

    // Throws the course and the controller away and builds them anew from the
    // settings as they stand now; their first frame runs.
    void RebuildRig(MinigameScene& m) {
        // Walls have no parent, so destroying the generator does not take them along and the loop
        // removes them one by one. The frame before the new build keeps old and new objects apart.
        Object::Destroy(&m.rig.generator->gameObject());
        Object::Destroy(&m.rig.controller->gameObject());
        for (MinigameObstacle* wall : engine::FindObjectsOfType<MinigameObstacle>()) Object::Destroy(&wall->gameObject());
        world().Step(1);
        world().Build([&] { m.rig = BuildMinigameRig(m.def); });
        world().Step(1);
    }

    // First frame (course, start stacks), then the hands cut down to the given sizes.
    void StartWithHands(MinigameScene& m, int left, int right) {
        world().Step(1);
        const int l = static_cast<int>(StackHandler::leftHandStackList.size());
        const int r = static_cast<int>(StackHandler::rightHandStackList.size());
        // Both calls use the counts from before any change. With 5 and 5 in hand and 3 and 6
        // wanted, this creates 0 and 1, then the next line destroys 2 and 0.
        if (left > l || right > r) m.run.game->CreateStacks(std::max(0, left - l), std::max(0, right - r), true);
        m.run.game->DestroyStacksOnHand(std::max(0, l - left), std::max(0, r - right));
        ASSERT_EQ(static_cast<int>(StackHandler::leftHandStackList.size()), left);
        ASSERT_EQ(static_cast<int>(StackHandler::rightHandStackList.size()), right);
    }

    // The level ends and the couple rides off on its tower (play running).
    void CompleteAndClimb(MinigameScene& m) {
        // Waits at most 600 frames. A failed ASSERT leaves only this helper, not the test that
        // called it.
        m.run.levelManager->LevelEnd();
        ASSERT_TRUE(world().StepUntil([&] { return m.rig.controller->active; }, 600));
    }

    // A wall of the minigame prefab standing on the floor, centred at (x, z).
    MinigameObstacle* PlaceWall(float x, float z, float height) {
        GameObject* go = engine::Instantiate(*engine::Prefab::Find(kMinigameWallPrefab), Vector3{x, 0.0f, z},
                                             engine::QuaternionIdentity());
        auto* wall = go->GetComponent<MinigameObstacle>();
        wall->SetHeight(height, 1.0f);
        return wall;
    }

    int CompletedCount() const { return completedCount_.count; }
    Events::EventContext* completedEvent() { return completed_; }

private:
    // There is a single state, so setting isMoving or firing jump leads to no other state.
    static std::shared_ptr<const engine::AnimatorController> CoupleController() {
        engine::AnimatorController c("MinigameTest.Couple");
        c.AddBool("isMoving").AddTrigger("jump");
        const int layer = c.AddLayer("Base");
        c.AddState(layer, engine::AnimatorState{"Idle", 1.0f, true, 1.0f, {}});
        return std::make_shared<const engine::AnimatorController>(std::move(c));
    }

    MinigameSettings* settings_ = nullptr;
    Events::EventContext* completed_ = nullptr;
    // The event is given this member's address, so the fixture must live as long as the event can
    // be raised.
    runtest::EventCounter completedCount_;
};

}  // namespace minigametest
