#include <gtest/gtest.h>

#include "platform/services/Haptics.h"
#include "run/RunFixture.h"
#include "support/AllocationCounter.h"
#include "support/CountingNew.inl"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class FlightAllocationTest : public RunFixture {
protected:
    long CountDuring(int frames) {
        testing_support::AllocationCounter counter;
        world().Step(frames);
        return counter.count();
    }
    static int Flying() {
        int n = 0;
        for (Stack* b : engine::FindObjectsOfType<Stack>()) n += b->hasPath ? 1 : 0;
        return n;
    }
    // Every bill of one hand takes off at once.
    void LaunchAll(int from) {
        const auto bills = Hand(from);
        for (Stack* b : bills) b->ActOnSwipe(-from);
    }
};

TEST_F(FlightAllocationTest, FramesWithHundredsOfBillsInFlightDoNotAllocate) {
    // 10 + 2 x 195 = 400 bills.
    RunScene s = BuildRun({.level = 2, .startStackCount = 195, .poolSize = 420});
    world().Step(1);
    ASSERT_EQ(s.game->totalCount, 400);
    // Warm the pools (routine frames, tweens) with one full exchange each way.
    LaunchAll(-1);
    LaunchAll(1);
    world().StepSeconds(0.5f);
    ASSERT_EQ(Flying(), 0);

    LaunchAll(-1);
    LaunchAll(1);
    world().Step(2);
    ASSERT_GE(Flying(), 300);
    EXPECT_EQ(CountDuring(5), 0);
    ASSERT_GE(Flying(), 300);  // still in the air: these were flight frames
}

TEST_F(FlightAllocationTest, AHeldSwipeLaunchingAndLandingEveryFrameDoesNotAllocate) {
    // Haptics go to the test's recorder, which keeps a list of cues; the device has none.
    engine::Haptics::SetHapticsActive(false);
    RunScene s = BuildRun({.level = 2, .startStackCount = 150, .poolSize = 320});
    world().Step(1);
    // Switched on as the level start does, without moving the couple towards the finish.
    s.input->inputOn = true;
    s.input->swipeOn = true;
    s.game->gameOn = true;
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    pointer().Move({600.0f, 300.0f});
    world().Step(60);  // warm-up: the rhythm runs, the first bills land
    ASSERT_GT(Flying(), 5);
    const std::size_t landedBefore = Hand(1).size();
    EXPECT_EQ(CountDuring(60), 0);
    EXPECT_GT(Flying(), 5);
    EXPECT_GT(Hand(1).size(), landedBefore + 20);  // landings happened in the window

}

}  // namespace
