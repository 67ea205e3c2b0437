#pragma once
#include <cstdint>

namespace engine {

// What happens at the end of each loop of a looping tween.
enum class LoopType : std::uint8_t {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards to the start, then forwards again, ...
    Incremental,  // each loop continues from where the previous one ended
};

// How a rotation tween gets from its start to its end.
enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way (never more than 180 degrees)
    FastBeyond360,  // the Euler angles themselves, so 0 -> 360 turns a full circle
    LocalAxisAdd,   // adds the given Euler angles about the object's own axes
};

// Look-at tweens: drops one world component of the direction to the point
// (Y: turn about the vertical only, X: pitch only).
enum class AxisConstraint : std::uint8_t { None, X, Y, Z };

enum class SpiralMode : std::uint8_t {
    Expand,              // the radius grows for the whole tween
    ExpandThenContract,  // grows for the first half, shrinks back for the second
};

// Generational id of a pooled tween: {slot, generation}; all-zero is null.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(TweenId, TweenId) = default;
};

}  // namespace engine
