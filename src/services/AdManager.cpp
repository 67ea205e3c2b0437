/*
 * Connects the ads platform's signals to the game and runs the interstitial and rewarded flows on
 * top of them. Game code calls in through ShowInterstitial and TryShowRewarded, and the platform
 * answers later through the slots made in Awake. A rewarded request stores its callbacks first,
 * then either shows a video or leaves a poll and a timeout running; the outcome arrives in
 * OnRewardedResult. Both flows share lastInterstitialTime, so a video also holds back the next
 * interstitial.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "common/conditionals/Conditional.h"
#include "common/variables/BoolVariable.h"
#include "platform/services/ServicesSystem.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::ConditionalHandle;

namespace {

engine::AdsPlatform& Ads() { return engine::ServicesSystem::Current().ads(); }

}  // namespace

void AdManager::Awake() {
    // When SetupInstance returns false nothing below runs, so that object neither starts the
    // platform nor connects to its signals.
    if (!SetupInstance(true)) return;
    if (!AdsOn()) return;
    if (sdkInitialized == nullptr) sdkInitialized = Ambergrid::Variables::Variable::Create<Ambergrid::Variables::BoolVariable>();
    // Cleared before Init, so that a value left in a wired variable cannot pass for readiness.
    sdkInitialized->SetValue(false);
    engine::AdsPlatform& ads = Ads();
    if (_appKey.empty()) _appKey = engine::ServicesSystem::Current().config().mediationAppKey;
    ads.Init(_appKey);

    // Each guarded slot looks the Ref up when its signal fires. Once the manager is gone the slot
    // does nothing, where a captured `this` would dangle.
    Ref<AdManager> self(this);
    auto guard = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (AdManager* m = self.Get()) fn(*m, args...);
        };
    };
    connections_.emplace_back(ads.sdkInitialized.Connect(guard([](AdManager& m) { m.OnPembrookAdsSdkInitialized(); })));
    connections_.emplace_back(ads.bannerFailed.Connect([](const std::string&, const std::string&) { Debug::Log("Banner Failed"); }));
    connections_.emplace_back(ads.bannerLoaded.Connect([] { Debug::Log("Banner Loaded"); }));
    connections_.emplace_back(ads.bannerCollapsed.Connect([](const std::string&) { Debug::Log("Banner Collapsed"); }));
    connections_.emplace_back(ads.bannerExpanded.Connect([](const std::string&) { Debug::Log("Banner Expanded"); }));
    connections_.emplace_back(ads.rewardedResult.Connect(guard([](AdManager& m, int result) { m.OnRewardedResult(result); })));
    // A full-screen ad pauses the game.
    connections_.emplace_back(ads.rewardedShown.Connect([] { Time::SetTimeScale(0.0f); }));
    connections_.emplace_back(ads.rewardedClosed.Connect([] { Time::SetTimeScale(1.0f); }));
    connections_.emplace_back(ads.interstitialOpened.Connect([] { Time::SetTimeScale(0.0f); }));
    connections_.emplace_back(ads.interstitialClosed.Connect([] { Time::SetTimeScale(1.0f); }));
}

bool AdManager::AdsOn() const { return RCW::ADS_ON(); }

void AdManager::OnPembrookAdsSdkInitialized() {
    if (sdkInitialized != nullptr) sdkInitialized->SetValue(true);
    // Starting the clock here gives the first interstitial a full wait too: ready at 12 s with a
    // wait of 60 s means none before 72 s.
    SetLastInterstitialTime();
    Ads().LoadBanner();
}

void AdManager::SetLastInterstitialTime() { lastInterstitialTime = Time::time(); }

void AdManager::ShowInterstitial() {
    if (!AdsOn()) return;
    if (Time::time() < lastInterstitialTime + RCW::INTERSTITIAL_WAIT_TIME()) return;
    // The counter was advanced past the won level already.
    const int level = LevelCounter::Current();
    // With an activation level of 5 the first interstitial can come when the counter reads 5, that
    // is after level 4 is won, and the event below reports level 4.
    if (RCW::INTERSTITIAL_ACTIVATION_LEVEL() > static_cast<float>(level)) return;
    // The clock restarts with the request, whether or not an ad then appears.
    SetLastInterstitialTime();
    Corvane::Analytics::Event("inter_shown", level - 1);
    Ads().ShowInterstitial();
}

bool AdManager::IsRewardedVideoAvailable() const { return Ads().IsRewardedVideoAvailable(); }

// The two steps go together, so nothing left from an earlier request can act on a later one. A
// request replaced while waiting gets no onTimeout call.
void AdManager::CancelPendingRequest() {
    repeatCond.Cancel();
    waitCond.Cancel();
    repeatCond.Reset();
    waitCond.Reset();
}

void AdManager::ShowRewarded() {
    Corvane::Analytics::Event("rw_shown", LevelCounter::Current() - 1);
    Ads().ShowRewardedVideo();
}

// False has two meanings: ads are off and no callback will be called, or no video was ready and
// the poll has started, so one may still be shown later.
bool AdManager::TryShowRewarded(Action onSuccess, Action onFail, Action onTimeout, float timeout) {
    if (!AdsOn()) return false;
    onRwFail = std::move(onFail);
    onRwSuccess = std::move(onSuccess);
    CancelPendingRequest();
    if (IsRewardedVideoAvailable()) {
        ShowRewarded();
        return true;
    }

    // A timeout of 3.2 s gives floor(6.4) = 6 polls half a second apart. The timeout step then
    // waits (6 + 1) x 0.5 = 3.5 s, one interval more than the polls span, so that the last poll
    // gets its chance first.
    const int polls = static_cast<int>(std::floor(2.0f * timeout));
    Ref<AdManager> self(this);
    Conditional& pollStep = Conditional::Repeat(0.5f, polls, [self] {
        AdManager* m = self.Get();
        if (m == nullptr || !m->IsRewardedVideoAvailable()) return;
        // Both steps are cancelled before the video starts; otherwise a later poll could start a
        // second one, or the timeout could fire although a video was shown.
        m->CancelPendingRequest();
        m->ShowRewarded();
    });
    const ConditionalHandle poll = pollStep;
    // A finished step clears the field only while it still holds that step's own handle. If a
    // newer request has put its poll there, the newer handle stays.
    pollStep.OnComplete([self, poll] {
        if (AdManager* m = self.Get(); m != nullptr && m->repeatCond == poll) m->repeatCond.Reset();
    });
    Conditional& waitStep = Conditional::Wait(static_cast<float>(polls + 1) * 0.5f).Do([self, onTimeout] {
        if (AdManager* m = self.Get()) {
            // Nothing was shown by the poll, or it would have cancelled this step.
            m->waitCond.Reset();
            m->repeatCond.Cancel();
            m->repeatCond.Reset();
        }
        // Outside the check on purpose of the copy it holds: onTimeout runs even when the manager
        // is gone. A timeout does not call onRwFail.
        if (onTimeout) onTimeout();
    });
    const ConditionalHandle wait = waitStep;
    waitStep.OnComplete([self, wait] {
        if (AdManager* m = self.Get(); m != nullptr && m->waitCond == wait) m->waitCond.Reset();
    });
    repeatCond = poll;
    waitCond = wait;
    return false;
}

// With a wait of 60 s and a result at 100 s, a clock at 20 moves up to 70, so the next
// interstitial can come at 130 s. A clock already at 90 stays there, and the next can come at 150
// s.
void AdManager::OnRewardedResult(int result) {
    // No interstitial within half the wait time of a video; the clock never goes back.
    lastInterstitialTime = std::max(lastInterstitialTime, Time::time() - RCW::INTERSTITIAL_WAIT_TIME() / 2.0f);
    const int level = LevelCounter::Current() - 1;
    switch (result) {
        case 2:
            Corvane::Analytics::Event("rw_success", level);
            if (onRwSuccess) onRwSuccess();
            break;
        // Skipped and failed both run onRwFail; only the reported event tells them apart.
        case 1:
            Corvane::Analytics::Event("rw_skipped", level);
            if (onRwFail) onRwFail();
            break;
        case 0:
            Corvane::Analytics::Event("rw_failed", level);
            if (onRwFail) onRwFail();
            break;
        default: throw std::out_of_range("result");
    }
}

void AdManager::LevelCompletedEvent(int completedLevel) {
    if (std::find(std::begin(kMilestones), std::end(kMilestones), completedLevel) == std::end(kMilestones)) return;
    const auto& tokens = engine::ServicesSystem::Current().config().attributionTokens;
    auto it = tokens.find(completedLevel);
    // A missing entry and an empty token are treated alike: a warning, and no event is sent.
    // Levels that are not milestones have already returned silently.
    if (it == tokens.end() || it->second.empty()) {
        Debug::LogWarning(fmt::format("No attribution token for level {} in the services configuration", completedLevel));
        return;
    }
    SendAttributionLevelEvent(it->second);
}

void AdManager::SendAttributionLevelEvent(const std::string& token) {
    engine::ServicesSystem::Current().attribution().TrackEvent(token);
}
