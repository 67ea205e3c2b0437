/*
 * Start initialises the ads platform if needed and subscribes to its signals; Update then polls
 * for a rewarded video and shows it once, with shown_ as the latch.
 */
#include "app/window/AdShotDirector.h"

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/services/ServicesSystem.h"

namespace engine::frontend {

void AdShotDirector::Start() {
    ServicesSystem& services = ServicesSystem::Current();
    if (!services.ads().IsInitialized()) services.ads().Init(services.config().mediationAppKey);
    // The banner comes up once the platform is ready, as the game's AdManager does it.
    ready_ = services.ads().sdkInitialized.Connect([] { ServicesSystem::Current().ads().LoadBanner(); });
    result_ = services.ads().rewardedResult.Connect(
        [](int result) { Debug::Log(fmt::format("ad shot: rewarded result {}", result)); });
}

void AdShotDirector::Update() {
    AdsPlatform& ads = ServicesSystem::Current().ads();
    // shown_ is tested first, so after the first showing the platform is no longer asked and later
    // videos are left alone.
    if (shown_ || !ads.IsRewardedVideoAvailable()) return;
    ads.ShowRewardedVideo();
    shown_ = true;
    Debug::Log(fmt::format("ad shot: rewarded video started at frame {} ({:.2f} s)", Time::frameCount(), Time::unscaledTime()));
}

}  // namespace engine::frontend
