/*
 * Shared base for the prop tests: it registers layers and prefabs, swaps in the recording haptics
 * device and spawns a prefab by name, returning the component asked for.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "content/GameLayers.h"
#include "content/arcade_idle/WalkerPrefabs.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/ServicesSystem.h"
#include "support/World.h"

namespace propstest {

// An engine with the walker's templates and a haptics device that records.
class PropsFixture : public ::testing::Test {
protected:
    PropsFixture() {
        content::layers::RegisterGameLayers();
        RegisterWalkerPrefabs();
        engine::ServicesSystem::Current().UseHaptics(haptics_);
    }
    template <class T>
    T* Spawn(std::string_view prefab, Vector3 position = Vector3{0.0f}) {
        // The instance is positioned inside the build step, so it already stands there on its
        // first frame.
        return world_.Build([&] {
            GameObject* go = Instantiate(*Prefab::Find(prefab));
            go->transform().SetPosition(position);
            return go->GetComponent<T>();
        });
    }

    testing_support::World world_;
    // Shared with the services system, so tests can read the cues while the engine plays them.
    std::shared_ptr<engine::HapticsRecorder> haptics_ = std::make_shared<engine::HapticsRecorder>();
};

}  // namespace propstest
