#pragma once
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/services/AdsPlatform.h"
#include "platform/services/AnalyticsPlatform.h"
#include "platform/services/AttributionService.h"
#include "platform/services/CrashReportingService.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/EventSink.h"
#include "platform/services/HapticsBackend.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/SocialPlatform.h"

namespace engine {

// The outside services of the current engine. Until the app installs others
// (InstallLocalServices) they are the in-memory ones tests use: no remote
// values, every event kept by an EventRecorder, the simulated ads tuned by the
// services configuration, and no haptics. Each frame, after time advanced,
// the ads and social platforms deliver their events.
class ServicesSystem : public EngineSystem {
public:
    ServicesSystem();
    ~ServicesSystem() override;

    static ServicesSystem& Current();

    RemoteConfig& remoteConfig() const { return *remoteConfig_; }
    AnalyticsPlatform& analytics() const { return *analytics_; }
    CrashReportingService& crashReporting() const { return *crashReporting_; }
    SocialPlatform& social() const { return *social_; }
    AttributionService& attribution() const { return *attribution_; }
    // Built on first use, from the services configuration's tuning.
    AdsPlatform& ads();
    HapticsBackend& haptics() const { return *haptics_; }
    EventSink& events() const { return *events_; }
    // The in-memory log, when that is where events go.
    EventRecorder* recorder() const { return dynamic_cast<EventRecorder*>(events_.get()); }

    // Read from <asset root>/config/services.json on first use unless set.
    const ServicesConfig& config();
    void SetConfig(ServicesConfig config) { config_ = std::move(config); }

    // Null arguments are ignored. Swapping the event sink does not rebind the
    // backends built on the old one; InstallLocalServices rebuilds them all.
    void UseRemoteConfig(std::shared_ptr<RemoteConfig> service);
    void UseAnalytics(std::shared_ptr<AnalyticsPlatform> service);
    void UseCrashReporting(std::shared_ptr<CrashReportingService> service);
    void UseSocial(std::shared_ptr<SocialPlatform> service);
    void UseAttribution(std::shared_ptr<AttributionService> service);
    void UseAds(std::shared_ptr<AdsPlatform> service);
    void UseHaptics(std::shared_ptr<HapticsBackend> backend);
    void UseEventSink(std::shared_ptr<EventSink> sink);

    const std::shared_ptr<EventSink>& sharedEvents() const { return events_; }
    const std::shared_ptr<CrashReportingService>& sharedCrashReporting() const { return crashReporting_; }

    // The haptics platform's global switch.
    bool hapticsActive() const { return hapticsActive_; }
    void SetHapticsActive(bool active) { hapticsActive_ = active; }

    void BeginFrame() override;

private:
    std::shared_ptr<EventSink> events_;
    std::shared_ptr<RemoteConfig> remoteConfig_;
    std::shared_ptr<AnalyticsPlatform> analytics_;
    std::shared_ptr<CrashReportingService> crashReporting_;
    std::shared_ptr<SocialPlatform> social_;
    std::shared_ptr<AttributionService> attribution_;
    std::shared_ptr<AdsPlatform> ads_;
    std::shared_ptr<HapticsBackend> haptics_;
    std::optional<ServicesConfig> config_;
    bool hapticsActive_ = true;
};

}  // namespace engine
