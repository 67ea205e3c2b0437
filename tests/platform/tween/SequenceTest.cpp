/*
 * Checks sequences of tweens by stepping a simulated world a known number of frames and comparing
 * transforms, callback order and log lines with values worked out by hand. Appended steps run one
 * after another, joined ones share the start of the step before them, and inserted ones start at a
 * given time. The fixture's world runs at 60 frames per second, so 0.25 s is 15 frames. Callbacks
 * capture locals by reference, which works because the world is stepped only while those locals
 * are in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "support/World.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::TweenHandle;
namespace Tween = engine::Tween;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    Transform& Mover() { return world.Create("Mover")->transform(); }

    testing_support::World world;  // 60 frames per second
};

TEST_F(SequenceTest, TwoAppendsOfHalfASecondAndAJoinedTweenEndAtOneSecond) {
    Transform& t = Mover();
    std::vector<std::string> events;
    Sequence s = Tween::Sequence();
    s.Append(Tween::Scale(t, 1.25f, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] {
         events.push_back("grown");
     }))
        .Append(Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::InQuad))
        .Join(Tween::MoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("done"); });
    // Two appended halves make 1 s; the joined move overlaps the second half and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    world.Step(30);  // the first step ends exactly on its end value
    EXPECT_EQ(t.localScale(), Vector3(1.25f));
    // The join belongs to the second append, so x must not have moved during the first half
    // second.
    EXPECT_EQ(t.position().x, 0.0f);
    world.Step(15);  // the second starts from where the first left the scale; the join runs with it
    // Half way through the second step InQuad(0.5) = 0.25, so the scale has lost a quarter of its
    // 0.25 drop and stands at 1.1875. The linear join is at 4 * 0.5 = 2.
    EXPECT_NEAR(t.localScale().x, 1.25f - 0.25f * 0.25f, 1e-4f);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    // This is frame 59, one short of the end, so "done" must not have fired yet.
    world.Step(14);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"}));
    world.Step(1);  // 1 s
    EXPECT_EQ(t.localScale(), Vec3::one);
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTiming, TimeLeftOverAtAHandOverGoesToTheNextStep) {
    testing_support::World coarse(1, 0.3f);  // frames of 0.3 s straddle the boundary at 0.5 s
    Transform& t = coarse.Create("Mover")->transform();
    Tween::Sequence()
        .Append(Tween::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::MoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    coarse.Step(2);  // 0.6 s: the first is done, the second 0.1 s in
    EXPECT_EQ(t.position().x, 1.0f);
    // The 0.1 s left after the boundary is a fifth of the 0.5 s move, hence 0.2. Dropping the
    // remainder at the hand-over would leave y at 0.
    EXPECT_NEAR(t.position().y, 0.2f, 1e-5f);
    coarse.Step(2);
    EXPECT_EQ(t.position().y, 1.0f);
}

TEST_F(SequenceTest, CallbacksIntervalsAndInsertsFireAtTheirTimes) {
    Transform& t = Mover();
    std::vector<std::pair<std::string, int>> fired;  // name, frame
    auto at = [&](const char* name) {
        return [&fired, name] { fired.emplace_back(name, Time::frameCount()); };
    };
    // The move ends at 0.25 s and the interval at 0.5 s, which is frame 30. The insert at 1 s lies
    // beyond that, so it leaves a gap and stretches the sequence to 1.25 s, frame 75.
    Tween::Sequence()
        .AppendCallback(at("start"))
        .Append(Tween::MoveX(t, 1.0f, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback(at("after interval"))
        .Insert(1.0f, Tween::MoveY(t, 1.0f, 0.25f).OnStart(at("inserted")))
        .OnComplete(at("complete"));
    world.Step(90);
    const std::vector<std::pair<std::string, int>> expected = {
        {"start", 1}, {"after interval", 30}, {"inserted", 60}, {"complete", 75}};
    EXPECT_EQ(fired, expected);
}

TEST_F(SequenceTest, AYoyoSequenceReturnsToTheStartAndARestartingOneReplaysItsCallbacks) {
    Transform& t = Mover();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    int yoyoDone = 0;
    Tween::Sequence()
        .Append(Tween::MoveX(t, 5.0f, 0.25f))
        .Append(Tween::Scale(t, 2.0f, 0.25f))
        .Append(Tween::LocalRotate(t, {0.0f, 90.0f, 0.0f}, 0.25f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++yoyoDone; });
    // Three steps of 0.25 s make one pass of 45 frames.
    world.Step(45);  // the forward pass
    EXPECT_EQ(t.position().x, 5.0f);
    EXPECT_EQ(t.localScale(), Vector3(2.0f));
    world.Step(45);  // and back
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(t.position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.localScale(), Vec3::one);
    EXPECT_NEAR(engine::Angle(t.localRotation(), engine::QuaternionIdentity()), 0.0f, 1e-3f);

    Transform& u = Mover();
    int ticks = 0;
    int steps = 0;
    Tween::Sequence()
        .Append(Tween::MoveZ(u, 2.0f, 0.2f))
        .AppendCallback([&] { ++ticks; })
        .AppendInterval(0.3f)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // One loop lasts 0.2 + 0.3 = 0.5 s, or 30 frames. Frame 38 is 8 frames into the second loop's
    // 12-frame move, so its callback has not come round again and ticks is still 1.
    world.Step(38);  // 0.63 s: into the second loop, which starts the move over
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(u.position().z, 0.0f);
    EXPECT_LT(u.position().z, 2.0f);
    // Frame 100 lies past the 90 frames that three loops take.
    world.Step(62);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(u.position().z, 2.0f);
}

TEST_F(SequenceTest, AnEndlessShakeLoopOfFourRotationsAndAPause) {
    // Rotate to +15, -15, +15, 0 degrees (0.25 s each), then wait 0.5 s; for ever.
    Transform& icon = Mover();
    Sequence shake = Tween::Sequence();
    for (const float z : {15.0f, -15.0f, 15.0f, 0.0f}) {
        shake.Append(Tween::LocalRotate(icon, {0.0f, 0.0f, z}, 0.25f).SetEase(Ease::InOutQuad));
    }
    shake.AppendInterval(0.5f).SetLoops(-1);
    // Measures the turn of the right axis about the forward axis with its sign, so +15 and -15
    // degrees can be told apart.
    auto zAngle = [&] {
        return engine::SignedAngle(Vec3::right, icon.localRotation() * Vec3::right, Vec3::forward);
    };
    world.Step(15);
    EXPECT_NEAR(zAngle(), 15.0f, 1e-2f);
    world.Step(15);
    EXPECT_NEAR(zAngle(), -15.0f, 1e-2f);
    // A loop lasts 4 * 0.25 + 0.5 = 1.5 s, so frame 105 is 0.25 s into the second one, at the end
    // of its first rotation.
    world.Step(75);  // 1.75 s: the first step of the second loop
    EXPECT_NEAR(zAngle(), 15.0f, 1e-2f);
    EXPECT_TRUE(shake.IsPlaying());
    EXPECT_EQ(shake.CompletedLoops(), 1);
    shake.Kill();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, ASequenceWhoseTweenLosesItsTargetIsDroppedSilently) {
    Transform& doomed = Mover();
    Transform& other = Mover();
    int calls = 0;
    Tween::Sequence()
        .Append(Tween::MoveX(other, 1.0f, 0.5f))
        .Append(Tween::MoveX(doomed, 1.0f, 0.5f))
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    world.Step(10);
    // The target goes while the first step is still running on the other object. Stepping on to
    // frame 70 passes the sequence's 1 s length, so a callback that was still going to fire would
    // have done so; even OnKill stays quiet.
    Object::Destroy(&doomed.gameObject());
    world.Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(world.log().lines().size(), 0u) << world.log().Dump();
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithAMessage) {
    Transform& t = Mover();
    Sequence s = Tween::Sequence();
    s.Append(Tween::MoveX(t, 1.0f, 0.5f));
    world.Step(2);
    s.Append(Tween::MoveY(t, 1.0f, 0.5f));  // the sequence is already playing
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "has not started"))
        << world.log().Dump();
    // The refused append must leave the length as it was.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

    TweenHandle nested = Tween::MoveZ(t, 1.0f, 0.5f);
    Sequence holder = Tween::Sequence().Append(nested);
    // Once a tween is in a sequence, its own handle no longer controls its timing: both calls only
    // log a warning, and the holder's length stays 0.5 s without the extra second of delay.
    nested.SetDelay(1.0f).Pause();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "SetDelay ignored"))
        << world.log().Dump();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "Pause ignored"))
        << world.log().Dump();
    EXPECT_FLOAT_EQ(holder.Duration(), 0.5f);

    TweenHandle endless = Tween::MoveZ(t, 2.0f, 0.25f).SetLoops(-1);
    Sequence once = Tween::Sequence().Append(endless);
    // An endless tween has no length to add up, so inside a sequence it counts as a single 0.25 s
    // pass.
    EXPECT_FLOAT_EQ(once.Duration(), 0.25f);
}

}  // namespace
