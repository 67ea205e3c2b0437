#pragma once
#include "platform/Prelude.h"

namespace engine {
struct ImpressionData;
}

// Starts the analytics and crash-reporting service (its dependency check runs
// on a worker thread) and forwards every ad impression to it as
// "ad_impression" and "custom_ad_impression". The first instance survives
// scene loads; later copies remove themselves.
class AnalyticsServiceController : public Behaviour {
public:
    static constexpr const char* kCurrency = "USD";

    // The live instance; empty at first and once it is destroyed.
    static Ref<AnalyticsServiceController>& Instance();

    void Awake() override;

    static void OnImpressionTrackedEvent(const engine::ImpressionData& impression);

private:
    ScopedConnection impressions_;
};
