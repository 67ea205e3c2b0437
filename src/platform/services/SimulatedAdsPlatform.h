#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdsPlatform.h"
#include "platform/services/EventSink.h"
#include "platform/services/SimulatedAdsSettings.h"

namespace engine {

// An ads platform without a network. Ready readyDelay after Init; a rewarded
// video becomes available rewardedAvailableDelay after ready and after each
// video, an interstitial likewise. A shown interstitial or video holds the
// screen for fullscreenDuration of unscaled time and then ends by the outcome
// policy, unless the player ends it first (Finish, Skip). Outcome "fail":
// videos fail to play and interstitials show nothing; "none": nothing is ever
// available and banners get no fill. Each shown ad reports one impression.
// Events are posted and delivered at the next Advance, on the main thread.
class SimulatedAdsPlatform final : public AdsPlatform {
public:
    static constexpr const char* kService = "ads";
    static constexpr const char* kMediationName = "sim_mediation";

    explicit SimulatedAdsPlatform(SimulatedAdsSettings settings = {}, std::shared_ptr<EventSink> sink = nullptr);

    void Init(std::string_view appKey) override;
    bool IsInitialized() const override { return state_ == State::Ready; }
    void LoadBanner() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    std::string_view MediationName() const override { return kMediationName; }

    bool IsAdShowing() const override { return showing_.has_value(); }
    AdFormat ShowingFormat() const override;
    float TimeLeft() const override;
    void Finish() override;
    void Skip() override;

    void Advance(float unscaledDeltaTime) override;

    const SimulatedAdsSettings& settings() const { return settings_; }
    void SetOutcome(AdOutcome outcome) { settings_.outcome = outcome; }
    const std::string& appKey() const { return appKey_; }
    bool isInterstitialReady() const { return interstitialReady_; }
    bool bannerShown() const { return bannerShown_; }
    // The player folds the banner away (false) or opens it again (true).
    void SetBannerExpanded(bool expanded);

private:
    enum class State { Idle, Initializing, Ready };
    struct Showing {
        AdFormat format;
        float left;
        std::optional<RewardedResult> endedBy;  // set by Finish/Skip
    };

    void Post(std::function<void()> event);
    // Runs one listener call; what it throws is logged, not passed on.
    void Deliver(const char* event, const std::function<void()>& call);
    void Record(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object());
    void Begin(AdFormat format);
    void End(RewardedResult result);
    void Impression(AdFormat format);
    bool Unavailable() const { return settings_.outcome == AdOutcome::None; }

    SimulatedAdsSettings settings_;
    std::shared_ptr<EventSink> sink_;
    std::string appKey_;
    State state_ = State::Idle;
    float initLeft_ = 0.0f;
    bool rewardedReady_ = false;
    float rewardedLeft_ = 0.0f;
    bool interstitialReady_ = false;
    float interstitialLeft_ = 0.0f;
    bool bannerShown_ = false;
    std::optional<Showing> showing_;
    std::vector<std::function<void()>> posted_;
    int impressions_ = 0;
};

}  // namespace engine
