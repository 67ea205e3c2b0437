#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"

namespace Ambergrid::Runtime::Utility {

// Builds a copy of a template, on creation or when asked, optionally
// destroying it again after a while.
class Instantiator : public engine::Behaviour {
public:
    engine::PrefabRef templateObject = nullptr;
    // Seconds until the copy is destroyed; 0 or less keeps it.
    float destroyAfter = -1.0f;
    bool onAwake = false;

    // The new copy, or null without a template.
    engine::GameObject* Instantiate();

    void Awake() override;
};

}  // namespace Ambergrid::Runtime::Utility
