#pragma once

#include <vector>

#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}

// One character model holder of the walker: hidden until the mode shows it,
// then wearing the model of the couple skin chosen in the shop.
class ArcadeIdleCharacterBehaviour : public Behaviour {
public:
    // One model per couple skin.
    std::vector<Ref<GameObject>> characters;
    Ambergrid::Variables::IntVariable* activeCoupleIndex = nullptr;

    void Start() override;
    // Shows the holder with exactly the model at activeCoupleIndex.
    void SetPlayer();

private:
    bool shown_ = false;
};
