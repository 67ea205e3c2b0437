/*
 * Sets up the social platform from a single instance and freezes game time while the platform
 * covers the game.
 */
#include "services/ThirdParty.h"

#include "platform/services/ServicesSystem.h"

void ThirdParty::Awake() {
    if (!SetupInstance(true)) return;
    HandleSocialInit();
}

void ThirdParty::HandleSocialInit() {
    engine::SocialPlatform& social = engine::ServicesSystem::Current().social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The platform may call back much later, so the callback checks that this object still exists.
    Ref<ThirdParty> self(this);
    social.Init([] { engine::ServicesSystem::Current().social().ActivateApp(); },
                [self](bool isGameShown) {
                    if (ThirdParty* t = self.Get()) t->OnHideGame(isGameShown);
                });
}

void ThirdParty::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }
