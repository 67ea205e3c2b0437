#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Ambergrid::Runtime::Utility {

// Destroys a scene object after a delay, on creation or when asked.
class Destroyer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objectToDestroy;
    float delay = 1.0f;
    bool onAwake = false;

    void Destroy();

    void Awake() override;
};

}  // namespace Ambergrid::Runtime::Utility
