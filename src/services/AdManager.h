#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/conditionals/ConditionalHandle.h"
#include "common/modules/SingletonBehaviour.h"
#include "platform/Prelude.h"

namespace Ambergrid::Modules {
class Conditional;
}
namespace Ambergrid::Variables {
class BoolVariable;
}

// The one place that talks to the ads platform: starts it (when ADS_ON is on),
// paces interstitials, runs the rewarded-video flow with a short wait for a
// video, pauses the game while a full-screen ad covers it and reports level
// milestones to the attribution service. Survives scene loads.
class AdManager : public Ambergrid::Singletons::SingletonBehaviour<AdManager> {
public:
    using Action = std::function<void()>;

    // The mediation app key; empty: the one of the services configuration.
    std::string _appKey;
    // False until the platform reports ready. Not wired: a private variable.
    Ambergrid::Variables::BoolVariable* sdkInitialized = nullptr;
    // The interstitial clock: game time of the last interstitial or pacing restart.
    float lastInterstitialTime = 0.0f;
    // Callbacks of the rewarded request in progress; replaced by each request.
    Action onRwFail;
    Action onRwSuccess;
    // The availability poll and the timeout of the rewarded request in progress.
    Ambergrid::Modules::ConditionalHandle repeatCond;
    Ambergrid::Modules::ConditionalHandle waitCond;

    static constexpr int kMilestones[] = {10, 20, 30, 40, 50};

    void Awake() override;

    bool AdsOn() const;
    void ShowInterstitial();
    void SetLastInterstitialTime();
    // True when a video was started at once.
    bool TryShowRewarded(Action onSuccess, Action onFail, Action onTimeout, float timeout);
    bool IsRewardedVideoAvailable() const;
    void LevelCompletedEvent(int completedLevel);
    void SendAttributionLevelEvent(const std::string& token);

    void OnPembrookAdsSdkInitialized();
    // finished (2), skipped (1), failed (0); anything else is std::out_of_range.
    void OnRewardedResult(int result);

private:
    void ShowRewarded();
    void CancelPendingRequest();

    std::vector<ScopedConnection> connections_;
};
