#pragma once
#include "platform/core/Math.h"

namespace engine::frontend {

// Something the front end draws over the game that takes the pointer while
// it is up (the ad overlay): while CapturesPointer() holds, the input source
// hands it the pointer and the game sees none of it.
class PointerCapture {
public:
    enum class Phase { Down, Move, Up };

    virtual ~PointerCapture() = default;
    virtual bool CapturesPointer() const = 0;
    // Position in game pixels, origin bottom-left; mouse button 0 and touches alike.
    virtual void OnPointer(Phase phase, Vector2 position) = 0;
};

}  // namespace engine::frontend
