#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Signal.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

const char* AdFormatName(AdFormat format);  // "banner", "interstitial", "rewarded_video"

// The rewarded result as the platform reports it: failed 0, skipped 1, finished 2.
enum class RewardedResult : int { Failed = 0, Skipped = 1, Finished = 2 };

// One impression as the ad mediation service reports it.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::optional<double> revenue;
    std::string precision;
};

// The ads platform over its mediation service. Its events are delivered on the
// main thread from Advance, never from inside the call that caused them.
class AdsPlatform {
public:
    virtual ~AdsPlatform() = default;

    virtual void Init(std::string_view appKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadBanner() = 0;
    // Shows one when it has one; may show nothing.
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Exactly one rewardedResult follows every call.
    virtual void ShowRewardedVideo() = 0;
    // The mediation service's own name.
    virtual std::string_view MediationName() const = 0;

    // What a front end needs to draw a full-screen ad and let the player end it.
    virtual bool IsAdShowing() const = 0;
    virtual AdFormat ShowingFormat() const = 0;  // meaningful while showing
    virtual float TimeLeft() const = 0;          // unscaled seconds; 0 when none
    virtual void Finish() = 0;                   // watched to the end
    virtual void Skip() = 0;                     // closed early

    // Once per frame, on unscaled time.
    virtual void Advance(float unscaledDeltaTime) = 0;

    Signal<> sdkInitialized;
    Signal<std::string, std::string> bannerFailed;  // ad unit, reason
    Signal<> bannerLoaded;
    Signal<std::string> bannerCollapsed;
    Signal<std::string> bannerExpanded;
    Signal<> interstitialOpened;
    Signal<> interstitialClosed;
    Signal<int> rewardedResult;
    Signal<> rewardedShown;
    Signal<> rewardedClosed;
    Signal<const ImpressionData&> impressionSuccess;
};

}  // namespace engine
