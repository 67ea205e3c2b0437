#pragma once

namespace engine {

enum class HapticPreset { Success, MediumImpact };

const char* HapticPresetName(HapticPreset preset);  // "success", "medium_impact"

// A device's haptics: what the platform's cues play on. The window front end
// supplies one for devices that can rumble; tests use HapticsRecorder.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual bool IsSupported() const = 0;
    // Intensity and sharpness in 0..1.
    virtual void PlayTransient(float intensity, float sharpness) = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
};

}  // namespace engine
