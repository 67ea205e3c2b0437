/*
 * Drives float, color and vector animations through a simulated world, one frame per Step, and
 * checks what their setters and callbacks receive. An animation is configured by chained calls and
 * shows its from value inside Start; after that the module moves it once per frame. Reaching the
 * end and reporting it are separate: the last value arrives in one pass and the completion
 * callback runs in the next. Most frame counts below come from a duration in seconds times 60
 * frames per second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/animation/AnimationModule.h"
#include "support/World.h"

namespace {

using Ambergrid::Modules::Animation;
using Ambergrid::Modules::AnimationModule;
using Ambergrid::Modules::Interpolator;
using Ambergrid::Modules::TypedAnimation;
using engine::LogLevel;

class AnimationModuleTest : public ::testing::Test {
protected:
    // A float animation from 0 to 1 that records every value it shows.
    std::shared_ptr<TypedAnimation<float>> Recorded() {
        return AnimationModule::Animate<float>([this](float v) { values.push_back(v); });
    }
    // Gives -1 while nothing has been shown, a value that no animation here reaches.
    float last() const { return values.empty() ? -1.0f : values.back(); }
    // Returns the 1-based number of the frame in which the animation became done, or -1 if the
    // limit ran out. It steps the whole world, so other running animations advance too, and it
    // takes one step even if the animation was already done.
    int framesUntilDone(Animation& animation, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Step();
            if (animation.IsDone()) return frame;
        }
        return -1;
    }

    testing_support::World world;
    std::vector<float> values;
};

TEST_F(AnimationModuleTest, StartShowsFromAtOnceAndTheEndArrivesOnTime) {
    auto anim = Recorded();
    anim->From(2.0f).To(4.0f).For(1.0f).Start();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 2.0f);
    // One second at 60 frames per second; the summed float steps may fall a
    // hair short of 1 after the 60th.
    const int frames = framesUntilDone(*anim);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(last(), 4.0f);
}

TEST_F(AnimationModuleTest, EachFrameAdvancesAtMostAThirtiethOfASecond) {
    world.clock().SetStep(0.1f);  // 10 frames per second
    auto anim = Recorded();
    anim->To(1.0f).For(1.0f).Start();
    world.Step();
    // The frame lasts 0.1 s, but the animation advances only 1/30 s of its one second, so the
    // value is 1/30 and not 0.1.
    EXPECT_NEAR(last(), 1.0f / 30.0f, 1e-6f);
    const int frames = framesUntilDone(*anim);
    // One frame was already stepped above, hence the + 1. At 1/30 s per frame the whole second
    // takes 30 frames, with one frame of room either way for float rounding.
    EXPECT_GE(frames + 1, 29);
    EXPECT_LE(frames + 1, 31);
}

TEST_F(AnimationModuleTest, OnCompletedRunsInTheNextPassAndTheAnimationLeaves) {
    int completed = 0;
    auto anim = Recorded();
    anim->To(1.0f).For(0.05f).OnCompleted([&] { ++completed; }).Start();
    // 0.05 s is three frames at 60 per second, so the third step shows the end value while the
    // callback is still waiting for the fourth.
    world.Step(3);
    ASSERT_TRUE(anim->IsDone());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(last(), 1.0f);
    const std::size_t shown = values.size();
    world.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(AnimationModule::Instance()->animations.empty());
    world.Step(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(values.size(), shown) << "not updated after it was done";
}

TEST_F(AnimationModuleTest, ADelayHoldsTheFromValue) {
    auto anim = Recorded();
    anim->From(5.0f).To(6.0f).For(1.0f).Delay(0.5f).Start();
    // 29 frames are 0.483 s, still inside the half second of delay. Two more make 0.517 s, and the
    // value starts to move.
    world.Step(29);
    for (float v : values) EXPECT_EQ(v, 5.0f);
    world.Step(2);
    EXPECT_GT(last(), 5.0f);
}

TEST_F(AnimationModuleTest, OnlyDelaysAboveOneThousandthHoldTheStart) {
    // With time slowed down, the first step is shorter than these delays.
    struct Case {
        float delay;
        bool belowFrom;
    };
    // At a time scale of 0.01 a frame is about 0.00017 s, shorter than both delays. The delay of
    // 0.001 does not hold the start, and the value shown falls below from; the delay of 0.002
    // keeps it at 1.
    for (const Case c : {Case{0.001f, true}, Case{0.002f, false}}) {
        values.clear();
        engine::Time::SetTimeScale(0.01f);
        auto anim = Recorded();
        anim->From(1.0f).To(2.0f).For(1.0f).Delay(c.delay).Start();
        world.Step();
        EXPECT_EQ(last() < 1.0f, c.belowFrom) << "delay " << c.delay << " showed " << last();
        // Both rounds record into the same values, so this animation must not run on into the next
        // round.
        anim->Stop();
    }
}

TEST_F(AnimationModuleTest, LoopJumpsBackPingPongSwingsAndEachTurnWaitsTheDelay) {
    auto looped = Recorded();
    looped->To(1.0f).For(0.1f).Loop(true).Start();
    // 0.1 s is six frames. The sixth ends the turn and already shows the start of the next one, so
    // the last value is 0 and not 1.
    world.Step(6);
    EXPECT_EQ(last(), 0.0f) << "a loop turn shows from again";
    world.Step(60);
    EXPECT_FALSE(looped->IsDone());
    looped->Stop();

    std::vector<float> swing;
    auto pingPong = AnimationModule::Animate<float>([&](float v) { swing.push_back(v); });
    pingPong->From(0.0f).To(1.0f).For(0.1f).PingPong(true).Loop(true).Delay(0.05f).Start();
    world.Step(10);
    // Turn 1 ends at frame 9 (0.15 s of delay plus duration), then from and to swap.
    EXPECT_EQ(pingPong->from, 1.0f);
    EXPECT_EQ(pingPong->to, 0.0f);
    EXPECT_EQ(swing.back(), 1.0f) << "the next turn waits its delay at the new from";
    // 19 frames in all: the second turn also takes nine frames and ends at about frame 18, where
    // from and to swap back.
    world.Step(9);
    EXPECT_EQ(pingPong->from, 0.0f);
    EXPECT_FALSE(pingPong->IsDone());
}

TEST_F(AnimationModuleTest, APercentThresholdFiresOnceAcrossLoops) {
    int half = 0;
    auto anim = Recorded();
    // The six-frame turn reaches 0.5 at its third frame.
    anim->To(1.0f).For(0.1f).Loop(true).OnPercentCompleted(0.5f, [&] { ++half; }).Start();
    world.Step(3);
    EXPECT_EQ(half, 1) << "progress 0.5 at the third frame";
    world.Step(30);
    EXPECT_EQ(half, 1);
    // A threshold leaves the list when it fires, which is why the five further turns cannot fire
    // it again.
    EXPECT_TRUE(anim->percentSubs.empty());
}

TEST_F(AnimationModuleTest, ThresholdsPassedTogetherFireLastRegisteredFirst) {
    std::string order;
    auto anim = Recorded();
    anim->To(1.0f)
        .For(0.01f)
        .OnPercentCompleted(0.2f, [&] { order += "a"; })
        .OnPercentCompleted(-3.0f, [&] { order += "b"; })
        .OnPercentCompleted(9.0f, [&] { order += "c"; })
        .Start();
    EXPECT_EQ(anim->percentSubs, (std::vector<float>{0.2f, 0.0f, 1.0f})) << "clamped to 0..1";
    // The duration of 0.01 s is shorter than one frame, so this single step passes all three
    // thresholds. They run from the back of the list to the front: c, b, a.
    world.Step();
    EXPECT_EQ(order, "cba");
}

TEST_F(AnimationModuleTest, AFinishedAnimationStartedAgainCompletesAtOnceUnlessReset) {
    int completed = 0;
    auto anim = Recorded();
    anim->From(0.0f).To(1.0f).For(0.02f).OnCompleted([&] { ++completed; }).Start();
    // 0.02 s is done by the second frame, and the third runs the completion.
    world.Step(3);
    ASSERT_EQ(completed, 1);

    values.clear();
    // Without Reset the animation still counts as finished. Start shows the from value once, and
    // the next pass goes straight to the completion callback.
    anim->Start();
    world.Step();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(values, std::vector<float>{0.0f}) << "only Start's own value, no movement";

    values.clear();
    anim->Reset();
    anim->Start();
    // After Reset it moves again: one value comes from Start and one from this frame, about 0.83
    // (1/60 s of 0.02 s). The end is not reached yet, so completed stays at 2.
    world.Step();
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_GT(last(), 0.0f);
}

TEST_F(AnimationModuleTest, UnscaledAnimationsRunWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    auto scaled = Recorded();
    scaled->To(1.0f).For(0.1f).Start();
    float unscaledValue = 0.0f;
    auto unscaled = AnimationModule::Animate<float>([&](float v) { unscaledValue = v; });
    unscaled->To(1.0f).For(0.1f).UnscaledTime(true).Start();
    // Ten frames are more than the six that 0.1 s needs. The scaled animation gets no time and
    // keeps the 0 that Start showed.
    world.Step(10);
    EXPECT_EQ(last(), 0.0f);
    EXPECT_EQ(unscaledValue, 1.0f);
}

TEST_F(AnimationModuleTest, FailuresAreLoggedAndDropTheAnimation) {
    // The 0 shown by Start passes this setter, so the exception is first thrown in the module's
    // own update, where it is caught and logged.
    auto failing = AnimationModule::Animate<float>([](float v) {
        if (v > 0.0f) throw std::runtime_error("setter broke");
    });
    failing->To(1.0f).Start();
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Info,
                                "Exception encountered in update of animation: setter broke"),
              1);
    EXPECT_TRUE(AnimationModule::Instance()->animations.empty());

    int after = 0;
    auto badCompletion = Recorded();
    badCompletion->For(0.01f)
        .OnCompleted([&] {
            ++after;
            throw std::runtime_error("done broke");
        })
        .Start();
    // Two frames would be enough for the end and the completion; the third shows that a callback
    // that threw is not called again. This failure is logged as an error, while the one from the
    // setter is only logged as info.
    world.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.log().Count(
                  LogLevel::Error,
                  "Exception encountered in 'onCompleted' callback of animation: done broke"),
              1);
    EXPECT_TRUE(AnimationModule::Instance()->animations.empty());
}

TEST_F(AnimationModuleTest, CallbacksMayStartAndStopAnimations) {
    auto third = Recorded();
    // Configured but not started, so that the completion callback of first can start it.
    third->To(1.0f).For(10.0f);
    std::vector<float> secondValues;
    auto second = AnimationModule::Animate<float>([&](float v) { secondValues.push_back(v); });
    second->To(1.0f).For(10.0f).Start();
    auto first = Recorded();
    // Both calls are made from inside the module's pass over its animations, so the pass has to
    // cope with one animation leaving and another joining.
    first->For(0.01f).OnCompleted([&] {
        second->Stop();
        third->Start();
    });
    first->Start();
    world.Step(2);  // first is done; its completion runs in the second pass
    // Taken after third has shown its from value in Start. Both first and third record into
    // values, but first is finished, so later growth can only come from third.
    const std::size_t thirdShown = values.size();
    EXPECT_FALSE(secondValues.empty());
    secondValues.clear();
    world.Step();
    EXPECT_TRUE(secondValues.empty());
    EXPECT_GT(values.size(), thirdShown) << "third moves from the next pass on";
    // Only third is left: first has completed and second was stopped.
    EXPECT_EQ(AnimationModule::Instance()->animations.size(), 1u);
}

TEST_F(AnimationModuleTest, DisablingTheModuleAbandonsRunningAnimations) {
    int completed = 0;
    auto anim = Recorded();
    anim->For(0.05f).OnCompleted([&] { ++completed; }).Start();
    AnimationModule* module = AnimationModule::Instance();
    // Switching the module off drops its running animations, and switching it on does not bring
    // them back. The ten frames below would be enough for the 0.05 s, yet only the value from
    // Start was ever shown.
    module->SetEnabled(false);
    module->SetEnabled(true);
    world.Step(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(AnimationModuleTest, AnimationsStartedWhileTheSceneIsBuiltRun) {
    std::shared_ptr<TypedAnimation<float>> anim;
    world.Build([&] {
        world.Create("Fader");
        anim = Recorded();
        anim->To(1.0f).For(0.05f).Start();
    });
    // Three frames are exactly 0.05 s, so starting during the build neither loses the animation
    // nor costs it an extra frame.
    EXPECT_EQ(framesUntilDone(*anim, 10), 3);
}

TEST_F(AnimationModuleTest, OtherValueTypesAndTheMissingLerper) {
    engine::Color shown;
    AnimationModule::Animate<engine::Color>([&](engine::Color c) { shown = c; })
        ->From(engine::Color::black())
        .To(engine::Color::white())
        .For(0.1f)
        .With(Interpolator::Smooth())
        .Start();
    engine::Vector3 position;
    AnimationModule::Animate<engine::Vector3>([&](engine::Vector3 p) { position = p; })
        ->To({0.0f, 3.0f, 0.0f})
        .For(0.1f)
        .Start();
    // Three of six frames give a progress of 0.5. Smooth also maps 0.5 to 0.5, so red is 0.5, and
    // the linear y is 3 * 0.5 = 1.5.
    world.Step(3);
    EXPECT_NEAR(shown.r, 0.5f, 1e-5f);
    EXPECT_EQ(shown.a, 1.0f);
    EXPECT_NEAR(position.y, 1.5f, 1e-5f);

    // A type without a lerper fails as soon as the animation is created, before Start.
    EXPECT_THROW(AnimationModule::Animate<int>([](int) {}), engine::MissingKeyError);
    // Lives on the stack and not in a shared_ptr, which Start refuses.
    TypedAnimation<float> unshared;
    EXPECT_THROW(unshared.Start(), std::logic_error);
}

}  // namespace
