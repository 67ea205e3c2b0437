/*
 * Turns the level-end and jump events into sound cues. Awake subscribes to scene loads, and after
 * each load Listen moves the two event connections to the managers found in the scene.
 */
#include "content/audio/RunSounds.h"

#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"
#include "run/level/LevelManager.h"
#include "run/state/GameManager.h"

namespace {

constexpr engine::AudioCueId kFinishCue{"finish"};
constexpr engine::AudioCueId kJumpCue{"jump"};

}  // namespace

void RunSounds::Awake() {
    // Found, not made: Instance() would create a manager in a scene that has none.
    sceneLoaded_ = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene&) {
        Listen(engine::FindObjectOfType<LevelManager>(), engine::FindObjectOfType<GameManager>());
    });
}

void RunSounds::Listen(LevelManager* levelManager, GameManager* game) {
    // Dropped first, even when the new managers are null, so the previous scene's hooks do not
    // linger and a repeated call does not double the sounds.
    levelEnd_.Disconnect();
    jump_.Disconnect();
    if (levelManager != nullptr) {
        levelEnd_ = levelManager->LevelEndEvent.Connect(
            [](LevelManager&) { engine::Audio::PlayCue(kFinishCue); });
    }
    if (game != nullptr) {
        jump_ = game->JumpEvent.Connect([](GameManager&) { engine::Audio::PlayCue(kJumpCue); });
    }
}
