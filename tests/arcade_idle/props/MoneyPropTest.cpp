/*
 * Follows money props from launch to landing: the delay, the curved path, the haptic cue on
 * arrival and the return to the available state. Each test spawns props through the shared
 * fixture, sends them off with MoveMoney and steps the world frame by frame or by seconds. The
 * recorded cues serve as a count of landings. The tests also cover reuse without heap allocation,
 * a new order in mid flight and destruction in mid flight.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "arcade_idle/props/ArcadeIdleMoney.h"
#include "arcade_idle/props/PropsFixture.h"
#include "platform/services/Haptics.h"
#include "support/AllocationCounter.h"
#include "support/CountingNew.inl"

namespace {

using propstest::PropsFixture;
using testing_support::AllocationCounter;

class MoneyPropTest : public PropsFixture {};

TEST_F(MoneyPropTest, APropFliesThroughItsPointsAfterItsDelayAndFreesItselfOnArrival) {
    ArcadeIdleMoney* prop = Spawn<ArcadeIdleMoney>(kMoneyPropPrefab);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->available);
    // An idle prop is hidden by a scale of zero and not by being deactivated.
    EXPECT_EQ(prop->transform().localScale(), Vector3{0.0f});

    const std::array<Vector3, 2> path{{{0.0f, 3.0f, 5.0f}, {0.0f, 1.0f, 10.0f}}};
    prop->MoveMoney(path, 0.5f, 0.1f);
    EXPECT_FALSE(prop->available);
    EXPECT_EQ(prop->transform().localScale(), Vector3{1.0f});

    // 0.08 s is still inside the 0.1 s delay, so the prop is visible but has not moved.
    world_.StepSeconds(0.08f);
    EXPECT_EQ(prop->transform().position(), Vector3{0.0f});  // still waiting
    float nearestToMiddle = 1e9f;
    // The 2 s limit ends the loop if the prop never lands.
    while (!prop->available && engine::Time::time() < 2.0f) {
        world_.Step(1);
        nearestToMiddle = std::min(nearestToMiddle, engine::Distance(prop->transform().position(), path[0]));
        // Checked only in flight, because the landing frame itself hides the prop and plays the
        // cue.
        if (!prop->available) {
            EXPECT_EQ(prop->transform().localScale(), Vector3{1.0f});
            EXPECT_TRUE(haptics_->cues().empty());
        }
    }
    // 0.1 s of delay plus 0.5 s of flight.
    EXPECT_NEAR(engine::Time::time(), 0.6f, 0.02f);
    // The curve runs through its points.
    EXPECT_LT(nearestToMiddle, 0.2f);
    EXPECT_LT(engine::Distance(prop->transform().position(), path[1]), 1e-4f);
    EXPECT_EQ(prop->transform().localScale(), Vector3{0.0f});
    ASSERT_EQ(haptics_->cues().size(), 1u);
    EXPECT_FLOAT_EQ(haptics_->cues()[0].intensity, 0.45f);
    EXPECT_FLOAT_EQ(haptics_->cues()[0].sharpness, 0.3f);
}

TEST_F(MoneyPropTest, LandedPropsFlyAgainWithoutAllocating) {
    // The props a safe's worth of bills takes, leaving one after another.
    std::vector<ArcadeIdleMoney*> props;
    for (int i = 0; i < 15; ++i) props.push_back(Spawn<ArcadeIdleMoney>(kMoneyPropPrefab, {i * 0.1f, 0.0f, 0.0f}));
    auto flyAll = [&] {
        for (std::size_t i = 0; i < props.size(); ++i) {
            // Later rounds start from where the prop landed last time, so each path is built from
            // the current position.
            const Vector3 from = props[i]->transform().position();
            const std::array<Vector3, 2> path{{from + Vector3{0.0f, 3.0f, 2.0f}, Vector3{0.0f, 1.0f, 4.0f}}};
            props[i]->MoveMoney(path, 0.5f, 0.005f * static_cast<float>(i));
        }
        // The frames must outlast the last arrival: the fifteenth prop waits 0.005 * 14 = 0.07 s
        // and lands at 0.57 s.
        for (int frame = 0; frame < 60; ++frame) world_.Step(1);
    };
    flyAll();  // warms the tween pool up
    for (ArcadeIdleMoney* p : props) ASSERT_TRUE(p->available);
    EXPECT_EQ(haptics_->cues().size(), props.size());
    // The recording device keeps a growing list; the device is not what is measured.
    engine::Haptics::SetHapticsActive(false);
    long allocations = 0;
    {
        AllocationCounter counter;
        for (int round = 0; round < 3; ++round) flyAll();
        // The count is taken inside the block, so the checks that follow do not add to it.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    for (ArcadeIdleMoney* p : props) {
        EXPECT_TRUE(p->available);
        EXPECT_LT(engine::Distance(p->transform().position(), {0.0f, 1.0f, 4.0f}), 1e-4f);
    }
}

TEST_F(MoneyPropTest, APropSentOffAgainMidFlightLandsOnceAtItsNewTarget) {
    ArcadeIdleMoney* prop = Spawn<ArcadeIdleMoney>(kMoneyPropPrefab);
    const std::array<Vector3, 2> first{{{0.0f, 3.0f, 5.0f}, {0.0f, 1.0f, 10.0f}}};
    const std::array<Vector3, 2> second{{{4.0f, 3.0f, 0.0f}, {8.0f, 1.0f, 0.0f}}};
    prop->MoveMoney(first, 0.5f, 0.0f);
    world_.StepSeconds(0.25f);
    // Sent at 0.25 s, half way through the first flight. If that flight lived on, it would land as
    // well and leave a second cue.
    prop->MoveMoney(second, 0.5f, 0.0f);
    world_.StepSeconds(1.0f);
    EXPECT_TRUE(prop->available);
    EXPECT_LT(engine::Distance(prop->transform().position(), second[1]), 1e-4f);
    EXPECT_EQ(haptics_->cues().size(), 1u);
}

TEST_F(MoneyPropTest, ADestroyedPropEndsItsFlightQuietly) {
    ArcadeIdleMoney* prop = Spawn<ArcadeIdleMoney>(kMoneyPropPrefab);
    const std::array<Vector3, 2> path{{{0.0f, 3.0f, 5.0f}, {0.0f, 1.0f, 10.0f}}};
    prop->MoveMoney(path, 0.5f, 0.0f);
    world_.StepSeconds(0.2f);
    Object::Destroy(&prop->gameObject());
    // Runs to 0.8 s, beyond the landing due at 0.5 s, so a flight still holding the destroyed prop
    // would show up as a cue or an error.
    world_.StepSeconds(0.6f);
    EXPECT_TRUE(haptics_->cues().empty());
    EXPECT_EQ(world_.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
