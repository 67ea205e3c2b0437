/*
 * Sends bills from hand to hand with ActOnSwipe and follows them frame by frame until hasPath
 * clears, then compares the hand lists, the hand counters, the bill's own index and side, and its
 * resting pose. A launch takes the bill out of its list at once, and it joins a list again only on
 * landing, so a bill in the air is in neither hand. Swipes during a flight go through the input's
 * SwipeEvent and turn the bill round. The later tests cover what a landing sets off: haptics, the
 * scale punch and the completion of a finished level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "run/RunFixture.h"
#include "platform/services/Haptics.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class StackFlightTest : public RunFixture {
protected:
    // The single step runs the scene's first frame, after which each hand holds five bills.
    // Launching earlier would find no bill to take from Hand(-1).
    RunScene Ready() {
        RunScene s = BuildRun({.level = 2});
        world().Step(1);
        return s;
    }
    // Gives the distance of the z angle from a whole turn, between 0 and 180. A bill at rest may
    // read 359.99 instead of 0: the remainder is -0.01 and the result 0.01. Half turns of 180 and
    // -180 both give 180.
    static float RotationZ(const Stack& b) {
        const float z = b.transform().localEulerAngles().z;
        return std::fabs(std::remainder(z, 360.0f));
    }
};

TEST_F(StackFlightTest, ALaunchFromXMinusTwoFliesPointOneTwoSixSecondsToTheTopOfTheRightHand) {
    RunScene s = Ready();
    Stack* bill = Hand(-1).back();
    ASSERT_NEAR(bill->transform().position().x, -2.0f, 1e-5f);
    bill->ActOnSwipe(1);
    EXPECT_NEAR(bill->newDuration, 0.6f * 0.03f * 7.0f, 1e-6f);
    EXPECT_TRUE(bill->hasPath);
    // The launch has moved one bill out of the left list and counter, the right list has not
    // gained it yet, and totalCount still includes it: 4 + 5 + 1 in the air = 10.
    EXPECT_EQ(Hand(-1).size(), 4u);
    EXPECT_EQ(Hand(1).size(), 5u);
    EXPECT_EQ(s.game->Left(), 4);
    EXPECT_EQ(s.game->totalCount, 10);
    // At 60 fps the eighth frame step passes 0.126 s.
    world().Step(7);
    EXPECT_TRUE(bill->hasPath);
    EXPECT_GT(bill->transform().localPosition().y, 2.0f);  // over the couple
    // Seven steps make about 0.117 s and eight about 0.133 s, so the 0.126 s flight has to end in
    // this very step.
    world().Step(1);
    EXPECT_FALSE(bill->hasPath);
    ASSERT_EQ(Hand(1).size(), 6u);
    EXPECT_EQ(Hand(1).back(), bill);
    EXPECT_EQ(bill->stackIndex, 5);
    EXPECT_EQ(bill->playerChar, PlayerChar::Right);
    EXPECT_EQ(bill->swipeDirection, SwipeDirection::Right);
    EXPECT_EQ(s.game->Right(), 6);
    const Vector3 p = bill->transform().localPosition();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    // The hand's anchor is at y = 1 and bills lie 0.1 apart, so index 5 rests at 1 + 5 * 0.1 =
    // 1.5.
    EXPECT_NEAR(p.y, 1.0f + 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(RotationZ(*bill), 180.0f, 0.01f);
}

TEST_F(StackFlightTest, ASwipeAgainstTheFlightBringsTheBillBackOnTopOfTheHandItLeft) {
    struct Case {
        int from;  // side the bill leaves
        float restZ;
    };
    // Both directions are tried because the resting angle depends on the side: 0 in the left hand,
    // 180 in the right.
    for (const Case& c : {Case{-1, 0.0f}, Case{1, 180.0f}}) {
        RunScene s = Ready();
        Stack* bill = Hand(c.from).back();
        bill->ActOnSwipe(-c.from);
        world().Step(3);
        ASSERT_TRUE(bill->hasPath);
        // The swipe against the flight, as the input raises it (without its repetition).
        s.input->SwipeEvent.Emit(*s.input, SwipeEventArgs{c.from});
        // The sign is relative to the launch, not to left or right: it is -1 for both cases once
        // the bill has been turned back.
        EXPECT_EQ(bill->directionChanger, -1.0f);
        ASSERT_TRUE(world().StepUntil([&] { return !bill->hasPath; }, 30));
        world().StepSeconds(bill->newDuration);  // the turn back has finished too
        const auto hand = Hand(c.from);
        ASSERT_EQ(hand.size(), 5u) << "from " << c.from;
        EXPECT_EQ(hand.back(), bill);
        EXPECT_EQ(bill->stackIndex, 4);
        EXPECT_EQ(static_cast<int>(bill->playerChar), c.from);
        EXPECT_NEAR(bill->transform().localPosition().y, 1.4f, 1e-5f);
        EXPECT_NEAR(RotationZ(*bill), c.restZ, 0.01f);
        // The counter lowered at launch is raised again on the same side, and the hand the bill
        // never reached stays at five.
        EXPECT_EQ(s.game->CountOf(c.from), 5);
        EXPECT_EQ(s.game->CountOf(-c.from), 5);
        // The next case builds its own run, so the objects of this one are destroyed and a frame
        // is run first.
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

TEST_F(StackFlightTest, ASecondTurnSendsTheBillOnToTheOtherHand) {
    RunScene s = Ready();
    Stack* bill = Hand(-1).back();
    bill->ActOnSwipe(1);
    world().Step(3);
    s.input->SwipeEvent.Emit(*s.input, SwipeEventArgs{-1});
    world().Step(1);
    s.input->SwipeEvent.Emit(*s.input, SwipeEventArgs{1});
    // Two turns cancel out: the first made the value -1, the second brings it back to 1, and the
    // bill lands where it was first sent.
    EXPECT_EQ(bill->directionChanger, 1.0f);
    ASSERT_TRUE(world().StepUntil([&] { return !bill->hasPath; }, 30));
    EXPECT_EQ(Hand(1).back(), bill);
    EXPECT_EQ(Hand(-1).size(), 4u);
}

TEST_F(StackFlightTest, ALaunchTowardsTheHandItRestsInLeavesItThere) {
    RunScene s = Ready();
    Stack* bill = Hand(-1).back();
    const Vector3 before = bill->transform().localPosition();
    bill->ActOnSwipe(-1);
    EXPECT_FALSE(bill->hasPath);
    // Ten steps are longer than the eight a normal flight from here takes, so a flight that
    // started late would show up in the checks below.
    world().Step(10);
    EXPECT_EQ(Hand(-1).back(), bill);
    EXPECT_EQ(s.game->Left(), 5);
    EXPECT_EQ(bill->transform().localPosition(), before);
}

TEST_F(StackFlightTest, ABillLandingInAnEmptyHandSitsOnTheAnchor) {
    RunScene s = Ready();
    s.game->DestroyStacksOnHand(5, 0);
    Stack* bill = Hand(1).back();
    bill->ActOnSwipe(-1);
    ASSERT_TRUE(world().StepUntil([&] { return !bill->hasPath; }, 60));
    // With no bill below it the landing bill takes index 0, which adds nothing to the anchor's
    // height of 1.
    EXPECT_EQ(bill->stackIndex, 0);
    const Vector3 p = bill->transform().localPosition();
    EXPECT_NEAR(p.x, -2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(StackFlightTest, LandingsVibrateUnlessHapticsAreOffAndPunchOnlyWithTheScaleEffect) {
    struct Case {
        bool hapticsOn;
        int noMoneyEffect;
    };
    // The two cases switch both settings together: haptics on without the punch, then haptics off
    // with it. A no_money_effect of 0 is the value that allows the punch.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        remote().Set("no_money_effect", c.noMoneyEffect);
        engine::Haptics::SetHapticsActive(c.hapticsOn);
        RunScene s = Ready();
        // Drops whatever was recorded while the scene was set up, so the single cue expected below
        // belongs to the landing.
        haptics().Clear();
        Stack* bill = Hand(-1).back();
        bill->ActOnSwipe(1);
        ASSERT_TRUE(world().StepUntil([&] { return !bill->hasPath; }, 30));
        if (c.hapticsOn) {
            ASSERT_EQ(haptics().cues().size(), 1u);
            EXPECT_FLOAT_EQ(haptics().cues()[0].intensity, 0.55f);
            EXPECT_FLOAT_EQ(haptics().cues()[0].sharpness, 0.35f);
        } else {
            EXPECT_TRUE(haptics().cues().empty());
        }
        // Three frames after the landing the punch is under way and the scale is off its rest
        // value. The further 0.25 s lets it settle back.
        world().Step(3);
        const bool punched = bill->transform().localScale() != StackHandler::initialScale;
        EXPECT_EQ(punched, c.noMoneyEffect == 0);
        world().StepSeconds(0.25f);
        EXPECT_EQ(bill->transform().localScale(), StackHandler::initialScale);
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

TEST_F(StackFlightTest, TheLastBillLandingAfterTheFinishCompletesTheLevelOnce) {
    RunScene s = Ready();
    runtest::EventCounter& completed = CountLevelCompleted();
    Stack* first = Hand(-1).back();
    first->ActOnSwipe(1);
    Stack* second = Hand(-1).back();
    second->ActOnSwipe(1);
    // Only the flag is set and LevelEnd is not called, so the completion has to come from the
    // landings.
    s.game->isFinal = true;  // the run is over, the bills are still flying
    world().Step(2);
    EXPECT_EQ(completed.count, 0);
    ASSERT_TRUE(world().StepUntil([&] { return !first->hasPath && !second->hasPath; }, 30));
    EXPECT_EQ(completed.count, 1);

    // With the finish itself sending first, later landings add nothing.
    Hand(-1).back()->ActOnSwipe(1);
    s.levelManager->LevelEnd();
    // 0.3 s outlasts the flight, so the third landing falls within the wait and the count must
    // still be one.
    world().StepSeconds(0.3f);
    EXPECT_EQ(completed.count, 1);
}

TEST_F(StackFlightTest, HeldSwipeAtTheFinishSendsTheEventOnceWhenTheLastFlightLands) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    runtest::EventCounter& completed = CountLevelCompleted();
    StartRun(s);
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    // The pointer is never released, so the swipe is still held when the finish is reached and
    // bills can be in the air at that moment.
    pointer().Move({600.0f, 300.0f});
    ASSERT_TRUE(world().StepUntil([&] { return s.game->isFinal; }, 600));
    world().StepSeconds(0.5f);
    EXPECT_EQ(completed.count, 1);
    // After the half second no bill is flying any more, so the total has to equal the two lists
    // together.
    EXPECT_EQ(s.game->totalCount, static_cast<int>(Hand(-1).size() + Hand(1).size()));
    EXPECT_EQ(levelMoneyAmount_->Value(), 10);
}

}  // namespace
