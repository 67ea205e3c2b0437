#pragma once
#include <vector>

#include "autoplay/BotContext.h"

class MinigameObstacle;

namespace autoplay {

// The money-drop minigame: the finger stays down and drags the couple to
// the side of the course that the next wall leaves open.
class MinigamePlayer {
public:
    void Reset();
    void Update(BotContext& bot);
    void Stop(BotContext& bot);

private:
    struct Wall {
        Ref<MinigameObstacle> obstacle;
        float z = 0.0f;
        float minX = 0.0f;
        float maxX = 0.0f;
    };
    void ReadWalls();
    float TargetX(float holderX, float holderZ, float xLimit, float halfWidth);

    std::vector<Wall> walls_;
    std::size_t cursor_ = 0;
    bool read_ = false;
    bool pressed_ = false;
};

}  // namespace autoplay
