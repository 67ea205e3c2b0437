/*
 * Presses a rewarded-video button against simulated ads and checks what the player and the
 * analytics get: the callbacks, the events with their level, and the state of the button and its
 * two icons. Build sets up the ads, the ad manager and the button, then runs one frame; Press
 * notes the time, and the tests step the world and compare times with that moment. Callbacks
 * append to calls_, so a test sees which ones ran, how often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/RewardedButton.h"
#include "ServicesFixture.h"

namespace {

using engine::AdOutcome;

class RewardedButtonTest : public servicestest::ServicesFixture {
protected:
    // A rewarded button with its icons; the platform ready at the first frame and
    // a video available `videoAfter` seconds after the press that follows it.
    RewardedButton& Build(float videoAfter, AdOutcome outcome = AdOutcome::Finish) {
        engine::SimulatedAdsSettings s;
        s.readyDelay = 0.0f;
        // One frame is added because Build itself steps a frame before the caller gets to press.
        s.rewardedAvailableDelay = videoAfter + world().clock().step();
        s.fullscreenDuration = 0.5f;
        s.outcome = outcome;
        // The simulated platform has to be in place before AdManager is created and can reach the
        // ads.
        ads_ = &UseAds(s);
        world().CreateWith<AdManager>("AdManager");
        RewardedButton* rb = nullptr;
        world().Build([&] {
            GameObject* go = world().Create("RewardedButton");
            go->AddComponent<engine::RectTransform>();
            rb = go->AddComponent<RewardedButton>();
            rb->button = go->AddComponent<engine::Button>();
            rb->imgVideo = world().CreateWith<engine::Image>("Video", &go->transform());
            rb->imgProgress = world().CreateWith<engine::Image>("Progress", &go->transform());
            // Starts hidden at scale zero, so that seeing it at scale 1 later proves that the wait
            // turned it on.
            rb->imgProgress->transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
            // The id becomes the prefix of the button's own events, here P_click and P_success.
            rb->id = "P";
            rb->onSuccess.AddListener([this] { calls_.push_back("success"); });
            rb->onFail.AddListener([this] { calls_.push_back("fail"); });
            rb->onTimeout.AddListener([this] {
                calls_.push_back("timeout");
                timedOutAt_ = Time::time();
            });
        });
        world().Step();  // Start wires the click; the platform becomes ready
        return *rb;
    }
    void Press(RewardedButton& rb) {
        // Taken before the press, so that anything the press does at once counts as zero seconds
        // after it.
        pressedAt_ = Time::time();
        rb.button->Press();
    }
    // Seconds from the press to the "rw_shown" event, or -1.
    float ShownAfter() const {
        const auto shown = Sent("rw_shown");
        return shown.empty() ? -1.0f : static_cast<float>(shown[0]->time) - pressedAt_;
    }

    engine::SimulatedAdsPlatform* ads_ = nullptr;
    std::vector<std::string> calls_;
    float pressedAt_ = 0.0f;
    float timedOutAt_ = -1.0f;
};

// The events carry the level plus lvlOffset: at level 7 an offset of -1 sends 6. One button serves
// all the cases, so the recorder and calls_ are cleared at the start of each.
TEST_F(RewardedButtonTest, PressAndSuccessEventsCarryTheLevelPlusOffset) {
    const struct {
        int offset;
        int expected;
    } cases[] = {{0, 7}, {-1, 6}, {2, 9}};
    RewardedButton& rb = Build(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        recorder().Clear();
        calls_.clear();
        SetLevel(7);
        rb.lvlOffset = c.offset;
        Press(rb);
        EXPECT_EQ(SentLevels("P_click"), std::vector<int>{c.expected});
        // The level of the press is kept even if the counter moves meanwhile.
        SetLevel(8);
        // Long enough for the half-second video to play to its end and the success callback to
        // run.
        world().StepSeconds(1.0f);
        EXPECT_EQ(SentLevels("P_success"), std::vector<int>{c.expected});
        EXPECT_EQ(calls_, std::vector<std::string>{"success"});
        EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Successful Ad!"));
        EXPECT_TRUE(rb.button->interactable());
        world().StepSeconds(2.5f);  // the next video loads
    }
}

TEST_F(RewardedButtonTest, NoPlacementNameSendsNoButtonEvents) {
    RewardedButton& rb = Build(0.0f);
    // Cleared after Start has already run, so the button must look at its id at the press or later
    // and not keep an earlier copy.
    rb.id.clear();
    Press(rb);
    world().StepSeconds(1.0f);
    EXPECT_EQ(calls_, std::vector<std::string>{"success"});
    EXPECT_EQ(recorder().Of("analytics").size(), 2u) << "only rw_shown and rw_success";
}

struct PollCase {
    float videoAfter;  // seconds after the press; < 0: never
    float shownAfter;  // < 0: never shown
    std::vector<std::string> calls;
};

// RewardedButtonTest already derives from the gtest base class, so only the parameter interface is
// added here; TestWithParam would bring in that base a second time.
class RewardedButtonPolls : public RewardedButtonTest, public ::testing::WithParamInterface<PollCase> {};

// With no video at the press the button polls at 0.5 s and 1 s and gives up at 1.5 s.
TEST_P(RewardedButtonPolls, WaitForAVideo) {
    const PollCase c = GetParam();
    // A negative videoAfter is no usable delay, so 0 is passed and the outcome None stands for a
    // video that never comes.
    RewardedButton& rb = Build(c.videoAfter < 0.0f ? 0.0f : c.videoAfter,
                               c.videoAfter < 0.0f ? AdOutcome::None : AdOutcome::Finish);
    Press(rb);
    EXPECT_FALSE(rb.button->interactable());
    // Stops short of the first poll at 0.5 s, so the button must still be waiting in all the
    // cases.
    world().StepSeconds(0.4f);
    EXPECT_NEAR(rb.imgVideo->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb.imgProgress->transform().localScale().x, 1.0f, 1e-4f) << "the waiting indicator shows";
    // Brings the total to 3 s, past the give-up time and past the end of a video that starts at
    // the 1 s poll.
    world().StepSeconds(2.6f);

    if (c.shownAfter < 0.0f) {
        EXPECT_EQ(ShownAfter(), -1.0f);
        // The tolerance is a little over two frames of 1/60 s, as polls can only happen on frames.
        EXPECT_NEAR(timedOutAt_ - pressedAt_, 1.5f, 0.04f);
    } else {
        EXPECT_NEAR(ShownAfter(), c.shownAfter, 0.04f);
    }
    EXPECT_EQ(calls_, c.calls);
    EXPECT_TRUE(rb.button->interactable());
    EXPECT_NEAR(rb.imgVideo->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.imgProgress->transform().localScale().x, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RewardedButton, RewardedButtonPolls,
                         ::testing::Values(PollCase{0.3f, 0.5f, {"success"}}, PollCase{0.7f, 1.0f, {"success"}},
                                           PollCase{1.2f, -1.0f, {"timeout"}}, PollCase{-1.0f, -1.0f, {"timeout"}}));

TEST_F(RewardedButtonTest, SkippedVideoRunsTheFailureActions) {
    RewardedButton& rb = Build(0.0f, AdOutcome::Skip);
    Press(rb);
    world().StepSeconds(1.0f);
    EXPECT_EQ(calls_, std::vector<std::string>{"fail"});
    EXPECT_TRUE(Sent("P_success").empty());
    EXPECT_TRUE(rb.button->interactable());
}

TEST_F(RewardedButtonTest, AdsOffLeavesTheButtonWaiting) {
    remote().Set("ads_on", 0);
    RewardedButton& rb = Build(0.0f);
    SetLevel(3);
    Press(rb);
    // Twice the usual 1.5 s limit, so a timeout callback would have shown up in calls_ by now. The
    // click is still sent, but the button stays locked with its waiting indicator on.
    world().StepSeconds(3.0f);
    EXPECT_EQ(SentLevels("P_click"), std::vector<int>{3});
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(rb.button->interactable());
    EXPECT_NEAR(rb.imgProgress->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
