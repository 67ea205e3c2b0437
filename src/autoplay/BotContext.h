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

// A sliding panel is in front when it is shown and has slid in.
bool SlidIn(const PopUpButtons& popUp);

}  // namespace autoplay
