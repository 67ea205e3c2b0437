#pragma once
#include <string>

#include "platform/services/AdOutcome.h"

namespace engine {

// Tuning of the simulated ads platform (the "ads" object of
// assets/config/services.json; --ads overrides the outcome). Times are
// unscaled seconds.
struct SimulatedAdsSettings {
    float readyDelay = 1.0f;                   // Init until the ready event
    float rewardedAvailableDelay = 2.0f;       // ready (or the last video) until a video is available
    float interstitialAvailableDelay = 2.0f;   // ready (or the last interstitial) until one can be shown
    float fullscreenDuration = 5.0f;           // how long an interstitial or a video holds the screen
    AdOutcome outcome = AdOutcome::Finish;
    std::string network = "sim_network";
    std::string precision = "estimated";
    double bannerRevenue = 0.0004;
    double interstitialRevenue = 0.008;
    double rewardedRevenue = 0.0123;
};

}  // namespace engine
