#include "presentation/behaviours/SceneLoader.h"

#include "platform/core/SceneManager.h"
#include "presentation/fade/FadeInOut.h"

namespace Ambergrid::Runtime::Utility {

void SceneLoader::Load() {
    // By value: the loader may be gone with its scene before the cover is up.
    auto load = [byIndex = useBuildIndex, index = buildIndex, scene = sceneName] {
        if (byIndex) {
            engine::SceneManager::LoadScene(index);
        } else {
            engine::SceneManager::LoadScene(scene);
        }
    };
    if (!doFade) {
        load();
        return;
    }
    if (auto* fade = Ambergrid::Runtime::UI::FadeInOut::Instance()) {
        fade->DoTransition(load, 0.7f);
    } else {
        load();
    }
}

}  // namespace Ambergrid::Runtime::Utility
