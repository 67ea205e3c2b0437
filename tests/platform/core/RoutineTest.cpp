/*
 * Checks on which frame each kind of routine wait resumes, and what ends a routine early. The
 * small coroutines below log the frame number into their Runner, while the fixture's World
 * advances time only when Step is called, which makes the numbers exact. The expected values rest
 * on 60 frames per second: 0.5 seconds is 30 steps and 0.1 seconds is 6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/World.h"

using testing_support::World;

namespace {

// Runs one routine and records on which frame each step resumed.
class Runner : public Behaviour {
public:
    std::vector<int> frames;
    void Mark() { frames.push_back(Time::frameCount()); }
};

Routine WaitSeconds(Runner& r, float s) {
    // Marked before the first wait, so the log also shows when StartRoutine itself ran the body.
    r.Mark();
    co_await Seconds{s};
    r.Mark();
}

Routine WaitReal(Runner& r, float s) {
    co_await RealSeconds{s};
    r.Mark();
}

Routine WaitFrames(Runner& r) {
    co_await NextFrame{};
    r.Mark();
    co_await Frames{3};
    r.Mark();
}

Routine WaitUntil(Runner& r, const bool& flag) {
    // The flag is captured by reference so that the caller's later change is seen; the caller's
    // variable must outlive the wait.
    co_await Until{[&flag] { return flag; }};
    r.Mark();
}

Routine WaitFixed(Runner& r) {
    co_await NextFixedStep{};
    // Stores 1 or 0 instead of a frame number: whether the resume happened inside the fixed step.
    r.frames.push_back(Time::inFixedTimeStep() ? 1 : 0);
}

Routine Child(Runner& r) {
    co_await NextFrame{};
    r.Mark();
}

Routine Parent(Runner& r) {
    co_await Child(r);
    r.Mark();
    co_await Child(r);
    r.Mark();
}

Routine Throwing(Runner& r) {
    co_await NextFrame{};
    r.Mark();
    throw std::runtime_error("routine failed");
}

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Initialised from world, so it has to stay declared after it.
    Runner* runner = world.CreateWith<Runner>("Runner");
};

TEST_F(RoutineTest, SecondsResumeOnTheFrameTheSummedScaledTimeReachesTheWait) {
    runner->StartRoutine(WaitSeconds(*runner, 0.5f));
    EXPECT_EQ(runner->frames, (std::vector<int>{0})) << "runs at once up to its first wait";
    world.Step(29);
    EXPECT_EQ(runner->frames.size(), 1u);
    world.Step(1);
    EXPECT_EQ(runner->frames, (std::vector<int>{0, 30}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroButRealOnesRunOn) {
    runner->StartRoutine(WaitSeconds(*runner, 0.1f));
    runner->StartRoutine(WaitReal(*runner, 0.1f));
    Time::SetTimeScale(0.0f);
    world.Step(12);
    // The 0 comes from the scaled routine's first mark and the 6 from the real wait. The scaled
    // wait has made no progress in these 12 frames, so it needs 6 more after the scale returns to
    // 1 and ends on frame 18.
    EXPECT_EQ(runner->frames, (std::vector<int>{0, 6}));
    Time::SetTimeScale(1.0f);
    world.Step(6);
    EXPECT_EQ(runner->frames, (std::vector<int>{0, 6, 18}));
}

TEST_F(RoutineTest, FrameUntilAndFixedWaits) {
    runner->StartRoutine(WaitFrames(*runner));
    world.Step(5);
    EXPECT_EQ(runner->frames, (std::vector<int>{1, 4}));

    runner->frames.clear();
    bool flag = false;
    runner->StartRoutine(WaitUntil(*runner, flag));
    world.Step(3);
    EXPECT_TRUE(runner->frames.empty());
    flag = true;
    world.Step();
    // Five steps, then three with the flag down, then one: the predicate is first true on frame 9.
    EXPECT_EQ(runner->frames, (std::vector<int>{9}));

    runner->frames.clear();
    runner->StartRoutine(WaitFixed(*runner));
    world.Step(2);
    EXPECT_EQ(runner->frames, (std::vector<int>{1}));
}

TEST_F(RoutineTest, AWaitStartedDuringUpdateNeverEndsInTheSameFrame) {
    class StartsInUpdate : public Runner {
    public:
        void Update() override {
            if (Time::frameCount() == 1) {
                StartRoutine(WaitFrames(*this));
                StartRoutine(WaitSeconds(*this, 0.0f));
            }
        }
    };
    auto* r = world.CreateWith<StartsInUpdate>();
    world.Step(5);
    // The zero-second routine marks 1 at its start and 2 on the next frame. The other marks 2
    // after NextFrame and 5 after three more frames.
    EXPECT_EQ(r->frames, (std::vector<int>{1, 2, 2, 5}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStep) {
    runner->StartRoutine(Parent(*runner));
    world.Step(3);
    // The parent goes on in the very frame its child ends, and the second child starts there too,
    // so each frame logs twice.
    EXPECT_EQ(runner->frames, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(RoutineTest, NeverResumesAfterItsObjectWasDeactivatedOrDestroyed) {
    runner->StartRoutine(WaitSeconds(*runner, 0.5f));
    world.Step(10);
    runner->gameObject().SetActive(false);
    // Deactivation ends the routine at once, without a Step, and activating the object again does
    // not bring it back.
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
    runner->gameObject().SetActive(true);
    world.Step(60);
    EXPECT_EQ(runner->frames, (std::vector<int>{0}));

    runner->StartRoutine(WaitSeconds(*runner, 0.5f));
    Object::Destroy(&runner->gameObject());
    world.Step(60);
    // Only the engine is asked here, since runner went away with its object.
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndStartOnInactiveObject) {
    RoutineHandle handle = runner->StartRoutine(WaitSeconds(*runner, 0.1f));
    EXPECT_TRUE(world.engine().routines().IsRunning(handle));
    runner->StopRoutine(handle);
    EXPECT_FALSE(world.engine().routines().IsRunning(handle));
    world.Step(20);
    EXPECT_EQ(runner->frames, (std::vector<int>{0}));

    runner->gameObject().SetActive(false);
    // On an inactive object the returned handle tests false, and the reason goes to the log as a
    // warning.
    EXPECT_FALSE(runner->StartRoutine(WaitSeconds(*runner, 0.1f)));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "is inactive"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    runner->StartRoutine(Throwing(*runner));
    world.Step(3);
    EXPECT_EQ(runner->frames, (std::vector<int>{1}));
    EXPECT_EQ(world.log().CountContaining(LogLevel::Error, "routine failed"), 1);
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, SteadyRoutineStartsReuseTheirFrames) {
    // Warm the frame pool, then check starts and ends keep working from it.
    for (int i = 0; i < 200; ++i) {
        runner->StartRoutine(WaitFrames(*runner));
        world.Step();
    }
    // A routine lives for four frames, so the last ones started are still waiting when the loop
    // ends. Each marks twice, which makes 400 marks for 200 starts.
    world.Step(5);
    EXPECT_EQ(world.engine().routines().RunningCount(), 0u);
    EXPECT_EQ(runner->frames.size(), 400u);
}

}  // namespace
