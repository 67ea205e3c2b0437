/*
 * Decides which levels end with the minigame and hands the asset's values to the components that
 * play it. Each ApplyTo is a one-way copy, so a later change to the asset needs another call. The
 * generator reads its values in Start and must receive them before that.
 */
#include "minigame/MinigameSettings.h"

#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameGenerator.h"

bool MinigameSettings::HasMinigame(int levelNumber) const {
    if (firstLevel <= 0 || levelNumber < firstLevel) return false;
    // Also keeps a zero interval away from the remainder below.
    if (levelInterval <= 0) return levelNumber == firstLevel;
    // With a first level of 5 and an interval of 5, level 15 gives 10 % 5 = 0 and matches; level
    // 12 leaves 2 and does not.
    return (levelNumber - firstLevel) % levelInterval == 0;
}

void MinigameSettings::ApplyTo(MinigameGenerator& generator) const {
    generator.platformAreaLength = platformAreaLength;
    generator.platformAreaCount = platformAreaCount;
    generator.areaColor1 = areaColor1;
    generator.areaColor2 = areaColor2;
    generator.firstObstacleArea = firstObstacleArea;
    generator.constantAreaObstacleCount = constantAreaObstacleCount;
    generator.constantAreaObstacleDistance = constantAreaObstacleDistance;
}

void MinigameSettings::ApplyTo(MinigameController& controller) const {
    controller.moneyVerticalGap = moneyVerticalGap;
    controller.moneyDistance = moneyDistance;
    controller.paColor1 = paColor1;
    controller.paColor2 = paColor2;
    controller.rayWidth = rayWidth;
    controller.rayDistance = rayDistance;
    // Only the pointer is copied: the settings and the controller refer to the same event object.
    controller.minigameCompletedEvent = minigameCompletedEvent;
}

void MinigameSettings::ApplyTo(MinigameCharacterController& steering) const {
    steering.forwardMovementSpeed = forwardMovementSpeed;
    steering.targetSpeed = targetSpeed;
    steering.targetSpeedReachTime = targetSpeedReachTime;
    steering.xLimit = xLimit;
    steering.maxDistance = maxDistance;
}
