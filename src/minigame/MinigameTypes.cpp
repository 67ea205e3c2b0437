/*
 * Ties each minigame class to the name that asset data and prefab overrides use for it, so it has
 * to run before such data is loaded. The strings are independent of the C++ names: changing one
 * cuts off data that still uses the old name.
 */
#include "minigame/MinigameTypes.h"

#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameGenerator.h"
#include "minigame/MinigameMoney.h"
#include "minigame/MinigameObstacle.h"
#include "minigame/MinigamePlatformArea.h"
#include "minigame/MinigameSettings.h"
#include "platform/data/Reflect.h"

void RegisterMinigameTypes() {
    engine::RegisterType<MinigameSettings>("MinigameSettings");
    engine::RegisterType<MinigameGenerator>("MinigameGenerator");
    engine::RegisterType<MinigameController>("MinigameController");
    engine::RegisterType<MinigameCharacterController>("MinigameCharacterController");
    engine::RegisterType<MinigamePlatformArea>("MinigamePlatformArea");
    engine::RegisterType<MinigameObstacle>("MinigameObstacle");
    engine::RegisterType<MinigameMoney>("MinigameMoney");
}
