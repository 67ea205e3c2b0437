/*
 * Turns the level number into a scenery index and swaps objects and fog when that index changes.
 * LevelManager asks for this on each level load, before it sends LevelLoadEvent.
 */
#include "run/movement/EnvironmentController.h"

#include "platform/render/RenderSettings.h"
#include "run/level/LevelManager.h"

void EnvironmentController::Awake() { SetupInstance(true); }

void EnvironmentController::AutoEnvironmentChange() {
    LevelManager* lm = LevelManager::Instance();
    const int levelNumber = lm != nullptr ? lm->Level() : 1;
    // None is the last value and is never chosen.
    const int choices = static_cast<int>(MyEnvironments::None);
    const int per = environmentChangePerLevel > 0 ? environmentChangePerLevel : 5;
    // Integer division groups the levels: at five per set, levels 1 to 4 give 0 and 5 to 9 give 1.
    // The modulo returns to the first set after the last.
    SetEnvironment(static_cast<MyEnvironments>((levelNumber / per) % choices));
}

void EnvironmentController::SetEnvironment(MyEnvironments environment) {
    if (environment == currentEnvironment) return;
    // Recorded before the table lookup, so repeated requests for a missing entry return early
    // without warning again.
    currentEnvironment = environment;
    if (GameObject* old = currentObjects.Get()) Object::Destroy(old);
    currentObjects = nullptr;
    const auto index = static_cast<std::size_t>(environment);
    if (index >= myEnvironment.size()) {
        Debug::LogWarning("No scenery is set for environment " + std::to_string(index));
        return;
    }
    const MyEnvironment& entry = myEnvironment[index];
    if (entry.objects != nullptr) currentObjects = Instantiate(*entry.objects, &transform());
    engine::RenderSettings::SetFog(entry.fogOn);
    engine::RenderSettings::SetFogColor(entry.fogColor);
}
