#pragma once
#include "platform/Prelude.h"

class GameManager;
class LevelManager;

// The run's moments that are already announced: the finish (the level end
// notification) and jumps. Made with the start-up objects, it outlives every
// level scene and listens to each new one's level manager and game state.
class RunSounds : public Behaviour {
public:
    void Awake() override;
    // Hooks up to the level scene's managers; a scene without them is quiet.
    void Listen(LevelManager* levelManager, GameManager* game);

private:
    engine::ScopedConnection sceneLoaded_;
    engine::ScopedConnection levelEnd_;
    engine::ScopedConnection jump_;
};
