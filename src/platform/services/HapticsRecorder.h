#pragma once
#include <optional>
#include <vector>

#include "platform/services/HapticsBackend.h"

namespace engine {

// A haptics device for tests: keeps every cue it is asked to play.
class HapticsRecorder final : public HapticsBackend {
public:
    struct Cue {
        std::optional<HapticPreset> preset;  // none: a transient
        float intensity = 0.0f;
        float sharpness = 0.0f;
    };

    explicit HapticsRecorder(bool supported = true) : supported_(supported) {}

    bool IsSupported() const override { return supported_; }
    void PlayTransient(float intensity, float sharpness) override { cues_.push_back({std::nullopt, intensity, sharpness}); }
    void PlayPreset(HapticPreset preset) override { cues_.push_back({preset, 0.0f, 0.0f}); }

    void SetSupported(bool supported) { supported_ = supported; }
    const std::vector<Cue>& cues() const { return cues_; }
    void Clear() { cues_.clear(); }

private:
    bool supported_;
    std::vector<Cue> cues_;
};

}  // namespace engine
