#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

namespace engine {

class Tweener;

// The part of a pooled tween that the frame step reads and writes, one cache
// line per slot in a dense array apart from the record's configuration and
// callbacks. Most frames of a tween fall inside one loop and fire nothing
// but OnUpdate; for those the manager takes a plain step on this line alone:
// add the frame's time, ease, write the value. The full timeline walk, which
// knows delays, loop ends, completion and sequences, arms the plain step by
// filling in the copies below and setting `stepEnd`; anything that changes
// the tween disarms it (stepEnd 0) so the next frame walks the full way again.
struct alignas(64) TweenState {
    // Owned here: the record reads them through its `state`.
    double position = 0.0;  // on the tween's own timeline, delay included
    std::uint32_t generation = 1;
    bool alive = false;
    bool nested = false;  // plays inside a sequence

    // The plain step applies while the next position stays below this; 0 when disarmed.
    double stepEnd = 0.0;
    // Copies the full walk took for the plain step.
    double loopStart = 0.0;  // timeline position where the current loop began
    double inverseDuration = 0.0;
    Tweener* tweener = nullptr;
    Ref<Object> target;
    int loop = 0;  // handed to the tweener: finished loops of an incremental tween, else 0
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool backwards = false;  // a yoyo tween on its way back
    bool fireUpdate = false;  // has an OnUpdate callback

    void Disarm() { stepEnd = 0.0; }
};

static_assert(sizeof(TweenState) == 64, "one cache line per tween");

}  // namespace engine
