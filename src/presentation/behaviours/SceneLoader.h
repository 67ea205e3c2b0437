#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace Ambergrid::Runtime::Utility {

// Loads a scene, by default behind the screen fade.
class SceneLoader : public engine::Behaviour {
public:
    bool useBuildIndex = false;
    std::string sceneName = "Main";
    int buildIndex = 1;
    bool doFade = true;

    // With doFade the scene loads while a 0.7 s transition covers the screen.
    void Load();
};

}  // namespace Ambergrid::Runtime::Utility
