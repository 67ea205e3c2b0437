#pragma once
#include <cstdint>

namespace engine {

// The standard Penner easing curves. A tween's default is OutQuad; a
// sequence's is Linear (its children ease themselves).
// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Shape parameters of the curves that have them.
struct EaseParams {
    float overshoot = 1.70158f;  // Back: how far it swings past the ends
    float amplitude = 1.0f;      // Elastic: peak height (values below 1 act as 1)
    float period = 0.0f;         // Elastic: oscillation period; 0 picks 0.3 (0.45 for InOut)
};

// Curves as a table indexed by Ease. Every curve maps 0 to exactly 0 and 1 to
// exactly 1, so a tween lands on its end value without rounding drift.
struct Easing {
    using Function = float (*)(float t, const EaseParams& params);

    // Inline: it runs for every tween every frame, and the default curve
    // (and Linear, the sequences') is worked out here without a call.
    static float Evaluate(Ease ease, float t, const EaseParams& params = {}) {
        // Pinned ends: the curves reach them only up to rounding.
        if (!(t > 0.0f)) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (ease == Ease::OutQuad) {
            const float u = 1.0f - t;
            return 1.0f - u * u;
        }
        if (ease == Ease::Linear) return t;
        return Lookup(ease)(t, params);
    }
    static Function Lookup(Ease ease);
    static const char* Name(Ease ease);
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace engine
