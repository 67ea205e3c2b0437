#pragma once
#include "platform/Prelude.h"
#include "platform/data/DataAsset.h"
#include "common/events/EventContext.h"
#include "platform/data/Reflect.h"

class MinigameCharacterController;
class MinigameController;
class MinigameGenerator;

// The minigame's part of the level data: which levels end with it and how
// its course and tower are laid out and played.
class MinigameSettings : public engine::DataAsset {
public:
    // Levels firstLevel, firstLevel + levelInterval, ... have the minigame;
    // an interval of 0 means firstLevel only, a first level of 0 or less none.
    int firstLevel = 5;
    int levelInterval = 5;

    // The course.
    float platformAreaLength = 4.0f;
    float platformAreaCount = 12.0f;
    Color areaColor1 = Color::white();
    Color areaColor2 = Color::white();
    int firstObstacleArea = 3;
    int constantAreaObstacleCount = 8;
    int constantAreaObstacleDistance = 2;

    // The tower and the ride. A bill stands for its thickness plus this gap in height.
    float moneyVerticalGap = 0.3f;
    float moneyDistance = 1.0f;
    Color paColor1 = Color::white();
    Color paColor2 = Color::white();
    float rayWidth = 1.55f;
    float rayDistance = 0.85f;
    float forwardMovementSpeed = 2.0f;
    float targetSpeed = 8.0f;
    float targetSpeedReachTime = 2.0f;
    float xLimit = 2.5f;
    float maxDistance = 150.0f;

    // Sent when the tower has sunk; the level end screen listens to it in these levels.
    Events::EventContext* minigameCompletedEvent = nullptr;

    BILLFOLD_REFLECT(MinigameSettings, firstLevel, levelInterval, platformAreaLength, platformAreaCount, areaColor1,
                     areaColor2, firstObstacleArea, constantAreaObstacleCount, constantAreaObstacleDistance,
                     moneyVerticalGap, moneyDistance, paColor1, paColor2, rayWidth, rayDistance,
                     forwardMovementSpeed, targetSpeed, targetSpeedReachTime, xLimit, maxDistance,
                     minigameCompletedEvent)

    // Whether the level of this 1-based number ends with the minigame.
    bool HasMinigame(int levelNumber) const;

    void ApplyTo(MinigameGenerator& generator) const;
    void ApplyTo(MinigameController& controller) const;
    void ApplyTo(MinigameCharacterController& steering) const;
};
