#pragma once
#include "autoplay/Finger.h"
#include "autoplay/LevelView.h"

namespace autoplay {

// What every screen's strategy reads and acts through: the level scene's
// parts, the finger, and whether a rewarded video could be watched now.
struct BotContext {
    LevelView& view;
    Finger& finger;
    bool videoReady = false;
    int wallet = 0;
};

}  // namespace autoplay
