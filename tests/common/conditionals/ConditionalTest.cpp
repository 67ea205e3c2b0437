/*
 * Runs Conditional steps frame by frame and checks when their actions, completions and chained
 * steps fire, how failures are contained, and how step objects and handles live. A static call
 * such as Wait takes a step from the ConditionalsModule's pool, the chained calls configure it,
 * and each world step lets the module update the running ones. A finished step returns to the pool
 * and is later handed out for new work. That is why plain references are good until completion,
 * while a ConditionalHandle can tell one use of an object from the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalHandle.h"
#include "common/conditionals/ConditionalsModule.h"
#include "support/World.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::ConditionalExtensions;
using Ambergrid::Modules::ConditionalHandle;
using Ambergrid::Modules::ConditionalsModule;
using engine::LogLevel;

namespace {

// Steps of 1/8 s are exact in binary, so "after 0.5 s" is exactly frame 4.
constexpr float kStep = 0.125f;

class ConditionalTest : public ::testing::Test {
protected:
    testing_support::World world{1, kStep};
    // Asking for the instance creates the module, so its pool is filled before a test body begins.
    ConditionalsModule& module = *ConditionalsModule::Instance();

    // The frame (1-based) at which `fired` first became true, 0 if never.
    template <class Pred>
    int FrameWhen(Pred fired, int maxFrames = 100) {
        // The world steps before the predicate is asked, so something already true at the call is
        // reported as frame 1. Stepping stops at the first hit, and whatever a test does next
        // continues from that frame.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.Step();
            if (fired()) return frame;
        }
        return 0;
    }
};

TEST_F(ConditionalTest, WaitRunsOnceWhenTheSummedScaledStepsReachItsTime) {
    int runs = 0;
    Conditional::Wait(0.5f).Do([&] { ++runs; });
    // Four steps of 0.125 s add up to exactly 0.5 s.
    EXPECT_EQ(FrameWhen([&] { return runs > 0; }), 4);
    world.Step(10);
    EXPECT_EQ(runs, 1);

    int scaled = 0, unscaled = 0;
    engine::Time::SetTimeScale(0.0f);
    Conditional::Wait(0.5f).Do([&] { ++scaled; });
    // UnscaledTime is set after the action but before any update, which is soon enough. Eight
    // frames bring this wait 1 s of real time, while the scaled one receives nothing.
    Conditional::Wait(0.5f).Do([&] { ++unscaled; }).UnscaledTime(true);
    world.Step(8);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    engine::Time::SetTimeScale(1.0f);
    // No scaled time was gathered while the scale was zero, so the wait still needs its full four
    // frames.
    EXPECT_EQ(FrameWhen([&] { return scaled > 0; }), 4);
}

TEST_F(ConditionalTest, WaitFramesFiresAtTheNthUpdate) {
    struct Case {
        int frames;
        int firesAt;
    };
    // Zero and one behave alike because a step is first examined in the next update, not at the
    // call.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        bool fired = false;
        Conditional::WaitFrames(c.frames).Do([&] { fired = true; });
        EXPECT_EQ(FrameWhen([&] { return fired; }), c.firesAt) << "WaitFrames(" << c.frames << ")";
    }
}

TEST_F(ConditionalTest, RepeatAndRepeatNowCallTheActionTheStatedNumberOfTimes) {
    struct Case {
        bool now;
        int repetitions;
        int callsAtOnce;
        int callsInAll;
    };
    // The immediate call of RepeatNow counts as one of its repetitions, so three means one now and
    // two later. A count of zero still gives one call in both forms.
    for (const Case c : {Case{false, 2, 0, 2}, Case{false, 0, 0, 1}, Case{false, 1, 0, 1},
                         Case{true, 3, 1, 3}, Case{true, 1, 1, 1}, Case{true, 0, 1, 1}}) {
        int calls = 0;
        if (c.now) {
            Conditional::RepeatNow(0.1f, c.repetitions, [&] { ++calls; });
        } else {
            Conditional::Repeat(0.1f, c.repetitions, [&] { ++calls; });
        }
        EXPECT_EQ(calls, c.callsAtOnce) << (c.now ? "RepeatNow " : "Repeat ") << c.repetitions;
        // Forty frames are 5 s, far more than three periods need even when each takes a whole
        // frame.
        world.Step(40);
        EXPECT_EQ(calls, c.callsInAll) << (c.now ? "RepeatNow " : "Repeat ") << c.repetitions;
    }
}

TEST_F(ConditionalTest, RepeatCallsOncePerPeriodAndDropsTheOvershoot) {
    std::vector<int> frames;
    // The frame counter is already running, so frames are counted from the moment of the request.
    int start = engine::Time::frameCount();
    Conditional::Repeat(0.25f, 3, [&] { frames.push_back(engine::Time::frameCount() - start); });
    world.Step(20);
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 6}));

    // 0.3 s periods on 0.125 s frames: each period restarts from the frame it fired.
    frames.clear();
    start = engine::Time::frameCount();
    Conditional::Repeat(0.3f, 2, [&] { frames.push_back(engine::Time::frameCount() - start); });
    world.Step(20);
    // A 0.3 s period is reached at 0.375 s, in frame 3. The 0.075 s overshoot is dropped; were it
    // carried over, the second call would come at 0.625 s, in frame 5 instead of 6.
    EXPECT_EQ(frames, (std::vector<int>{3, 6}));
}

TEST_F(ConditionalTest, CancelSkipsTheActionButStillCompletesAndChains) {
    int actions = 0, completions = 0, chained = 0;
    Conditional& step =
        Conditional::Wait(1.0f).Do([&] { ++actions; }).OnComplete([&] { ++completions; });
    ConditionalExtensions::ThenWaitFrames(step, 1).Do([&] { ++chained; });
    world.Step(2);
    // Cancel just marks the step, and the next update completes it without its action. The
    // reference is not used after that, because the object has gone back to the pool.
    step.Cancel();
    world.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(actions, 0);
    // The chained step is started by the completion and counts its one frame from the following
    // update.
    world.Step();
    EXPECT_EQ(chained, 1);
    world.Step(20);
    EXPECT_EQ(actions, 0);

    bool stop = false;
    int ticks = 0, done = 0;
    Conditional::WaitFrames(100)
        .Do([&] { ++ticks; })
        .CancelIf([&] { return stop; })
        .OnComplete([&] { ++done; });
    world.Step(3);
    // The condition is checked in each update, long before the 100 frames are over, and ends the
    // step in the same way as Cancel.
    stop = true;
    world.Step();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(ConditionalTest, ChainedWaitsAddUp) {
    bool fired = false;
    // The waits take 8 and 16 frames, and the handover costs none in between.
    ConditionalExtensions::ThenWait(Conditional::Wait(1.0f), 2.0f).Do([&] { fired = true; });
    // The chained step starts in the frame the first finishes and runs from the next.
    EXPECT_EQ(FrameWhen([&] { return fired; }), 24);

    int ran = 0;
    bool open = false;
    ConditionalExtensions::ThenIf(Conditional::WaitFrames(1), [&] { return open; }).Do([&] { ++ran; });
    world.Step(5);
    EXPECT_EQ(ran, 0);
    open = true;
    world.Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(ConditionalTest, IfWhileAndForFollowTheirConditions) {
    bool ready = false;
    int ifRuns = 0;
    Conditional::If([&] { return ready; }).Do([&] { ++ifRuns; });
    int whileRuns = 0, whileDone = 0;
    // The condition changes the budget, so it must be evaluated once per update. It is true for 3,
    // 2 and 1, which gives three runs, and the fourth check finds 0 and completes the step.
    int budget = 3;
    Conditional::While([&] { return budget-- > 0; }).Do([&] { ++whileRuns; }).OnComplete([&] {
        ++whileDone;
    });
    int forRuns = 0;
    Conditional::For(0.5f).Do([&] { ++forRuns; });

    world.Step(3);
    EXPECT_EQ(ifRuns, 0);
    ready = true;
    world.Step(10);
    EXPECT_EQ(ifRuns, 1);
    EXPECT_EQ(whileRuns, 3);
    EXPECT_EQ(whileDone, 1);
    // The clock is below start + 0.5 s in the updates of frames 1 to 3.
    EXPECT_EQ(forRuns, 3);
}

TEST_F(ConditionalTest, ASuppressedFailureIsLoggedTwiceAndTheOtherStepsRunOn) {
    int other = 0, chained = 0;
    Conditional::WaitFrames(1).Do([&] { ++other; });
    Conditional& failing = Conditional::WaitFrames(1)
                               .Do([] { throw std::runtime_error("action broke"); })
                               .SuppressExceptions(true);
    ConditionalExtensions::ThenWaitFrames(failing, 0).Do([&] { ++chained; });
    Conditional::WaitFrames(1).Do([&] { ++other; });

    world.Step();

    EXPECT_EQ(other, 2);  // before and after the failing one, in the same frame
    // Count compares whole messages, so this text and the bare one below are two separate entries
    // although the first contains the second.
    EXPECT_EQ(world.log().Count(LogLevel::Info,
                                "Exception encountered in conditional, removing "
                                "chain.\nstd::runtime_error: action broke"),
              1);
    EXPECT_EQ(world.log().Count(LogLevel::Info, "std::runtime_error: action broke"), 1);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    world.Step(5);
    // The failure removes the whole chain, so the step waiting behind it is dropped, and both
    // objects are back in the pool.
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(module.RunningCount(), 0);
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
}

TEST_F(ConditionalTest, AnUnsuppressedFailureEndsTheWalkForThisFrame) {
    int earlier = 0, completions = 0;
    Conditional::WaitFrames(1).Do([&] { ++earlier; });
    Conditional::WaitFrames(1).Do([] { throw std::logic_error("no"); }).OnComplete([&] {
        ++completions;
    });

    world.Step();
    // The step requested first has not run, because the walk goes from the newest step to the
    // oldest and the exception ended it early. It leaves the module's Update, which is where the
    // error entry comes from.
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "removing chain.\nstd::logic_error: no"),
              1);
    EXPECT_EQ(world.log().Count(
                  LogLevel::Error,
                  "Exception in ConditionalsModule.Update of 'ConditionalsModule_Instance': no"),
              1);
    world.Step();
    // The failing step was removed before the exception went on, so the next update reaches the
    // older one. Its completion callback is not called.
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(ConditionalTest, TheEmptyPoolGrowsByOneAndSaysSo) {
    for (int n = 0; n < ConditionalsModule::POOL_CAPACITY; ++n) Conditional::WaitFrames(100);
    EXPECT_EQ(module.PoolCount(), 0);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "pool is empty"), 0);

    Conditional& extra = Conditional::WaitFrames(100);

    EXPECT_EQ(
        world.log().Count(LogLevel::Info,
                          "Conditional pool is empty! Creating new conditional. New size: 257"),
        1);
    // Ids start at 0, so the 256 pooled steps hold 0 to 255 and the extra one gets 256.
    EXPECT_EQ(extra.id, 256);
    EXPECT_EQ(module.currentCapacity, 257);
    EXPECT_EQ(module.RunningCount(), 257);
}

// The module is added on first use; inside a build scope its OnEnable waits
// for the scope to close, yet the pool must already be there.
TEST(ConditionalFirstUseTest, AStepRequestedInsideABuildScopeComesFromAFullPool) {
    testing_support::World world;
    int fired = 0;
    int id = -1;
    world.Build([&] { id = Conditional::WaitFrames(1).Do([&] { ++fired; }).id; });
    world.Step(2);
    EXPECT_EQ(fired, 1);
    // Id 0 is the first object of the prepared pool. An empty pool would have had to create one
    // and log it.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "pool is empty"), 0);
    // The step has returned and the total is unchanged, so the OnEnable that ran after the scope
    // closed did not fill the pool a second time.
    EXPECT_EQ(ConditionalsModule::Instance()->PoolCount(), ConditionalsModule::POOL_CAPACITY);
    EXPECT_EQ(ConditionalsModule::Instance()->currentCapacity, ConditionalsModule::POOL_CAPACITY);
}

TEST_F(ConditionalTest, FinishedStepsReturnToThePoolAndAreHandedOutAgain) {
    Conditional& first = Conditional::WaitFrames(1).Debug(true);
    const int firstId = first.id;
    EXPECT_EQ(firstId, 0);
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Info, "IsDone: True"), 1);
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
    // First in, first out: the 255 untouched ones come before it again.
    for (int n = 1; n < ConditionalsModule::POOL_CAPACITY; ++n) Conditional::WaitFrames(100);
    Conditional& reused = Conditional::WaitFrames(100);
    EXPECT_EQ(&reused, &first);
    // A reused object must come back with its settings reset, or the debug output asked for by its
    // last user would go on for the next.
    EXPECT_FALSE(reused.debug);
    EXPECT_EQ(reused.f, -1.0f);
    EXPECT_FALSE(reused.isDone());
}

TEST_F(ConditionalTest, StepsSurviveSceneLoadsAndDisablingAbandonsThem) {
    world.AddScene("Next", [](engine::Scene&) {});
    int fired = 0;
    Conditional::Wait(0.5f).Do([&] { ++fired; });
    world.LoadScene("Next");
    // Five frames are 0.625 s, enough for the 0.5 s wait if the module and its running steps
    // outlive the scene change.
    world.Step(5);
    EXPECT_EQ(fired, 1);

    int abandoned = 0;
    // Action and completion raise the same counter, so a zero at the end rules out both. Unlike
    // Cancel, disabling the module calls neither.
    Conditional::WaitFrames(2).Do([&] { ++abandoned; }).OnComplete([&] { ++abandoned; });
    module.SetEnabled(false);
    module.SetEnabled(true);
    world.Step(5);
    EXPECT_EQ(abandoned, 0);
    EXPECT_EQ(module.RunningCount(), 0);
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
}

TEST_F(ConditionalTest, AStaleHandleDoesNotCancelTheStepThatReusedItsObject) {
    Conditional& first = Conditional::WaitFrames(1);
    const ConditionalHandle stale = first;
    EXPECT_EQ(stale.Get(), &first);
    world.Step();
    // Completion ends the use the handle was taken for, even though the object itself still exists
    // in the pool.
    EXPECT_FALSE(stale.IsAlive());

    // First in, first out: the other 255 idle steps are handed out before it again.
    for (int n = 1; n < ConditionalsModule::POOL_CAPACITY; ++n) Conditional::WaitFrames(100);
    int fired = 0, completed = 0;
    Conditional& reused = Conditional::WaitFrames(2).Do([&] { ++fired; }).OnComplete([&] { ++completed; });
    ASSERT_EQ(&reused, &first);
    const ConditionalHandle current = reused;
    // Both handles lead to the same object, so they must differ by the use they were taken for and
    // not by address.
    EXPECT_NE(current, stale);

    stale.Cancel();
    EXPECT_FALSE(reused.isDone());
    world.Step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(current.IsAlive());
}

// A module that replaces a destroyed one numbers its steps' uses on from the
// old module's, so a handle kept from the old module stays stale.
TEST_F(ConditionalTest, AHandleFromADestroyedModuleDoesNotReachTheNextModulesStep) {
    const ConditionalHandle old = Conditional::WaitFrames(100);
    ASSERT_TRUE(old.IsAlive());
    ASSERT_EQ(old.Get()->slot(), 0u);
    // The fixture's module reference dangles once this destruction is carried out, so the rest of
    // the test goes through Instance and the new pointer.
    engine::Object::Destroy(&module.gameObject());
    world.Step();
    EXPECT_FALSE(old.IsAlive());

    auto* next = world.CreateWith<ConditionalsModule>("Conditionals");
    ASSERT_EQ(ConditionalsModule::Instance(), next);
    int fired = 0;
    // Taken from the new module's first slot, the slot the old handle names.
    Conditional& step = Conditional::WaitFrames(2).Do([&] { ++fired; });
    ASSERT_EQ(step.slot(), 0u);
    // Slot and position match those of the old step, so the use number is what keeps the handle
    // stale. If numbering began again with each module, the Cancel below would stop the new step.
    EXPECT_FALSE(old.IsAlive());
    old.Cancel();
    world.Step(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(ConditionalTest, AHandleToAChainedStepHoldsUntilThatStepCompletes) {
    int actions = 0, chained = 0, completions = 0;
    Conditional& head = Conditional::WaitFrames(2).Do([&] { ++actions; });
    const ConditionalHandle next =
        ConditionalExtensions::ThenWaitFrames(head, 5).Do([&] { ++chained; }).OnComplete([&] { ++completions; });
    EXPECT_TRUE(next.IsAlive());  // waiting for its head, not started
    world.Step(2);
    EXPECT_EQ(actions, 1);
    ASSERT_TRUE(next.IsAlive());
    // The head finished in frame 2, and the chained step would need five more. Cancelled here, it
    // completes in the next update with its action skipped.
    next.Cancel();
    world.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(chained, 0);
    EXPECT_FALSE(next.IsAlive());
    EXPECT_FALSE(ConditionalHandle().IsAlive());
}

TEST_F(ConditionalTest, DisablingTheModuleLeavesEveryHandleStale) {
    const ConditionalHandle running = Conditional::WaitFrames(10);
    // One handle names a running step and the other a step still waiting behind its head, so both
    // places are covered.
    const ConditionalHandle chained = ConditionalExtensions::ThenWaitFrames(Conditional::Wait(1.0f), 1);
    module.SetEnabled(false);
    EXPECT_FALSE(running.IsAlive());
    EXPECT_FALSE(chained.IsAlive());
    module.SetEnabled(true);
    // The refilled pool hands out new objects; the old handles still reach nothing.
    for (int n = 0; n < 4; ++n) Conditional::WaitFrames(10);
    EXPECT_FALSE(running.IsAlive());
    EXPECT_FALSE(chained.IsAlive());
}

TEST_F(ConditionalTest, AnEmptyConditionFailsLikeAFailingOne) {
    int other = 0;
    // A null pointer makes an empty std::function, and calling one throws std::bad_function_call.
    // The failure therefore shows up at the first update, not at this line, and suppression lets
    // the remaining step run.
    Conditional::If(nullptr).SuppressExceptions(true);
    Conditional::While(nullptr).SuppressExceptions(true);
    Conditional::WaitFrames(1).Do([&] { ++other; });
    world.Step();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "removing chain.\nstd::bad_function_call"), 2);
    EXPECT_EQ(module.RunningCount(), 0);
}

class Blinker : public engine::Behaviour {
public:
    // The counter belongs to the test, so it can still be read after the component is destroyed.
    int* blinks = nullptr;
    void Blink() { ++*blinks; }
};

TEST_F(ConditionalTest, AnOwnedChainIsDroppedOnceItsOwnerIsGone) {
    int blinks = 0, completions = 0;
    auto* blinker = world.CreateWith<Blinker>("blinker");
    blinker->blinks = &blinks;
    // The lambdas hold a bare pointer to the component, so OwnedBy is what stops them from being
    // called after its end. The completion blinks too, so an unchanged count later shows that it
    // was dropped along with the action.
    Conditional& repeat = Conditional::Repeat(0.25f, 10, [blinker] { blinker->Blink(); })
                              .OwnedBy(blinker)
                              .OnComplete([blinker] { blinker->Blink(); });
    ConditionalExtensions::ThenWaitFrames(repeat, 1).Do([&completions] { ++completions; });
    world.Step(2);
    // Two frames are 0.25 s, one period, so nine repetitions are still outstanding.
    EXPECT_EQ(blinks, 1);

    engine::Object::Destroy(&blinker->gameObject());
    // The nine remaining periods would take 2.25 s, and 40 frames cover 5 s, so a chain that was
    // still alive would have finished and started its follower.
    world.Step(40);  // would read freed memory if the actions still ran
    EXPECT_EQ(blinks, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(module.RunningCount(), 0);
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
}

}  // namespace
