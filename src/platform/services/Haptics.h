#pragma once
#include "platform/services/HapticsBackend.h"

namespace engine {

// The haptics platform of the current engine: one global switch (on at start)
// over the device's backend. While off, or on a device without haptics,
// nothing plays. Intensity and sharpness are clamped to 0..1. Main thread.
class Haptics {
public:
    static void SetHapticsActive(bool active);
    static bool HapticsActive();
    static bool IsSupported();
    static void PlayTransient(float intensity, float sharpness);
    static void PlayPreset(HapticPreset preset);
};

}  // namespace engine
