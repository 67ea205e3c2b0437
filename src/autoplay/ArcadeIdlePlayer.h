#pragma once
#include <vector>

#include "autoplay/BotContext.h"

class ArcadeIdleItemArea;

namespace autoplay {

// The arcade idle mode: the finger drags the floating stick to walk the
// couple into the priced item area that is closest to being paid among
// those the wallet can pay off, stands there while money flows, steps out,
// and goes on to the next; what is left is saved for later levels. Then it
// taps the reload button.
class ArcadeIdlePlayer {
public:
    void Reset();
    // False when the finger had nothing to do this frame.
    bool Update(BotContext& bot);
    void Stop(BotContext& bot);
    // What it is doing, for a run that stops: "walking to an item area", ...
    const char* Doing() const;

private:
    enum class Step { Choose, Walk, Stand, Leave, Done };

    void ReadHouse(BotContext& bot);
    ArcadeIdleItemArea* Choose(BotContext& bot) const;
    // Drags toward `to`; true once the walker stands within `within` of it.
    bool WalkTo(BotContext& bot, Vector3 to, float within);
    void Halt(BotContext& bot);
    void Fail();

    Ref<GameObject> house_;
    std::vector<Ref<ArcadeIdleItemArea>> areas_;
    std::vector<Ref<ArcadeIdleItemArea>> skipped_;  // areas that never reported themselves
    Ref<ArcadeIdleItemArea> target_;
    Vector3 home_{0.0f};
    Vector3 lastPosition_{0.0f};
    Step step_ = Step::Choose;
    float waited_ = 0.0f;
    float stuck_ = 0.0f;
    int failures_ = 0;
    bool pressed_ = false;
};

}  // namespace autoplay
