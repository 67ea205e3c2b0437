/*
 * Tests the small time-driven behaviours: a periodic timer, a delayed event, delayed destruction,
 * cloning with a limited life and a frame rate setting. The timer is a plain object fed with time
 * steps by hand; the others are components that act on creation or on request and then wait for
 * world time. Their fields are set inside Build, because the creation callbacks read them as it
 * finishes. Checks are made shortly before and shortly after a deadline, not exactly on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Application.h"
#include "presentation/behaviours/DelayedInvoke.h"
#include "presentation/behaviours/Destroyer.h"
#include "presentation/behaviours/Instantiator.h"
#include "presentation/behaviours/TargetFrameRateSetter.h"
#include "presentation/behaviours/TimedAction.h"
#include "support/World.h"

namespace {

using namespace Ambergrid::Runtime::Utility;
using testing_support::World;

// Update takes the elapsed time off the countdown, then runs the action and adds the period for as
// long as the countdown is below zero. The remainder is carried over, so long updates don't make
// the schedule drift.
TEST(TimedActionTest, RunsOncePerPeriodPassedInAnUpdate) {
    struct Case {
        float countdown, period;
        std::vector<float> updates;
        int runs;
        float countdownAfter;
    };
    const Case cases[] = {
        // -0.7 -> -0.2 -> 0.3: two runs in one long update.
        {0.5f, 0.5f, {1.2f}, 2, 0.3f},
        {0.5f, 0.5f, {0.4f}, 0, 0.1f},
        // Reaching exactly zero is not yet due.
        {0.5f, 0.5f, {0.25f, 0.25f}, 0, 0.0f},
        {0.2f, 1.0f, {0.3f, 0.5f, 0.5f}, 2, 0.9f},
        // No period: at most one run per update instead of looping forever.
        {0.0f, 0.0f, {0.1f, 5.0f}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        int runs = 0;
        TimedAction timer([&] { ++runs; }, c.countdown, c.period);
        for (float dt : c.updates) timer.Update(dt);
        EXPECT_EQ(runs, c.runs) << c.countdown << "/" << c.period;
        EXPECT_NEAR(timer.countdown, c.countdownAfter, 1e-5f) << c.countdown << "/" << c.period;
    }
}

TEST(TimedActionTest, ResetsAndExecutes) {
    int runs = 0;
    TimedAction timer([&] { ++runs; }, 0.25f, 2.0f);
    // 0.25 - 1 = -0.75, one run, and the countdown goes on from 1.25. The resets below replace
    // that remainder.
    timer.Update(1.0f);
    EXPECT_EQ(runs, 1);
    timer.ResetToInitialDelay();
    EXPECT_FLOAT_EQ(timer.countdown, 0.25f);
    timer.ResetToPeriod();
    EXPECT_FLOAT_EQ(timer.countdown, 2.0f);
    // Runs the action directly, with 2 seconds still on the countdown.
    timer.Execute();
    EXPECT_EQ(runs, 2);
    EXPECT_FLOAT_EQ(timer.initialDelay, 0.25f);
}

// A delay under a millisecond fires during creation, without waiting for a step. The later checks
// also show that such an event doesn't fire a second time.
TEST(DelayedInvokeTest, RunsAtOnceBelowAMillisecondElseAfterTheDelay) {
    struct Case {
        float delay;
        int runsAtOnce;
    };
    for (const Case c : {Case{0.0f, 1}, Case{0.0009f, 1}, Case{0.3f, 0}}) {
        World world;
        int runs = 0;
        world.Build([&] {
            auto* invoke = world.CreateWith<DelayedInvoke>();
            invoke->delay.constantValue = c.delay;
            invoke->onExecute.AddListener([&] { ++runs; });
        });
        EXPECT_EQ(runs, c.runsAtOnce) << c.delay;
        // 0.25 s is short of the 0.3 s delay and the next 0.1 s passes it, so the run must fall
        // between the two checks.
        world.StepSeconds(0.25f);
        EXPECT_EQ(runs, c.runsAtOnce) << c.delay;
        world.StepSeconds(0.1f);
        EXPECT_EQ(runs, 1) << c.delay;
    }
}

TEST(DelayedInvokeTest, WaitsForACallWithoutOnAwakeAndDiesWithItsObject) {
    World world;
    int runs = 0;
    auto* invoke = world.Build([&] {
        auto* d = world.CreateWith<DelayedInvoke>();
        d->onAwake = false;
        d->delay.constantValue = 0.2f;
        d->onExecute.AddListener([&] { ++runs; });
        return d;
    });
    world.StepSeconds(0.5f);
    EXPECT_EQ(runs, 0);
    // The call is now pending for 0.2 s. Destroying the object cancels it, so the half second
    // below passes without a run.
    invoke->Invoke();
    engine::Object::Destroy(&invoke->gameObject());
    world.StepSeconds(0.5f);
    EXPECT_EQ(runs, 0);
}

TEST(DestroyerTest, DestroysOnCreationOrWhenAsked) {
    struct Case {
        bool onAwake;
        float delay;
        bool call;
        float goneBy;  // seconds; < 0: still there after a second
    };
    for (const Case c : {Case{true, 0.5f, false, 0.55f}, Case{true, 0.0f, false, 0.02f},
                         Case{false, 0.5f, false, -1.0f}, Case{false, 0.3f, true, 0.35f}}) {
        World world;
        // A Ref compares equal to null once its object is destroyed, which a raw pointer would
        // not.
        engine::Ref<GameObject> victim;
        Destroyer* destroyer = world.Build([&] {
            victim = world.Create("Victim");
            auto* d = world.CreateWith<Destroyer>();
            d->objectToDestroy = victim;
            d->onAwake = c.onAwake;
            d->delay = c.delay;
            return d;
        });
        if (c.call) destroyer->Destroy();
        if (c.goneBy < 0.0f) {
            world.StepSeconds(1.0f);
            EXPECT_NE(victim, nullptr);
            continue;
        }
        // Looks 0.1 s before the deadline: a delay of 0.5 is checked at 0.45 and again at 0.55.
        // With no delay there is no earlier moment to look at, so the check is skipped.
        if (c.goneBy > 0.1f) {
            world.StepSeconds(c.goneBy - 0.1f);
            EXPECT_NE(victim, nullptr) << c.delay;
        }
        world.StepSeconds(0.1f);
        EXPECT_EQ(victim, nullptr) << c.delay;
    }
}

// The lifetime is read at each instantiation, so changing the field later affects new copies and
// not those already made.
TEST(InstantiatorTest, ClonesTheTemplateAndDestroysTheCopyLater) {
    World world;
    const engine::Prefab prefab("PresentationSpark", [] {
        GameObject* go = GameObject::Create("Spark");
        go->SetTag("Spark");
        return go;
    });
    auto* spawner = world.Build([&] {
        auto* s = world.CreateWith<Instantiator>();
        s->templateObject = &prefab;
        s->destroyAfter = 0.5f;
        s->onAwake = true;
        return s;
    });
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spark").size(), 1u);
    // A negative value means the copy is kept. The first copy still has its 0.5 s and is gone
    // after 0.6 s, which leaves the second.
    spawner->destroyAfter = -1.0f;
    engine::Ref<GameObject> kept = spawner->Instantiate();
    world.StepSeconds(0.6f);
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("Spark").size(), 1u);
    EXPECT_NE(kept, nullptr);

    spawner->templateObject = nullptr;
    // Without a template the call returns null and logs a warning instead of failing.
    EXPECT_EQ(spawner->Instantiate(), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "has no template object"));
}

TEST(TargetFrameRateSetterTest, SetsTheRateOnCreation) {
    World world;
    world.Build([&] { world.CreateWith<TargetFrameRateSetter>()->value = 30; });
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

}  // namespace
