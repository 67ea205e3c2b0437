// Most frames of a running tween take the short step inside a loop; these
// cases change, kill or grow the pool under it mid-run, where a stale copy of
// the tween's settings or a moved slot would show.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/Tween.h"
#include "support/World.h"

using engine::Ease;
using engine::TweenHandle;
namespace Tween = engine::Tween;

namespace {

struct Value {
    float v = 0.0f;
    int writes = 0;
};

TweenHandle Linear(Value& value, float end, float duration) {
    return Tween::To([&value] { return value.v; },
                     [&value](float v) {
                         value.v = v;
                         ++value.writes;
                     },
                     end, duration)
        .SetEase(Ease::Linear);
}

TEST(TweenStepTest, SettingsChangedWhileATweenRunsApplyFromTheNextFrame) {
    struct Case {
        const char* name;
        void (*change)(TweenHandle&, int& updates);
        float timeScale;  // from the change on
        float next;       // the linear 0 -> 1 over 1 s tween, one frame after the change at 0.5 s
        int updates;      // OnUpdate calls in that frame
    };
    constexpr float t = 31.0f / 60.0f;
    const Case cases[] = {
        {"SetEase", [](TweenHandle& h, int&) { h.SetEase(Ease::InQuad); }, 1.0f, t * t, 0},
        {"OnUpdate", [](TweenHandle& h, int& n) { h.OnUpdate([&n] { ++n; }); }, 1.0f, t, 1},
        {"SetUnscaledTime", [](TweenHandle& h, int&) { h.SetUnscaledTime(); }, 0.0f, t, 0},
        {"no change, game paused", [](TweenHandle&, int&) {}, 0.0f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::World world;
        Value value;
        int updates = 0;
        TweenHandle h = Linear(value, 1.0f, 1.0f);
        world.Step(30);
        ASSERT_NEAR(value.v, 0.5f, 1e-5f);
        c.change(h, updates);
        Time::SetTimeScale(c.timeScale);
        world.Step(1);
        EXPECT_NEAR(value.v, c.next, 1e-5f);
        EXPECT_EQ(updates, c.updates);
        Time::SetTimeScale(1.0f);
        world.Step(60);
        EXPECT_EQ(value.v, 1.0f);
    }
}

TEST(TweenStepTest, ASetterThatThrowsMidwayDropsOnlyItsTweenWithAnError) {
    testing_support::World world;
    Value other;
    Linear(other, 1.0f, 1.0f);
    int writes = 0;
    int killed = 0;
    Tween::To([] { return 0.0f; },
              [&writes](float) {
                  if (++writes == 10) throw std::runtime_error("the label is gone");
              },
              1.0f, 1.0f)
        .OnKill([&killed] { ++killed; });
    world.Step(60);
    EXPECT_EQ(writes, 10);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(other.v, 1.0f);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error,
                                     "Tween dropped: writing its value threw: the label is gone"))
        << world.log().Dump();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(TweenStepTest, ASetterThatKillsItsOwnTweenGetsNoUpdateAfterwards) {
    testing_support::World world;
    TweenHandle self;
    int writes = 0;
    int updates = 0;
    int killed = 0;
    self = Tween::To([] { return 0.0f; },
                     [&](float) {
                         if (++writes == 20) self.Kill();
                     },
                     1.0f, 1.0f)
               .OnUpdate([&updates] { ++updates; })
               .OnKill([&killed] { ++killed; });
    world.Step(60);
    EXPECT_EQ(writes, 20);
    EXPECT_EQ(updates, 19);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST(TweenStepTest, ThePoolGrowingInsideACallbackLeavesRunningTweensIntact) {
    testing_support::World world;
    // Many slots' worth of running tweens, then a callback that makes more
    // than that while the frame steps them.
    std::vector<Value> first(300);
    std::vector<Value> second(700);
    for (Value& v : first) Linear(v, 2.0f, 1.0f);
    int calls = 0;
    Linear(first[0], 2.0f, 1.0f).OnUpdate([&] {
        if (++calls == 5) {
            for (Value& v : second) Linear(v, 3.0f, 0.5f);
        }
    });
    world.Step(10);
    ASSERT_EQ(calls, 10);
    EXPECT_EQ(Tween::PlayingCount(), 1001);
    world.Step(50);
    for (const Value& v : first) EXPECT_EQ(v.v, 2.0f);
    for (const Value& v : second) EXPECT_EQ(v.v, 3.0f);
    // Made during frame 5, they first moved on frame 6: 30 writes for 0.5 s.
    EXPECT_EQ(second[0].writes, 30);
    EXPECT_EQ(second[699].writes, 30);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(TweenStepTest, ASlotReusedWithinAFrameIsSteppedOncePerFrame) {
    testing_support::World world;
    struct Replacer : Behaviour {
        Value* value = nullptr;
        TweenHandle old;
        TweenHandle fresh;
        // After the tween pass, so the frame's sweep of dead tweens is over.
        void LateUpdate() override {
            if (Time::frameCount() != 20) return;
            old.Kill();  // outside the tween pass: its slot is free at once
            fresh = Linear(*value, 10.0f, 1.0f);
        }
    };
    Value first;
    Value second;
    auto* replacer = world.CreateWith<Replacer>("Replacer");
    replacer->value = &second;
    replacer->old = Linear(first, 1.0f, 1.0f);
    world.Step(25);
    ASSERT_TRUE(replacer->fresh.IsActive());
    EXPECT_EQ(replacer->fresh.id().index, replacer->old.id().index);
    // Made on frame 20, first stepped on frame 21: five frames by frame 25.
    EXPECT_EQ(second.writes, 5);
    EXPECT_NEAR(second.v, 10.0f * 5.0f / 60.0f, 1e-4f);
}

}  // namespace
