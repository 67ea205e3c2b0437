/*
 * Forwards build-list and scene-load calls to whichever engine is current at the time of the call,
 * and keeps no state of its own. Loading by name is the one path with logic here, as it must first
 * turn the name into a build index.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

int SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
    return Engine::Current().AddToBuild(std::move(name), std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }

int SceneManager::BuildIndexOf(std::string_view name) { return Engine::Current().BuildIndexOf(name); }

void SceneManager::LoadScene(std::string_view name) {
    Engine& engine = Engine::Current();
    int index = engine.BuildIndexOf(name);
    // An unknown name is logged and dropped before any request is made, so a load that is already
    // pending isn't affected.
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    engine.RequestSceneLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestSceneLoad(buildIndex); }

bool SceneManager::isLoadPending() { return Engine::Current().isLoadPending(); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Signal<Scene&>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded(); }

}  // namespace engine
