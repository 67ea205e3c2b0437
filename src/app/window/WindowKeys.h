#pragma once
#include "platform/core/Engine.h"

namespace engine::frontend {

// The desktop's keys for what a phone does with its back button: Escape
// closes the open panel (its close button, as a tap on it would) or, on the
// start screen, quits. Space (the wallet's) and F3 (the renderer's) are
// handled where they act.
class WindowKeys : public EngineSystem {
public:
    // After the event system has routed this frame's pointer.
    int phaseOrder() const override { return 20; }
    void BeginFrame() override;
};

}  // namespace engine::frontend
