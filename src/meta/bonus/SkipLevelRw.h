#pragma once

#include "platform/Prelude.h"

class LevelManager;

// The rewarded skip of a level: the success only restarts the interstitial
// clock; the skip itself is the button's other wiring.
class SkipLevelRw : public engine::Behaviour {
public:
    Ref<LevelManager> levelManager;

    // The skip video's success.
    void SkipLevel();
};
