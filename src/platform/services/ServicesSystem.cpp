/*
 * Owns the current engine's service backends and swaps them on request. The constructor gives
 * every service except the ads a default backend; ads() builds that one on first use from the
 * lazily loaded configuration. Backends hold the event sink they were built with, so a new sink
 * has to exist before the backends that should write to it. BeginFrame drives the ads and social
 * platforms, which need frames to pass.
 */
#include "platform/services/ServicesSystem.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalCrashReporting.h"
#include "platform/services/LocalSocialPlatform.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "platform/services/UnsupportedHaptics.h"

namespace engine {

namespace {

// Keeps an exception in one platform from ending the frame: it is logged under the name in what,
// and the caller carries on.
template <class F>
void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{}: {}", what, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{}: unknown exception", what));
    }
}

}  // namespace

// events_ is declared first in the class and so is initialised first, which the backends taking it
// depend on.
ServicesSystem::ServicesSystem()
    : events_(std::make_shared<EventRecorder>()),
      remoteConfig_(std::make_shared<RemoteConfigTable>()),
      analytics_(std::make_shared<LocalAnalyticsPlatform>(events_)),
      crashReporting_(std::make_shared<LocalCrashReporting>(events_)),
      social_(std::make_shared<LocalSocialPlatform>(events_)),
      attribution_(std::make_shared<LocalAttribution>(events_)),
      haptics_(std::make_shared<UnsupportedHaptics>()) {}

// The crash-reporting service joins its worker here, before anything it may touch goes.
ServicesSystem::~ServicesSystem() { crashReporting_.reset(); }

ServicesSystem& ServicesSystem::Current() { return Engine::Current().System<ServicesSystem>(); }

const ServicesConfig& ServicesSystem::config() {
    // A failed load is stored as a default configuration too, so later calls do not try the file
    // again.
    if (!config_) config_ = ServicesConfig::Load(ServicesConfig::DefaultPath());
    return *config_;
}

// Drops this system's share of the former service, so a reference taken from remoteConfig() must
// not be kept across a swap.
void ServicesSystem::UseRemoteConfig(std::shared_ptr<RemoteConfig> service) {
    if (service) remoteConfig_ = std::move(service);
}
void ServicesSystem::UseAnalytics(std::shared_ptr<AnalyticsPlatform> service) {
    if (service) analytics_ = std::move(service);
}
void ServicesSystem::UseCrashReporting(std::shared_ptr<CrashReportingService> service) {
    if (service) crashReporting_ = std::move(service);
}
void ServicesSystem::UseSocial(std::shared_ptr<SocialPlatform> service) {
    if (service) social_ = std::move(service);
}
void ServicesSystem::UseAttribution(std::shared_ptr<AttributionService> service) {
    if (service) attribution_ = std::move(service);
}
void ServicesSystem::UseAds(std::shared_ptr<AdsPlatform> service) {
    if (service) ads_ = std::move(service);
}
void ServicesSystem::UseHaptics(std::shared_ptr<HapticsBackend> backend) {
    if (backend) haptics_ = std::move(backend);
}
void ServicesSystem::UseEventSink(std::shared_ptr<EventSink> sink) {
    if (sink) events_ = std::move(sink);
}

AdsPlatform& ServicesSystem::ads() {
    // Built on first use so it takes the services configuration's tuning.
    if (!ads_) ads_ = std::make_shared<SimulatedAdsPlatform>(config().ads, events_);
    return *ads_;
}

void ServicesSystem::BeginFrame() {
    const float dt = Time::unscaledDeltaTime();
    // Until ads() or UseAds has supplied a platform there is nothing to advance, so its start-up
    // time does not run.
    if (ads_) Guarded("ads platform", [&] { ads_->Advance(dt); });
    Guarded("social platform", [&] { social_->Advance(dt); });
}

}  // namespace engine
