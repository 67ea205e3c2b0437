/*
 * Drives the ad manager against a simulated ads platform and checks when ads may run, which
 * callbacks and events follow, and how game time pauses. Interstitials and rewarded videos share
 * one clock, lastInterstitialTime: it starts when the platform is ready, an interstitial sets it
 * to the current time, and a finished video can move it forward. The next interstitial needs 30 s
 * on that clock and a high enough level. Ad events carry the level set by SetLevel() minus one, so
 * level 5 is reported as 4.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/variables/BoolVariable.h"
#include "services/AdManager.h"
#include "ServicesFixture.h"

namespace {

using engine::AdOutcome;
using engine::LogLevel;

// Long stretches of game time: ten frames a second.
class AdManagerTest : public servicestest::ServicesFixture {
protected:
    AdManagerTest() : ServicesFixture(0.1f) {}

    AdManager& Start(engine::SimulatedAdsSettings settings) {
        // The platform is installed before the manager is created, so the manager finds this one
        // when it starts.
        ads_ = &UseAds(settings);
        return *world().CreateWith<AdManager>("AdManager");
    }
    // Ads are ready without delay and hold the screen for 2 s, so a case can deal with pacing and
    // results alone.
    static engine::SimulatedAdsSettings Quick() {
        engine::SimulatedAdsSettings s;
        s.readyDelay = 0.0f;
        s.rewardedAvailableDelay = 0.0f;
        s.interstitialAvailableDelay = 0.0f;
        s.fullscreenDuration = 2.0f;
        return s;
    }
    // Steps to the frame nearest to the given game time. The margin is half of the 0.1 s frame: at
    // 9.9 the loop steps once more for a target of 10, and at 9.9999 it stops, so rounding in the
    // summed time adds no extra frame. A time already passed steps nothing.
    void StepTo(float gameTime) {
        while (Time::time() + 0.05f < gameTime) world().Step();
    }

    engine::SimulatedAdsPlatform* ads_ = nullptr;
};

TEST_F(AdManagerTest, PacingExample) {
    engine::SimulatedAdsSettings s = Quick();
    s.readyDelay = 10.0f;
    AdManager& manager = Start(s);
    EXPECT_EQ(ads_->appKey(), services().config().mediationAppKey) << "the key comes from the services configuration";
    StepTo(10.0f);
    world().Step();
    ASSERT_TRUE(ads_->IsInitialized());
    ASSERT_NE(manager.sdkInitialized, nullptr);
    EXPECT_TRUE(manager.sdkInitialized->Value());
    EXPECT_NEAR(manager.lastInterstitialTime, 10.0f, 0.15f) << "the clock starts when the platform is ready";
    EXPECT_TRUE(ads_->bannerShown());

    StepTo(35.0f);
    SetLevel(4);
    manager.ShowInterstitial();
    EXPECT_TRUE(Sent("inter_shown").empty()) << "35 < 40";

    // The clock started at about 10 s, so 31 s have passed and the wait of 30 s is over.
    StepTo(41.0f);
    SetLevel(5);
    manager.ShowInterstitial();
    EXPECT_EQ(SentLevels("inter_shown"), std::vector<int>{4});
    // The clock is set by the call itself, before the ad appears in the next frame.
    EXPECT_FLOAT_EQ(manager.lastInterstitialTime, Time::time());
    EXPECT_NEAR(manager.lastInterstitialTime, 41.0f, 0.06f);

    world().Step();
    EXPECT_TRUE(ads_->IsAdShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the interstitial pauses the game";
    const float paused = Time::time();
    // The 2 s ad runs on while game time is stopped. The 0.35 s allowed below cover the few frames
    // around its start and end.
    world().StepSeconds(2.1f);
    EXPECT_FALSE(ads_->IsAdShowing());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_LT(Time::time() - paused, 0.35f) << "game time stood still while the ad held the screen";
}

TEST_F(AdManagerTest, ActivationLevelGatesInterstitials) {
    AdManager& manager = Start(Quick());
    StepTo(100.0f);
    SetLevel(3);
    manager.ShowInterstitial();
    EXPECT_TRUE(Sent("inter_shown").empty());
    // Lowered on a running manager, with time and level unchanged. The next call passes, so the
    // setting is read at the call and not kept from the start.
    remote().Set("interstitial_activation_level", 3);
    manager.ShowInterstitial();
    EXPECT_EQ(SentLevels("inter_shown"), std::vector<int>{2});
}

// A state of the shared clock before a rewarded video, and what must follow from it. All times are
// game time in seconds.
struct ClockCase {
    float clock;             // before the video
    float after;             // once it finished
    float nextInterstitial;  // the earliest game time for the next one
};

class RewardedClockRule : public AdManagerTest, public ::testing::WithParamInterface<ClockCase> {};

// A video that finishes at 100 s moves the clock to max(clock, 100 - 30 / 2).
TEST_P(RewardedClockRule, KeepsTheNextInterstitialAtLeastHalfTheWaitAway) {
    const ClockCase c = GetParam();
    AdManager& manager = Start(Quick());
    SetLevel(5);
    StepTo(100.0f);
    // Written directly, in place of playing an interstitial at that time.
    manager.lastInterstitialTime = c.clock;
    int successes = 0;
    int failures = 0;
    EXPECT_TRUE(manager.TryShowRewarded([&] { ++successes; }, [&] { ++failures; }, {}, 1.0f));
    world().Step();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the video pauses the game";
    // The 2 s video stops game time, so it finishes at about 100 s on the game clock, and the
    // expected values count from there.
    world().StepSeconds(2.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(SentLevels("rw_shown"), std::vector<int>{4});
    EXPECT_EQ(SentLevels("rw_success"), std::vector<int>{4});
    EXPECT_NEAR(manager.lastInterstitialTime, c.after, 0.15f);

    // The margin of 0.3 s on either side absorbs whole frames. The refused call must leave the
    // clock alone, or the second one would be refused too.
    StepTo(c.nextInterstitial - 0.3f);
    manager.ShowInterstitial();
    EXPECT_TRUE(Sent("inter_shown").empty());
    StepTo(c.nextInterstitial + 0.3f);
    manager.ShowInterstitial();
    EXPECT_EQ(Sent("inter_shown").size(), 1u);
}

// A clock at 90 is already later than 85 and stays, so the next interstitial is due at 90 + 30 =
// 120. A clock at 50 is raised to 85, which gives 115.
INSTANTIATE_TEST_SUITE_P(AdManager, RewardedClockRule,
                         ::testing::Values(ClockCase{90.0f, 90.0f, 120.0f}, ClockCase{50.0f, 85.0f, 115.0f}));

TEST_F(AdManagerTest, RewardedResultsReachTheirCallbacksAndEvents) {
    // Skipping and failing both run the failure callback; the event name is what tells them apart.
    const struct {
        AdOutcome outcome;
        const char* event;
        int successes;
        int failures;
    } cases[] = {
        {AdOutcome::Finish, "rw_success", 1, 0},
        {AdOutcome::Skip, "rw_skipped", 0, 1},
        {AdOutcome::Fail, "rw_failed", 0, 1},
    };
    AdManager& manager = Start(Quick());
    SetLevel(8);
    world().Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        ads_->SetOutcome(c.outcome);
        int successes = 0;
        int failures = 0;
        int timeouts = 0;
        EXPECT_TRUE(manager.TryShowRewarded([&] { ++successes; }, [&] { ++failures; }, [&] { ++timeouts; }, 1.0f));
        // Outlasts the 2 s video, so the result has arrived and the time scale is back before the
        // next request.
        world().StepSeconds(3.0f);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(timeouts, 0);
        EXPECT_EQ(SentLevels(c.event), std::vector<int>{7});
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(Sent("rw_shown").size(), 3u);
}

TEST_F(AdManagerTest, UnknownResultIsAnOutOfRangeError) {
    AdManager& manager = Start(Quick());
    try {
        manager.OnRewardedResult(3);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "result");
    }
}

TEST_F(AdManagerTest, AdsOffStartsNothingAndCallsNoCallback) {
    // Set before Start(), so the manager already sees the switch when it is created.
    remote().Set("ads_on", 0);
    AdManager& manager = Start(Quick());
    world().StepSeconds(2.0f);
    EXPECT_FALSE(ads_->IsInitialized());
    EXPECT_FALSE(ads_->bannerShown());
    int calls = 0;
    // The false return is the whole answer here. Neither the failure nor the timeout callback
    // follows, so a caller waiting for one would wait forever.
    EXPECT_FALSE(manager.TryShowRewarded([&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; }, 1.0f));
    SetLevel(10);
    StepTo(100.0f);
    manager.ShowInterstitial();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(recorder().Of("analytics").empty());
}

TEST_F(AdManagerTest, ANewRequestReplacesTheOneWaiting) {
    engine::SimulatedAdsSettings s = Quick();
    s.outcome = AdOutcome::None;  // never a video
    AdManager& manager = Start(s);
    world().Step();
    std::vector<std::string> calls;
    // With no video to be had the request returns false and waits, keeping its timeout callback
    // for later.
    EXPECT_FALSE(manager.TryShowRewarded({}, {}, [&] { calls.push_back("first"); }, 1.0f));
    world().StepSeconds(1.0f);
    const float second = Time::time();
    float timedOutAt = 0.0f;
    EXPECT_FALSE(manager.TryShowRewarded({}, {}, [&] {
        calls.push_back("second");
        timedOutAt = Time::time();
    }, 1.0f));
    world().StepSeconds(3.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // An argument of 1.0 leads to the timeout 1.5 s after the request; the tolerance covers one
    // 0.1 s frame. The first request was therefore still waiting when the second replaced it at 1
    // s.
    EXPECT_NEAR(timedOutAt - second, 1.5f, 0.11f);
    EXPECT_EQ(manager.repeatCond, nullptr) << "finished steps are not kept";
    EXPECT_EQ(manager.waitCond, nullptr);
}

TEST_F(AdManagerTest, MilestoneLevelsSendTheirAttributionTokens) {
    AdManager& manager = Start(Quick());
    // Sixty completions give five tokens, for levels 10, 20, 30, 40 and 50. Level 60 sends none.
    for (int level = 1; level <= 60; ++level) manager.LevelCompletedEvent(level);
    const auto tracked = recorder().Of("attribution");
    const auto& tokens = services().config().attributionTokens;
    ASSERT_EQ(tracked.size(), 5u);
    int milestone = 10;
    for (const auto* r : tracked) {
        EXPECT_EQ(r->params["token"], tokens.at(milestone)) << milestone;
        milestone += 10;
    }
}

TEST_F(AdManagerTest, SecondCopyDestroysItself) {
    AdManager& first = Start(Quick());
    AdManager* second = world().CreateWith<AdManager>("AdManager (2)");
    // One frame lets the second copy's destruction take effect before the objects are counted.
    world().Step();
    EXPECT_EQ(AdManager::Instance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    (void)second;
}

}  // namespace
