/*
 * Gives each relayed engine callback its own bit, with the operators to combine bits into a mask
 * and test them.
 */
#pragma once
#include <cstdint>

namespace Events::CallbackBinding {

// The engine callbacks a CallbackEventDispatcher can relay, as bit flags.
enum class CallbackEventType : std::int32_t {
    // New values must be unused powers of two. CollisionBegan | TriggerEntered is 8 + 32 = 40, and
    // 40 & 16 is None.
    None = 0,
    Created = 1,
    Enabled = 2,
    FirstFrame = 4,
    CollisionBegan = 8,
    CollisionEnded = 16,
    TriggerEntered = 32,
    TriggerExited = 64,
    Disabled = 128,
    Destroyed = 256,
    BecameVisible = 512,
    BecameInvisible = 1024,
    PointerEntered = 2048,
    PointerExited = 4096,
    PointerPressed = 8192,
    PointerReleased = 16384,
};

// A scoped enum has no bitwise operators of its own, hence the casts.
constexpr CallbackEventType operator|(CallbackEventType a, CallbackEventType b) {
    return static_cast<CallbackEventType>(static_cast<std::int32_t>(a) |
                                          static_cast<std::int32_t>(b));
}
constexpr CallbackEventType operator&(CallbackEventType a, CallbackEventType b) {
    return static_cast<CallbackEventType>(static_cast<std::int32_t>(a) &
                                          static_cast<std::int32_t>(b));
}

}  // namespace Events::CallbackBinding
