/*
 * Checks the life of a single tween: easing, delays, loops, pausing, killing, restarting,
 * callbacks and the handles that refer to it. The tests create tweens on transforms or on getter
 * and setter pairs, step a simulated world frame by frame and compare the outcome with hand-worked
 * values. At 60 frames per second a 0.5 s tween ends on frame 30, so many tests look one frame
 * before the end and again on it. Tweens live in a shared pool that is addressed through handles,
 * which is why ActiveCount and PlayingCount can tell whether anything is left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "support/World.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
namespace Tween = engine::Tween;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The reference points into an object owned by the world, so it holds only until that object
    // is destroyed.
    Transform& Mover(Vector3 at = Vec3::zero) {
        GameObject* go = world.Create("Mover");
        go->transform().SetPosition(at);
        return go->transform();
    }

    testing_support::World world;  // 60 frames per second
};

TEST_F(TweenTest, OneSecondMoveUsesOutQuadAndEndsExactlyOnItsEndValueAtOneSecond) {
    Transform& t = Mover({1.0f, 2.0f, 3.0f});
    const Vector3 end{10.1f, -4.3f, 2.7f};
    int completed = 0;
    TweenHandle move = Tween::Move(t, end, 1.0f).OnComplete([&] { ++completed; });

    world.Step(30);  // half way: OutQuad(0.5) = 0.75
    const Vector3 expected = Vector3(1.0f, 2.0f, 3.0f) + (end - Vector3(1.0f, 2.0f, 3.0f)) * 0.75f;
    EXPECT_NEAR(t.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(t.position().y, expected.y, 1e-4f);

    // Frame 59, the last one before the end: the tween must not finish early through rounding.
    world.Step(29);
    EXPECT_NE(t.position(), end);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(move.IsPlaying());

    world.Step(1);  // 1 s
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());

    // Extra frames after the end show that a finished tween neither writes again nor repeats its
    // callback.
    world.Step(30);
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameLastsItsDurationFromThatFrame) {
    Transform& t = Mover();
    world.Step(10);
    struct Starter : Behaviour {
        Transform* target = nullptr;
        int startedAt = -1;
        int completedAt = -1;
        void Update() override {
            // Update runs each frame, so this guard makes sure that only one tween is started.
            if (startedAt >= 0) return;
            startedAt = Time::frameCount();
            Tween::MoveX(*target, 5.0f, 0.5f).OnComplete([this] {
                completedAt = Time::frameCount();
            });
        }
    };
    auto* starter = world.CreateWith<Starter>("Starter");
    starter->target = &t;
    world.Step(40);
    // The tween starts on frame 11 rather than at time 0, and must still take the full 30 frames
    // of its 0.5 s, counted from the frame that made it.
    EXPECT_EQ(starter->completedAt - starter->startedAt, 30);
    EXPECT_EQ(t.position().x, 5.0f);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        LoopType type;
        int loops;
        float endX;  // the move goes 2 -> 6
    };
    // The change per loop is 6 - 2 = 4, so three incremental loops end at 2 + 3 * 4 = 14. An even
    // number of yoyo loops ends at the start and an odd number at the far end.
    const Case cases[] = {
        {LoopType::Yoyo, 2, 2.0f},  // there and back: the start again
        {LoopType::Yoyo, 3, 6.0f},
        {LoopType::Restart, 2, 6.0f},
        {LoopType::Incremental, 3, 14.0f},  // each loop goes on by the change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
        // Each case gets its own object, so a position left by the case before cannot leak into
        // this one.
        Transform& t = Mover({2.0f, 0.0f, 0.0f});
        int steps = 0;
        int completed = 0;
        Tween::MoveX(t, 6.0f, 0.5f)
            .SetEase(Ease::InOutCubic)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completed; });
        // A loop takes 30 frames, so this stops one frame short of the last loop's end. The
        // earlier loops have reported their step by then; the last reports its step together with
        // the completion.
        world.Step(30 * c.loops - 1);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(steps, c.loops - 1);
        world.Step(1);
        EXPECT_EQ(t.position().x, c.endX);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
    Transform& t = Mover();
    Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    world.Step(15);
    const float out = t.position().x;  // InQuad(0.25)
    world.Step(90);                    // 1.75 s: a quarter from the end of the way back
    EXPECT_NEAR(out, 0.0625f, 1e-4f);
    // With 0.25 s left, the reversed ease gives InQuad(0.25) = 0.0625, the same as on the way out.
    // Easing the return as a fresh InQuad would give 1 - 0.75 * 0.75 = 0.4375 instead.
    EXPECT_NEAR(t.position().x, 0.0625f, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndStopWhenKilled) {
    Transform& t = Mover();
    int completed = 0;
    int killed = 0;
    TweenHandle spin = Tween::MoveY(t, 1.0f, 0.25f)
                           .SetLoops(-1, LoopType::Yoyo)
                           .OnComplete([&] { ++completed; })
                           .OnKill([&] { ++killed; });
    world.StepSeconds(10.0f);
    EXPECT_TRUE(spin.IsPlaying());
    // 10 s / 0.25 s = 40, as there and back count as two loops.
    EXPECT_EQ(spin.CompletedLoops(), 40);
    spin.Complete();  // no end to go to
    EXPECT_TRUE(spin.IsActive());
    spin.Kill();
    EXPECT_FALSE(spin.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    const float y = t.position().y;
    world.Step(10);
    EXPECT_EQ(t.position().y, y);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    Transform& t = Mover();
    int started = 0;
    Tween::MoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    world.Step(15);
    t.SetPosition({4.0f, 0.0f, 0.0f});  // moved by someone else during the delay
    // Frame 29, one short of the end of the 30-frame delay: nothing has started, and the position
    // set from outside is untouched.
    world.Step(14);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t.position().x, 4.0f);
    world.Step(16);  // half of the move, from 4
    EXPECT_EQ(started, 1);
    // Half of the way from 4 to 10 is 7. Had the start been read when the tween was made, it would
    // be 5.
    EXPECT_NEAR(t.position().x, 7.0f, 1e-4f);
    world.Step(15);
    EXPECT_EQ(t.position().x, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = Mover({0.0f, 3.0f, 0.0f});
    Tween::MoveY(t, 25.0f, 1.0f).SetRelative().SetEase(Ease::InOutElastic);
    world.Step(60);
    // The end is 3 + 25 = 28, and it is hit exactly although the elastic ease swings past its ends
    // on the way.
    EXPECT_EQ(t.position().y, 28.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    Transform& scaled = Mover();
    Transform& unscaled = Mover();
    Tween::MoveX(scaled, 1.0f, 0.5f);
    Tween::MoveX(unscaled, 1.0f, 0.5f).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_EQ(scaled.position().x, 0.0f);
    EXPECT_EQ(unscaled.position().x, 1.0f);
    // Back to normal speed, the scaled tween needs its full 30 frames, since no time passed for it
    // during the pause.
    Time::SetTimeScale(1.0f);
    world.Step(30);
    EXPECT_EQ(scaled.position().x, 1.0f);
}

TEST_F(TweenTest, KillCompleteAndTheirCallbacks) {
    struct Case {
        const char* name;
        void (*act)(const TweenHandle&);
        float x;  // where the 0 -> 8 move is left, stopped 0.25 s in
        int completed;
        int killed;
    };
    // A negative x means that the object stays where it was when the action ran. Both ways of
    // finishing early jump to 8 and report completion, and in all three cases the tween is
    // released, so OnKill runs once.
    const Case cases[] = {
        {"Kill", [](const TweenHandle& h) { h.Kill(); }, -1.0f, 0, 1},
        {"Kill(true)", [](const TweenHandle& h) { h.Kill(true); }, 8.0f, 1, 1},
        {"Complete", [](const TweenHandle& h) { h.Complete(); }, 8.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Mover();
        int completed = 0;
        int killed = 0;
        TweenHandle h =
            Tween::MoveX(t, 8.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        world.Step(15);
        const float midway = t.position().x;
        c.act(h);
        // The tween would still have 45 frames to run, so a late write or a second callback would
        // show up here.
        world.Step(30);
        EXPECT_EQ(t.position().x, c.x < 0.0f ? midway : c.x);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(killed, c.killed);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, AStaleHandleIsInertEvenAfterItsSlotIsReused) {
    Transform& t = Mover();
    TweenHandle old = Tween::MoveX(t, 1.0f, 0.1f);
    world.Step(10);
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = Tween::MoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(fresh.id().index, old.id().index);  // the pool hands the record out again
    // None of these calls may reach the tween that now holds the slot. A delay of 3 s or four
    // loops would keep it from ending after 60 frames, and Kill or Pause would stop it outright.
    old.SetDelay(3.0f).SetLoops(4).Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    world.Step(60);
    EXPECT_EQ(t.position().x, 5.0f);
    // A default-made handle refers to no tween and can still be asked.
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, ATweenOnADestroyedObjectIsDroppedSilently) {
    Transform& t = Mover();
    struct Owner : Behaviour {
        float value = 0.0f;
    };
    auto* owner = world.CreateWith<Owner>("Owner");
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween::Move(t, {5.0f, 5.0f, 5.0f}, 1.0f).OnUpdate(count).OnComplete(count).OnKill(count);
    // A getter and setter pair does not reveal which object it works on. SetTarget ties the tween
    // to the owner, so it is dropped with it and the lambdas are not called with a dangling
    // pointer.
    Tween::To([owner] { return owner->value; }, [owner](float v) { owner->value = v; }, 1.0f, 1.0f)
        .SetTarget(*owner)
        .OnUpdate(count)
        .OnComplete(count)
        .OnKill(count);
    world.Step(10);
    ASSERT_EQ(Tween::ActiveCount(), 2);
    calls = 0;

    Object::Destroy(&t.gameObject());
    Object::Destroy(owner);
    world.Step(1);  // they go at the end of this frame
    // Updates may still be counted in the frame in which the objects go, so counting starts afresh
    // after it. From here on not even OnKill may run.
    calls = 0;
    world.Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(world.log().lines().size(), 0u) << world.log().Dump();
}

TEST_F(TweenTest, KillAllLeavesNothingRunning) {
    Transform& a = Mover();
    Transform& b = Mover();
    Tween::MoveX(a, 3.0f, 2.0f);
    Tween::Scale(b, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tween::Sequence().Append(Tween::MoveY(b, 1.0f, 1.0f)).AppendInterval(1.0f);
    Tween::MoveZ(a, 1.0f, 1.0f).Pause();
    world.Step(5);
    // The sequence and the tween inside it count as one, which gives four with the move, the scale
    // and the paused move. The paused one is active but not playing.
    EXPECT_EQ(Tween::ActiveCount(), 4);
    EXPECT_EQ(Tween::PlayingCount(), 3);

    EXPECT_EQ(Tween::KillAll(), 4);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(Tween::PlayingCount(), 0);
    const Vector3 pa = a.position();
    const Vector3 sb = b.localScale();
    world.Step(60);
    EXPECT_EQ(a.position(), pa);
    EXPECT_EQ(b.localScale(), sb);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& a = Mover();
    Transform& b = Mover();
    Tween::MoveX(a, 3.0f, 1.0f);
    Tween::Scale(a, 3.0f, 1.0f);
    TweenHandle other = Tween::MoveX(b, 3.0f, 1.0f);
    world.Step(5);
    EXPECT_TRUE(Tween::IsTweening(a));
    // Returns how many tweens it stopped: the move and the scale on a, but not the move on b.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(Tween::Complete(b), 1);
    EXPECT_EQ(b.position().x, 3.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    Transform& t = Mover();
    TweenHandle h = Tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(30);
    h.Pause();
    const float held = t.position().x;
    world.Step(60);
    EXPECT_EQ(t.position().x, held);
    EXPECT_FALSE(h.IsPlaying());
    h.TogglePause();
    // 30 frames before the pause and 30 after it make up the full second; the 60 paused frames do
    // not count.
    world.Step(30);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysAndCanRestart) {
    Transform& t = Mover();
    int completed = 0;
    TweenHandle h = Tween::MoveX(t, 2.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completed; });
    // The tween ends on frame 30 and then rests for ten frames, still active but no longer
    // playing.
    world.Step(40);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    // Restart puts the start value back at once, before another frame is stepped.
    EXPECT_EQ(t.position().x, 0.0f);
    world.Step(30);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_EQ(completed, 2);
    // With auto-kill off, a finished tween keeps its place in the pool until it is killed by hand.
    h.Kill();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FromPlaysFromTheGivenValueToThePresentOne) {
    Transform& t = Mover({0.0f, 1.0f, 0.0f});
    Tween::Scale(t, 0.0f, 0.5f).From();
    EXPECT_EQ(t.localScale(), Vec3::zero);  // shown at once
    Tween::MoveY(t, 4.0f, 0.5f).SetRelative().From();
    // The relative offset is added to the present value, so the move runs from 1 + 4 = 5 back down
    // to 1.
    EXPECT_EQ(t.position().y, 5.0f);
    world.Step(30);
    EXPECT_EQ(t.localScale(), Vec3::one);
    EXPECT_EQ(t.position().y, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrReplaceTheirOwnTween) {
    Transform& t = Mover();
    TweenHandle self;
    int updates = 0;
    // The callback captures self by reference and first runs during a step, by which time the
    // handle has been assigned.
    self = Tween::MoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    TweenHandle chained;
    int second = 0;
    chained = Tween::MoveY(t, 1.0f, 0.1f).OnComplete([&] {
        // A new tween from inside a completion, while the manager is mid-frame.
        Tween::MoveZ(t, 2.0f, 0.1f).OnComplete([&] { ++second; });
        // Replaces the very callback that is running, so the manager must cope with its callback
        // changing during the call.
        chained.OnComplete([] {});
    });
    world.Step(30);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t.position().z, 2.0f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    Transform& t = Mover();
    Tween::MoveX(t, 1.0f, 0.5f).OnStepComplete([] { throw std::runtime_error("boom"); });
    world.Step(30);
    // The exception comes as the loop ends, yet the end value is written and the error reaches the
    // log with its text.
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "boom")) << world.log().Dump();
}

TEST_F(TweenTest, IntFloatAndColourValuesThroughGetterAndSetter) {
    int percentage = 20;
    float counterTime = 5.0f;
    Color tint = Color::white();
    std::vector<float> countdown;
    // The getter decides the type: a literal 0 still makes a float countdown.
    Tween::To([&] { return counterTime; },
              [&](float v) {
                  counterTime = v;
                  countdown.push_back(v);
              },
              0, 1.0f);
    std::vector<int> seen;
    Tween::To([&] { return percentage; },
              [&](int v) {
                  percentage = v;
                  seen.push_back(v);
              },
              66, 1.0f)
        .SetEase(Ease::InOutQuad);
    Tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::clear(), 0.5f);
    world.Step(60);
    EXPECT_EQ(percentage, 66);
    EXPECT_EQ(counterTime, 0.0f);
    // Most of the 60 values must have a fraction. If the literal 0 had made this an integer tween,
    // none of them would.
    EXPECT_GT(std::count_if(countdown.begin(), countdown.end(),
                            [](float v) { return v != std::round(v); }),
              50);
    EXPECT_EQ(tint, Color::clear());
    // The counter climbs only 46 whole steps in 60 frames, so neighbouring values may be equal,
    // but none may go back.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
}

}  // namespace
