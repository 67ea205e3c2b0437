/*
 * Plays vibration cues on the first SDL haptic device that can rumble. The constructor searches
 * for it; both Play functions turn a cue into a strength and a duration and hand that to Play.
 * Without a device, cues are silently dropped.
 */
#include "app/window/SdlHaptics.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace engine::frontend {

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Debug::Log(fmt::format("haptics: no SDL haptics ({}); vibration is off", SDL_GetError()));
        return;
    }
    // Set only after a successful start, so the destructor quits the subsystem only if this object
    // started it.
    subsystem_ = true;
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count && device_ == nullptr; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) continue;
        // SDL needs the rumble initialised before it can be played, so a device failing either
        // step is closed and the search goes on.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            Debug::Log(fmt::format("haptics: rumble on \"{}\"", SDL_HapticName(i) != nullptr ? SDL_HapticName(i) : "?"));
        } else {
            SDL_HapticClose(haptic);
        }
    }
    if (device_ == nullptr) Debug::Log("haptics: no device that can rumble; vibration is off");
}

SdlHaptics::~SdlHaptics() {
    // The device has to be closed while its subsystem is still running.
    if (device_ != nullptr) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

SdlHaptics::Rumble SdlHaptics::TransientRumble(float intensity, float sharpness) {
    const float s = std::clamp(sharpness, 0.0f, 1.0f);
    // Sharper cues are shorter: sharpness 1 lasts 20 ms, 0.5 lasts 50 and 0 lasts 80.
    return {std::clamp(intensity, 0.0f, 1.0f), static_cast<unsigned int>(std::lround(20.0f + 60.0f * (1.0f - s)))};
}

SdlHaptics::Rumble SdlHaptics::PresetRumble(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::MediumImpact: return {0.6f, 40};
        case HapticPreset::Success: return {0.8f, 120};
    }
    // Reached by a value outside the cases above, which then feels like a medium impact.
    return {0.6f, 40};
}

void SdlHaptics::PlayTransient(float intensity, float sharpness) { Play(TransientRumble(intensity, sharpness)); }

void SdlHaptics::PlayPreset(HapticPreset preset) { Play(PresetRumble(preset)); }

void SdlHaptics::Play(Rumble rumble) {
    if (device_ == nullptr || rumble.strength <= 0.0f) return;
    // A failed rumble is worth one line, not one per cue: the game goes on without it.
    if (SDL_HapticRumblePlay(device_, rumble.strength, rumble.milliseconds) != 0 && !warned_) {
        Debug::LogWarning(fmt::format("haptics: rumble failed: {}", SDL_GetError()));
        warned_ = true;
    }
}

}  // namespace engine::frontend
