#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/arcade_idle/WalkerPrefabs.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "support/World.h"

namespace walkertest {

// An instance of the walker template, standing at the origin, on an engine
// stepping `fps` frames a second (physics keeps its 0.02 s step).
class WalkerFixture : public ::testing::Test {
protected:
    WalkerFixture() { Start(60.0f); }

    void Start(float fps) {
        walker_ = nullptr;
        world_.reset();
        world_ = std::make_unique<testing_support::World>(1, 1.0f / fps);
        Ambergrid::Variables::RegisterVariableTypes();
        content::layers::RegisterGameLayers();
        RegisterWalkerPrefabs();
        pointer().SetScreen(1080, 1920, 400.0f);
        world_->Build([&] {
            GameObject* root = Instantiate(*Prefab::Find(kWalkerPrefab));
            parts_ = FindWalkerParts(root->transform());
            walker_ = parts_.controller;
        });
        world_->Step(1);
    }

    engine::VirtualInput& pointer() { return engine::Engine::Current().System<engine::InputSystem>().virtualInput(); }
    Vector3 Position() const { return walker_->transform().position(); }
    Vector3 Velocity() const { return parts_.body->velocity; }
    // Touches at `from`, then drags to `to` and holds there.
    void Drag(Vector2 from, Vector2 to) {
        pointer().Press(from);
        world_->Step(1);
        pointer().Move(to);
        world_->Step(1);
    }
    // Units walked per second, measured over one second of held finger.
    Vector3 MeasuredVelocity() {
        const Vector3 start = Position();
        const float t0 = engine::Time::time();
        world_->StepSeconds(1.0f);
        return (Position() - start) / (engine::Time::time() - t0);
    }

    std::unique_ptr<testing_support::World> world_;
    WalkerParts parts_;
    ArcadeIdleCharacterController* walker_ = nullptr;
};

}  // namespace walkertest
