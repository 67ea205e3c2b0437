/*
 * Feeds pointer presses, moves and releases to InputManager and checks the events it raises, its
 * swipe direction, and the bills that a held swipe sends across. A scene is built and stepped
 * once, StartRun switches the input on, and listeners are connected before the first press. The
 * rhythm tests run on a much shorter frame so that single bills can be counted.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

// Tallies what an InputManager raises. The listeners write into the fixture's counts member, so a
// test that builds several scenes has to clear it between them.
class InputTest : public RunFixture {
protected:
    struct Counts {
        int down = 0, hold = 0, up = 0;
        std::vector<int> swipes;
    };
    // To be called once per InputManager; a second call would connect the listeners again and
    // double the tallies.
    void Record(InputManager& input) {
        input.OnInputDown.Connect([this](InputManager&) { ++counts.down; });
        input.OnInputHold.Connect([this](InputManager&) { ++counts.hold; });
        input.OnInputUp.Connect([this](InputManager&) { ++counts.up; });
        input.SwipeEvent.Connect([this](InputManager&, const SwipeEventArgs& a) { counts.swipes.push_back(a.swipe); });
    }
    Counts counts;
};

// StartRun is left out, so input stays off and a full press, drag and release must pass without an
// event.
TEST_F(InputTest, NothingIsRaisedWhileInputIsOff) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    Record(*s.input);
    pointer().Press({100.0f, 100.0f});
    world().Step(2);
    pointer().Move({300.0f, 100.0f});
    world().Step(2);
    pointer().Release();
    world().Step(2);
    EXPECT_EQ(counts.down + counts.hold + counts.up, 0);
    EXPECT_TRUE(counts.swipes.empty());
    EXPECT_FALSE(s.input->hold);
}

TEST_F(InputTest, PressAndReleaseInPlaceRaisesDownHoldUpButNoSwipe) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    StartRun(s);
    Record(*s.input);
    pointer().Press({400.0f, 300.0f});
    world().Step(1);
    EXPECT_TRUE(s.input->hold);
    world().Step(2);
    pointer().Release();
    world().Step(1);
    EXPECT_EQ(counts.down, 1);
    // Hold is raised on the press frame too: 1 step plus 2 more make 3, and the release frame adds
    // none.
    EXPECT_EQ(counts.hold, 3);
    EXPECT_EQ(counts.up, 1);
    EXPECT_TRUE(counts.swipes.empty());
    EXPECT_FALSE(s.input->hold);
    EXPECT_EQ(s.input->MySwipe(), 0);
}

// A press at 500 and a move to 650 is 150 px, more than the 100 allowed, so the reference is
// pulled along to 550. Going back 99 px leaves the finger at 551, still to the right; 100 px lands
// on 550, which is no swipe; 101 px gives 549 and turns it to the left. Falling back to 0 raises
// no swipe event.
TEST_F(InputTest, TheReferenceTrailsTheFingerByAtMostMaxDistance) {
    struct Case {
        float back;  // pixels moved back to the left after 150 to the right
        int swipe;
        std::vector<int> events;
    };
    const Case cases[] = {{99.0f, 1, {1}}, {100.0f, 0, {1}}, {101.0f, -1, {1, -1}}};
    for (const Case& c : cases) {
        RunScene s = BuildRun({.level = 2});
        world().Step(1);
        StartRun(s);
        counts = {};
        Record(*s.input);
        pointer().Press({500.0f, 300.0f});
        world().Step(1);
        pointer().Move({650.0f, 300.0f});
        world().Step(5);  // holding still keeps the swipe
        EXPECT_EQ(s.input->MySwipe(), 1);
        EXPECT_FLOAT_EQ(s.input->distance, 100.0f);
        EXPECT_FLOAT_EQ(s.input->startXPos, 550.0f);
        pointer().Move({650.0f - c.back, 300.0f});
        world().Step(1);
        EXPECT_EQ(s.input->MySwipe(), c.swipe) << "back " << c.back;
        EXPECT_EQ(counts.swipes, c.events) << "back " << c.back;
        pointer().Release();
        world().Step(1);
        EXPECT_EQ(s.input->MySwipe(), 0);
        EXPECT_FLOAT_EQ(s.input->distance, 0.0f);
        // The next pass builds a full scene again, so this one's objects must go first, and the
        // step completes their removal.
        for (GameObject* go : {&s.levelManager->gameObject(), &s.game->gameObject(), &s.move->gameObject(),
                               &s.input->gameObject(), &s.path->gameObject()}) {
            Object::Destroy(go);
        }
        world().Step(1);
    }
}

// A frame much shorter than the 0.012 s rhythm, to see the rhythm itself.
class SwipeRhythmTest : public RunFixture {
protected:
    // At 0.0025 s a frame, 0.012 s is 4.8 frames, so a wait lasts 5.
    SwipeRhythmTest() : RunFixture(1.0f / 400.0f) {}
};

TEST_F(SwipeRhythmTest, AHeldSwipeSendsOneBillEveryTwelveMillisecondsUntilTheHandIsEmpty) {
    RunScene s = BuildRun({.level = 2, .startStackCount = 10});  // 25 bills on average per hand
    world().Step(1);
    StartRun(s);
    const int leftBefore = static_cast<int>(Hand(-1).size());
    // Seven bills are counted out one by one below, so the hand needs at least 8 for it not to run
    // dry during the check.
    ASSERT_GE(leftBefore, 8);
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    pointer().Move({560.0f, 300.0f});
    world().Step(1);
    EXPECT_EQ(s.input->MySwipe(), 1);
    EXPECT_EQ(static_cast<int>(Hand(-1).size()), leftBefore - 1);  // the first leaves at once
    // Each wait ends on the first frame at or after 0.012 s: 5 frames of 1/400 s.
    world().Step(5 * 6);
    EXPECT_EQ(static_cast<int>(Hand(-1).size()), leftBefore - 7);
    world().StepSeconds(1.0f);
    EXPECT_TRUE(Hand(-1).empty());
    // The total equals the right hand alone, so no bill is missing or still counted elsewhere.
    EXPECT_EQ(s.game->totalCount, static_cast<int>(Hand(1).size()));

    // Turning sends a bill of the other hand at once and keeps the rhythm.
    pointer().Move({440.0f, 300.0f});
    world().Step(1);
    EXPECT_EQ(s.input->MySwipe(), -1);
    // Taken after the turn has sent its first bill, so the 15 frames that follow account for
    // exactly 3 more.
    const std::size_t rightNow = Hand(1).size();
    world().Step(5 * 3);
    EXPECT_EQ(Hand(1).size(), rightNow - 3);

    // After the level end the repetition stops at its next step.
    s.game->gameOn = false;
    world().Step(6);
    // Six frames are one more than a wait, so a step that was already pending has passed before
    // the count is taken.
    const std::size_t frozen = Hand(1).size();
    world().StepSeconds(0.2f);
    EXPECT_EQ(Hand(1).size(), frozen);
}

// The left hand is emptied before the press, so the swipe to the right has nothing to send, and
// the right hand stays at 5 for 0.2 s. The repetition must go on all the same, or the bills added
// later would stay where they are.
TEST_F(SwipeRhythmTest, AnEmptySourceHandMovesNothingWhileTheRhythmGoesOn) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    StartRun(s);
    s.game->DestroyStacksOnHand(5, 0);
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    pointer().Move({560.0f, 300.0f});
    world().StepSeconds(0.2f);
    EXPECT_EQ(Hand(1).size(), 5u);
    // Bills arriving in the empty hand are sent on by the next step.
    s.game->CreateStacks(2, 0, true);
    // Two waits of 5 frames for the two bills, and one frame more because the bills may arrive in
    // the middle of a wait.
    world().Step(5 * 2 + 1);
    EXPECT_TRUE(Hand(-1).empty());
}

}  // namespace
