#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/core/Signal.h"

namespace engine {

// Builds the objects of a scene, as an editor's saved scene would hold them.
using SceneBuilder = std::function<void(Scene&)>;

// The build list and scene loads of the current engine. Loads requested during
// a frame happen at its end: the non-persistent objects are destroyed, the
// scene's builder runs, then sceneLoaded fires.
class SceneManager {
public:
    // Appends a scene to the build list; returns its build index.
    static int AddToBuild(std::string name, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);  // -1 when absent

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static bool isLoadPending();

    static Scene& GetActiveScene();
    static Signal<Scene&>& sceneLoaded();
};

}  // namespace engine
