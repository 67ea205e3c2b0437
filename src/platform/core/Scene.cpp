/*
 * Finds a scene's root objects by filtering the current engine's whole object list on each call,
 * so counting them costs as much as listing them.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : Engine::Current().objects()) {
        if (go->scene() == this && !go->isDestroying() && go->transform().parent() == nullptr) roots.push_back(go.get());
    }
    return roots;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine
