#pragma once
#include "platform/services/HapticsBackend.h"

struct _SDL_Haptic;

namespace engine::frontend {

// Haptics through SDL's rumble: the first device that can rumble plays every
// cue. Without one (most desktops) it reports unsupported and plays nothing.
// Presets are rumbles of a fixed strength and length:
//   medium_impact 0.6 for 40 ms, success 0.8 for 120 ms.
// A transient pulse of intensity i and sharpness s rumbles at i for
// 20 + 60 * (1 - s) ms: sharp pulses are short, soft ones linger.
class SdlHaptics final : public HapticsBackend {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool IsSupported() const override { return device_ != nullptr; }
    void PlayTransient(float intensity, float sharpness) override;
    void PlayPreset(HapticPreset preset) override;

    struct Rumble {
        float strength = 0.0f;  // 0..1
        unsigned int milliseconds = 0;
    };
    static Rumble TransientRumble(float intensity, float sharpness);
    static Rumble PresetRumble(HapticPreset preset);

private:
    void Play(Rumble rumble);

    _SDL_Haptic* device_ = nullptr;
    bool subsystem_ = false;
    bool warned_ = false;
};

}  // namespace engine::frontend
