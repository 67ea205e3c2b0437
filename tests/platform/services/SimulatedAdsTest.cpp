/*
 * Drives the simulated ads platform through start-up, rewarded videos, interstitials and banners,
 * and compares the signals it sends. A test installs a platform in the services, calls Init, and
 * steps a World so that the delays run out. An AdsLog connected to the platform collects what is
 * reported. Requests are answered on a later frame, so a test must step the World between a call
 * and its check. Time is counted in frames of a sixtieth of a second, and the waits are chosen to
 * fall clearly before or after each deadline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/EventRecorder.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "support/World.h"

namespace {

using engine::AdFormat;
using engine::AdOutcome;

// Everything the platform reports, as "event@time".
struct AdsLog {
    // Signal names in the order they arrived. Tests compare the whole list, so an extra or
    // repeated signal fails too.
    std::vector<std::string> events;
    std::vector<int> results;
    std::vector<engine::ImpressionData> impressions;
    // Declared last and so destroyed first, before the lists the listeners write to.
    std::vector<ScopedConnection> connections;

    // The listeners capture this, so the log must not be moved or copied once it is watching.
    // Signals sent before this call are not in the lists, and some tests connect late for that
    // reason.
    void Watch(engine::AdsPlatform& ads) {
        auto note = [this](const char* what) {
            // Keeps the bare pointer to the name, which is fine for the string literals passed
            // below.
            return [this, what] { events.push_back(what); };
        };
        connections.emplace_back(ads.sdkInitialized.Connect(note("ready")));
        connections.emplace_back(ads.bannerLoaded.Connect(note("bannerLoaded")));
        connections.emplace_back(
            ads.bannerFailed.Connect([this](const std::string&, const std::string&) { events.push_back("bannerFailed"); }));
        connections.emplace_back(ads.interstitialOpened.Connect(note("interstitialOpened")));
        connections.emplace_back(ads.interstitialClosed.Connect(note("interstitialClosed")));
        connections.emplace_back(ads.rewardedShown.Connect(note("rewardedShown")));
        connections.emplace_back(ads.rewardedClosed.Connect(note("rewardedClosed")));
        connections.emplace_back(ads.rewardedResult.Connect([this](int r) {
            results.push_back(r);
            events.push_back("result");
        }));
        connections.emplace_back(ads.impressionSuccess.Connect(
            [this](const engine::ImpressionData& d) { impressions.push_back(d); }));
    }
};

class SimulatedAdsTest : public ::testing::Test {
protected:
    // Sets short, known delays: ready 0.5 s after Init, ads available 1 s later, full-screen ads
    // lasting 2 s. The returned reference is good only while the services hold the platform,
    // because the local pointer ends here. Init is left to the test.
    engine::SimulatedAdsPlatform& Install(AdOutcome outcome) {
        engine::SimulatedAdsSettings s;
        s.readyDelay = 0.5f;
        s.rewardedAvailableDelay = 1.0f;
        s.interstitialAvailableDelay = 1.0f;
        s.fullscreenDuration = 2.0f;
        s.outcome = outcome;
        auto ads = std::make_shared<engine::SimulatedAdsPlatform>(s, services().sharedEvents());
        services().UseAds(ads);
        log_.Watch(*ads);
        return *ads;
    }
    engine::ServicesSystem& services() { return engine::ServicesSystem::Current(); }

    // The order matters: log_ is destroyed before world_, so the listeners go first.
    testing_support::World world_;
    AdsLog log_;
};

TEST_F(SimulatedAdsTest, ReadyAndAvailableAfterTheirDelaysOnUnscaledTime) {
    engine::SimulatedAdsPlatform& ads = Install(AdOutcome::Finish);
    // Stops scaled time altogether; the delays must still run out.
    Time::SetTimeScale(0.0f);
    // Shows that the delay counts from Init. Counted from installation, 0.4 + 0.45 s would already
    // be past the 0.5 s delay at the first check below.
    world_.StepSeconds(0.4f);
    ads.Init("k7q2m9x4b");
    EXPECT_TRUE(log_.events.empty()) << "nothing happens before Init and nothing inside it";
    world_.StepSeconds(0.45f);
    EXPECT_FALSE(ads.IsInitialized());
    world_.StepSeconds(0.1f);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(log_.events, std::vector<std::string>{"ready"});
    // Ready at 0.9 s; a video 1 s after that.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // The clock now stands at 1.75 s, short of the 1.9 s at which a video is due. The next step
    // takes it to 1.95 s.
    world_.StepSeconds(0.8f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    world_.StepSeconds(0.2f);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.isInterstitialReady());
}

TEST_F(SimulatedAdsTest, EmptyAppKeyNeverStarts) {
    engine::SimulatedAdsPlatform& ads = Install(AdOutcome::Finish);
    ads.Init("");
    // Far longer than the 0.5 s ready delay, so a late start would show.
    world_.StepSeconds(3.0f);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_TRUE(world_.log().Contains(LogLevel::Error, "no app key"));
}

// A shown video holds the screen for its duration, then ends by the outcome:
// exactly one result per request.
TEST_F(SimulatedAdsTest, RewardedOutcomes) {
    struct Case {
        AdOutcome outcome;
        bool everAvailable;
        std::vector<std::string> events;  // after the request
        int result;
    };
    // Result 2 is a finished video, 1 a skipped one and 0 one that was not shown. Fail offers a
    // video and then does not show it; None offers nothing. Both still answer the request with a
    // result, so a caller waiting for one is not left hanging.
    const Case cases[] = {
        {AdOutcome::Finish, true, {"rewardedShown", "result", "rewardedClosed"}, 2},
        {AdOutcome::Skip, true, {"rewardedShown", "result", "rewardedClosed"}, 1},
        {AdOutcome::Fail, true, {"result"}, 0},
        {AdOutcome::None, false, {"result"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdOutcomeName(c.outcome));
        testing_support::World world;
        AdsLog log;
        engine::SimulatedAdsSettings s;
        s.readyDelay = 0.0f;
        s.rewardedAvailableDelay = 0.5f;
        s.fullscreenDuration = 2.0f;
        s.outcome = c.outcome;
        auto ads = std::make_shared<engine::SimulatedAdsPlatform>(s);
        engine::ServicesSystem::Current().UseAds(ads);
        ads->Init("k7q2m9x4b");
        world.StepSeconds(1.0f);
        EXPECT_EQ(ads->IsRewardedVideoAvailable(), c.everAvailable);
        // Connected after start-up, so the list holds just what follows the request.
        log.Watch(*ads);
        ads->ShowRewardedVideo();
        EXPECT_TRUE(log.events.empty()) << "delivered at the next frame, not inside the call";
        world.Step();
        // More than one expected event marks the cases in which a video really appears.
        if (c.events.size() > 1) {
            EXPECT_TRUE(ads->IsAdShowing());
            EXPECT_EQ(ads->ShowingFormat(), AdFormat::RewardedVideo);
            // One frame of the 2 s has gone, which leaves about 1.983 s.
            EXPECT_NEAR(ads->TimeLeft(), 2.0f - 1.0f / 60.0f, 0.02f);
            EXPECT_FALSE(ads->IsRewardedVideoAvailable());
            // About 1.917 s into the video, so no result may have come yet. The 0.2 s below
            // carries it past the end.
            world.StepSeconds(1.9f);
            EXPECT_EQ(log.results.size(), 0u);
        }
        world.StepSeconds(0.2f);
        EXPECT_FALSE(ads->IsAdShowing());
        EXPECT_EQ(log.events, c.events);
        EXPECT_EQ(log.results, std::vector<int>{c.result});
        // An impression is reported for a video that was shown, not for a failed request.
        EXPECT_EQ(log.impressions.size(), c.events.size() > 1 ? 1u : 0u);
    }
}

TEST_F(SimulatedAdsTest, PlayerEndsTheVideoEarly) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "Finish" : "Skip");
        testing_support::World world;
        AdsLog log;
        engine::SimulatedAdsSettings s;
        s.readyDelay = 0.0f;
        s.rewardedAvailableDelay = 0.0f;
        // Far longer than the few frames stepped here, so the result can only come from the call
        // to Finish or Skip.
        s.fullscreenDuration = 30.0f;
        // The player's choice wins over the policy, which says the opposite.
        s.outcome = finish ? AdOutcome::Skip : AdOutcome::Finish;
        auto ads = std::make_shared<engine::SimulatedAdsPlatform>(s);
        engine::ServicesSystem::Current().UseAds(ads);
        ads->Init("k7q2m9x4b");
        // With both delays at zero, two frames are enough to become ready and have a video.
        world.Step(2);
        log.Watch(*ads);
        ads->ShowRewardedVideo();
        world.Step(3);
        if (finish) {
            ads->Finish();
        } else {
            ads->Skip();
        }
        world.Step();
        EXPECT_EQ(log.results, std::vector<int>{finish ? 2 : 1});
        EXPECT_FALSE(ads->IsAdShowing());
        EXPECT_EQ(ads->TimeLeft(), 0.0f);
    }
}

TEST_F(SimulatedAdsTest, InterstitialBannerAndImpressions) {
    engine::SimulatedAdsPlatform& ads = Install(AdOutcome::Finish);
    ads.ShowInterstitial();
    ads.LoadBanner();
    world_.Step();
    EXPECT_EQ(log_.events, std::vector<std::string>{"bannerFailed"}) << "before ready: no interstitial, banner fails";

    ads.Init("k7q2m9x4b");
    world_.StepSeconds(0.6f);
    ads.LoadBanner();
    world_.Step();
    EXPECT_TRUE(ads.bannerShown());
    ads.ShowInterstitial();
    EXPECT_EQ(ads.IsAdShowing(), false) << "the interstitial is not loaded yet";
    // Ready came at 0.5 s and the interstitial is due 1 s later. The clock is now at about 1.6 s
    // from Init, so this request succeeds.
    world_.StepSeconds(1.0f);
    ads.ShowInterstitial();
    world_.StepSeconds(2.1f);
    // A single interstitialOpened also shows that the two early requests were dropped, not kept
    // for later.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"bannerFailed", "ready", "bannerLoaded", "interstitialOpened",
                                                     "interstitialClosed"}));
    ASSERT_EQ(log_.impressions.size(), 2u);
    EXPECT_EQ(log_.impressions[0].adUnit, "banner");
    EXPECT_EQ(log_.impressions[1].adUnit, "interstitial");
    EXPECT_EQ(log_.impressions[1].adNetwork, ads.settings().network);
    EXPECT_NE(log_.impressions[0].instanceName, log_.impressions[1].instanceName);
    // A missing revenue becomes -1 and fails the comparison instead of being read while empty.
    EXPECT_DOUBLE_EQ(log_.impressions[1].revenue.value_or(-1.0), ads.settings().interstitialRevenue);
    EXPECT_EQ(log_.impressions[1].precision, "estimated");
    ASSERT_NE(services().recorder(), nullptr);
    EXPECT_EQ(services().recorder()->Count("ads", "interstitial_opened"), 1);
}

TEST_F(SimulatedAdsTest, ThrowingListenerIsLoggedAndThePlatformGoesOn) {
    auto ads = std::make_shared<engine::SimulatedAdsPlatform>();
    services().UseAds(ads);
    // Connected before Init, so the exception is thrown while the platform is announcing that it
    // is ready.
    ScopedConnection bad = ads->sdkInitialized.Connect([] { throw std::runtime_error("boom"); });
    ads->Init("k7q2m9x4b");
    world_.StepSeconds(ads->settings().readyDelay + 0.1f);
    EXPECT_TRUE(world_.log().Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(ads->IsInitialized());
    // Connected after the ready signal, so it should hold the banner event alone.
    AdsLog later;
    later.Watch(*ads);
    ads->LoadBanner();
    world_.Step();
    EXPECT_EQ(later.events, std::vector<std::string>{"bannerLoaded"});
}

}  // namespace
