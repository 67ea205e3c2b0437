#pragma once
#include <vector>

#include "autoplay/BotContext.h"

namespace autoplay {

// The screens around the run: the pop-ups that stand in front of the game
// (naming, shop and its offer, chests, map, the sell-house window, the arcade
// idle panels), the start screen and the level end screen. Each call taps at
// most one button and says whether it did.
class ScreenPlayer {
public:
    // A new level scene: every offer may be tried again.
    void Reset();

    bool AnswerPopUps(BotContext& bot);
    // One upgrade the wallet pays for, then play.
    bool StartLevel(BotContext& bot);
    // The multiplied claim when a video can be watched (tapped as the pin
    // shows its best multiplier), continue otherwise.
    bool FinishLevelEnd(BotContext& bot);

    bool claimed() const { return claimTried_; }

private:
    bool Tried(engine::Button* button) const;
    bool TapOffer(BotContext& bot, engine::Button* accept, engine::Button* decline);

    std::vector<Ref<engine::Button>> tried_;  // video offers tried this level
    bool upgradeBought_ = false;
    bool claimTried_ = false;
};

}  // namespace autoplay
