#pragma once
#include "platform/services/HapticsBackend.h"

namespace engine {

// No haptics on this device: plays nothing.
class UnsupportedHaptics final : public HapticsBackend {
public:
    bool IsSupported() const override { return false; }
    void PlayTransient(float /*intensity*/, float /*sharpness*/) override {}
    void PlayPreset(HapticPreset /*preset*/) override {}
};

}  // namespace engine
