#pragma once
#include "common/modules/Module.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace Corvane::Input {

// Samples the pointer once per frame for PointerInput. The sampling runs in
// the engine's BeginFrame phase, right after the engine's own input (and
// before fixed steps, Start and Update), through PointerInputSampler, so no
// component of the frame can read the previous frame's flags. Its behaviour
// hooks therefore do nothing. Persistent, like every module.
class PointerInputModule final : public Ambergrid::Modules::Module<PointerInputModule> {
public:
    // The pointer position sampled in the last frame.
    engine::Vector3 mousePosition{0.0f};

    // One frame's sample: flags, then the positions.
    void Sample();

    // Makes sure the engine calls Sample every frame.
    void OnEnable() override;
    void OnDisable() override {}
    void Update() override {}
    void LateUpdate() override {}
};

}  // namespace Corvane::Input
