/*
 * Follows the level-end game from LevelEnd to its completed event: billing the stacks from both
 * hands, the couple's walk and climb, and the end of play. The tests build a scene, fill the hands
 * through StartWithHands, call LevelEnd and then step simulated time, because bills and couple
 * move over many frames. The controller's public fields, the recorded haptic cues and the count of
 * completed events show how far the sequence has come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "minigame/MinigameFixture.h"
#include "common/event_components/EventListener.h"
#include "platform/render/ParticleSystem.h"
#include "run/stack/Stack.h"

using minigametest::kFinishZ;
using minigametest::MinigameFixture;
using minigametest::MinigameScene;

namespace {

class TowerTest : public MinigameFixture {};

TEST_F(TowerTest, BillsStackRightThenLeftWithTheLongerHandsSurplusOnTop) {
    MinigameScene m = Build();
    StartWithHands(m, 1, 3);
    // Copies taken before LevelEnd, so the expected order below does not depend on what billing
    // does to the hands.
    const std::vector<Stack*> right = Hand(1);
    const std::vector<Stack*> left = Hand(-1);
    // Drops the cues of the run itself, so the arrivals counted later come from billing alone.
    haptics().Clear();
    m.run.levelManager->LevelEnd();

    MinigameController& c = *m.rig.controller;
    EXPECT_EQ(c.transform().position(), Vector3(0.0f, 0.0f, kFinishZ + 0.5f));
    EXPECT_EQ(c.startPoint.Get(), m.finish);
    ASSERT_EQ(c.money.size(), 4u);
    // With one bill on the left and three on the right, the hands alternate while both have bills;
    // right[1] and right[2] are the surplus.
    const std::vector<Stack*> order = {right[0], left[0], right[1], right[2]};
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(&c.money[k]->gameObject(), &order[k]->gameObject()) << k;
    }
    const Vector3 holder = c.characterHolder->position();
    // The main stack object is at its full height at once, 4 * 0.3 = 1.2, before the bills have
    // flown in.
    EXPECT_NEAR(c.mainStackObject->position().y - holder.y, 4 * 0.3f, 1e-5f);

    world().StepSeconds(0.4f);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Vector3 p = order[k]->transform().position();
        // Bills rest 0.3 apart, starting 0.05 above the holder: 0.05, 0.35, 0.65 and 0.95.
        EXPECT_NEAR(p.y, holder.y + 0.05f + 0.3f * static_cast<float>(k), 1e-4f) << k;
        EXPECT_NEAR(p.z, holder.z, 1e-4f) << k;
        EXPECT_NEAR(order[k]->transform().localScale().y, 0.5f, 1e-5f);
    }
    int arrivals = 0;
    for (const auto& cue : haptics().cues()) {
        // A bill's arrival is a custom cue with exactly these two values; preset cues are left out
        // of the count.
        if (!cue.preset && cue.intensity == 0.3f && cue.sharpness == 0.8f) ++arrivals;
    }
    EXPECT_EQ(arrivals, 4);
    EXPECT_NEAR(c.cameraFollowObject->localPosition().y, 4 * 0.3f, 1e-5f);

    // Turned over (right-hand bills one way, left-hand ones the other) and widened.
    world().StepSeconds(0.5f);
    for (Stack* bill : order) {
        EXPECT_NEAR(bill->transform().localScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(bill->transform().localScale().z, 1.5f, 1e-4f);
    }
    // A right-hand bill lay turned over by 180 degrees and now lies flat; a left-hand one the reverse.
    EXPECT_NEAR(engine::Angle(right[0]->transform().rotation(), engine::QuaternionIdentity()), 0.0f, 0.05f);
    EXPECT_NEAR(engine::Angle(left[0]->transform().rotation(), Euler({0.0f, 0.0f, 180.0f})), 0.0f, 0.05f);
}

TEST_F(TowerTest, CoupleWalksInAndClimbsOnTopBeforePlayStarts) {
    MinigameScene m = Build();
    StartWithHands(m, 2, 2);
    m.run.levelManager->LevelEnd();
    MinigameController& c = *m.rig.controller;
    world().Step(1);
    EXPECT_TRUE(m.manAnim->GetBool("isMoving"));
    EXPECT_TRUE(m.womanAnim->GetBool("isMoving"));
    world().StepSeconds(1.1f);
    EXPECT_NEAR(m.man->position().z, kFinishZ, 1e-4f);
    EXPECT_FALSE(c.active);
    world().StepSeconds(1.0f);
    // The couple moves as a chain, woman under man under holder. When play starts the man hangs
    // under the main stack object instead, as the bills do, so moving that one object carries
    // everything.
    EXPECT_EQ(m.woman->parent(), m.man);
    EXPECT_EQ(m.man->parent(), c.characterHolder.Get());
    EXPECT_FALSE(c.active);

    ASSERT_TRUE(world().StepUntil([&] { return c.active; }, 120));
    EXPECT_LT(world().engine().time().time, 3.3);
    EXPECT_EQ(m.man->parent(), c.mainStackObject.Get());
    EXPECT_NEAR(m.man->position().y, c.characterHolder->position().y + 4 * 0.3f, 1e-4f);
    for (const auto& piece : c.money) EXPECT_EQ(piece->transform().parent(), c.mainStackObject.Get());
    EXPECT_TRUE(m.rig.steering->inputActive);
}

TEST_F(TowerTest, EmptyHandsEndInTheFirstPlayFrameAndStillSendTheEvent) {
    MinigameScene m = Build();
    StartWithHands(m, 0, 0);
    haptics().Clear();
    m.run.levelManager->LevelEnd();
    MinigameController& c = *m.rig.controller;
    EXPECT_TRUE(c.money.empty());
    EXPECT_NEAR(c.mainStackObject->localPosition().y, 0.0f, 1e-6f);
    ASSERT_TRUE(world().StepUntil([&] { return c.active; }, 600));
    EXPECT_EQ(CompletedCount(), 0);
    // Play does become active with no bills; the end and its event come one frame later, which is
    // why the count is still 0 above.
    world().Step(1);
    EXPECT_FALSE(c.active);
    EXPECT_FALSE(m.rig.steering->inputActive);
    EXPECT_EQ(CompletedCount(), 1);
    ASSERT_FALSE(haptics().cues().empty());
    EXPECT_EQ(haptics().cues().back().preset, engine::HapticPreset::Success);
    EXPECT_EQ(engine::FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    // A further second of frames shows that the event is not sent again.
    world().StepSeconds(1.0f);
    EXPECT_EQ(CompletedCount(), 1);
}

TEST_F(TowerTest, CompletionReachesAnAuthoredListenerOfTheEvent) {
    MinigameScene m = Build();
    StartWithHands(m, 1, 1);
    int responses = 0;
    world().Build([&] {
        auto* listener = world().CreateWith<Events::EventListener>("LevelEndOpener");
        listener->events.push_back(completedEvent());
        listener->response.AddListener([&responses] { ++responses; });
    });
    m.run.levelManager->LevelEnd();
    ASSERT_TRUE(world().StepUntil([&] { return CompletedCount() > 0; }, 2000));
    // The listener holds the same event object that CompletedCount watches, and one completion
    // must call its response exactly once.
    EXPECT_EQ(responses, 1);
}

}  // namespace
