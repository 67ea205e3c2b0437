#pragma once
#include <string_view>

namespace engine {

// The state a layer of an Animator is in. normalizedTime counts passes through
// the state: 0 at entry, 1 after one length, 2.5 half way through a third loop.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash("Run")
    int fullPathHash = 0;   // Animator::StringToHash("Base.Run"): layer name, dot, state
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at speed 1
    float speed = 1.0f;   // the state's own speed
    float speedMultiplier = 1.0f;  // from its speed parameter, 1 without one
    bool loop = false;

    // Matches the state name alone or "Layer.State".
    bool IsName(std::string_view name) const;
};

}  // namespace engine
