#pragma once
#include "common/modules/SingletonBehaviour.h"
#include "platform/Prelude.h"

// Starts the social platform once per run and reports the app's activation.
// Survives scene loads.
class ThirdParty : public Ambergrid::Singletons::SingletonBehaviour<ThirdParty> {
public:
    void Awake() override;

    void HandleSocialInit();
    // The social platform's own screen hides the game (false) or gives it back (true).
    void OnHideGame(bool isGameShown);
};
