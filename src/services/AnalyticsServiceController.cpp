/*
 * Awake settles which instance stays, starts the dependency check and connects to the ads
 * platform's impressions; OnImpressionTrackedEvent then logs each impression that has a revenue
 * twice, under two names with the same parameters. The instance check has to come first: a second
 * copy that got past it would connect again and double every logged impression.
 */
#include "services/AnalyticsServiceController.h"

#include <vector>

#include "platform/services/ServicesSystem.h"

// First use also registers a static reset that empties the reference.
Ref<AnalyticsServiceController>& AnalyticsServiceController::Instance() {
    static Ref<AnalyticsServiceController> instance = [] {
        engine::RegisterStaticReset([] { Instance().Reset(); });
        return Ref<AnalyticsServiceController>();
    }();
    return instance;
}

void AnalyticsServiceController::Awake() {
    if (Instance() == nullptr) {
        Instance() = this;
        Object::DontDestroyOnLoad(&gameObject());
    } else {
        gameObject().SetActive(false);
        Object::Destroy(&gameObject());
        return;
    }

    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    // The continuation runs on a worker thread: it touches only the service,
    // which joins the worker before it goes.
    engine::CrashReportingService* service = &services.crashReporting();
    service->CheckAndFixDependenciesAsync([service](engine::DependencyStatus status) {
        // Collection is switched on whatever the check reports; only DefaultApp depends on the
        // dependencies being available.
        service->SetAnalyticsCollectionEnabled(true);
        if (status == engine::DependencyStatus::Available) {
            service->DefaultApp();
        } else {
            Debug::LogError(fmt::format("Could not resolve all analytics dependencies: {}",
                                        engine::DependencyStatusName(status)));
        }
    });

    // The connection is kept in a member, so it ends with this object. The slot calls a static
    // method and needs no pointer to the instance.
    impressions_ = services.ads().impressionSuccess.Connect(
        [](const engine::ImpressionData& impression) { OnImpressionTrackedEvent(impression); });
}

void AnalyticsServiceController::OnImpressionTrackedEvent(const engine::ImpressionData& impression) {
    // An impression without a revenue is not logged, and the dereference below relies on this
    // check. A revenue that is present but zero still goes through.
    if (!impression.revenue) return;
    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    using Value = engine::CrashReportingService::Value;
    const std::vector<engine::CrashReportingService::Parameter> parameters{
        {"ad_platform", Value(std::string(services.ads().MediationName()))},
        {"ad_source", Value(impression.adNetwork)},
        {"ad_unit_name", Value(impression.adUnit)},
        {"ad_format", Value(impression.instanceName)},
        {"value", Value(*impression.revenue)},
        {"currency", Value(std::string(kCurrency))},
        {"precision", Value(impression.precision)},
    };
    services.crashReporting().LogEvent("ad_impression", parameters);
    services.crashReporting().LogEvent("custom_ad_impression", parameters);
}
