#pragma once
#include <vector>

#include "autoplay/BotContext.h"
#include "autoplay/HandPlanner.h"
#include "autoplay/TrackReader.h"

namespace autoplay {

// The run: each frame the planner picks the hand the bills should go to for
// the next row of gates and hazards, and the finger holds a sideways swipe
// that way (pressed one frame, dragged the next, as a thumb would) or lifts.
class RunPlayer {
public:
    void Reset();
    void Update(BotContext& bot);
    // The run is over: the finger comes up.
    void Stop(BotContext& bot);

private:
    void Swipe(BotContext& bot, int side);

    TrackReader track_;
    std::vector<TrackItem> ahead_;
    int gesture_ = 0;      // the side the held swipe moves bills to; 0 none
    bool dragged_ = false; // the press has been dragged sideways
};

}  // namespace autoplay
