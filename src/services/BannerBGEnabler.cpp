/*
 * Four banner signals drive one backdrop: loaded and expanded show it, failed and collapsed hide
 * it, all through SetBackdrop.
 */
#include "services/BannerBGEnabler.h"

#include <string>

#include "platform/services/ServicesSystem.h"

void BannerBGEnabler::Awake() {
    if (!SetupInstance(true)) return;
    engine::AdsPlatform& ads = engine::ServicesSystem::Current().ads();
    Ref<BannerBGEnabler> self(this);
    // Each slot holds a copy of this lambda, and the Ref lookup turns a signal into a no-op once
    // the component is gone.
    auto set = [self](bool shown, const char* message) {
        if (BannerBGEnabler* b = self.Get()) b->SetBackdrop(shown, message);
    };
    connections_.emplace_back(
        ads.bannerFailed.Connect([set](const std::string&, const std::string&) { set(false, "Banner Failed"); }));
    connections_.emplace_back(ads.bannerLoaded.Connect([set] { set(true, "Banner Loaded"); }));
    connections_.emplace_back(ads.bannerCollapsed.Connect([set](const std::string&) { set(false, "Banner Collapsed"); }));
    connections_.emplace_back(ads.bannerExpanded.Connect([set](const std::string&) { set(true, "Banner Expanded"); }));
}

void BannerBGEnabler::SetBackdrop(bool shown, const char* message) {
    // Without a wired backdrop the message is still logged.
    if (bg != nullptr) bg->SetActive(shown);
    Debug::Log(message);
}
