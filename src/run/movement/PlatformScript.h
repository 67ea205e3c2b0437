#pragma once

#include "platform/Prelude.h"

namespace engine {
class Renderer;
}

// A track piece: its texture repeats along the piece in proportion to its length.
class PlatformScript : public engine::Behaviour {
public:
    Ref<engine::Renderer> rend;

    void Start() override;
};
