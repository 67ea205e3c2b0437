#pragma once
#include "platform/core/Engine.h"

namespace Corvane::Input {

// The engine-phase hook behind PointerInputModule: samples the live module at
// the start of every frame, just after the engine's InputSystem.
class PointerInputSampler final : public engine::EngineSystem {
public:
    void BeginFrame() override;
    int phaseOrder() const override { return -900; }
};

}  // namespace Corvane::Input
