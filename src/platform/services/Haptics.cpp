/*
 * Forwards static haptics calls to the current ServicesSystem, which is looked up on each call.
 * Both play functions first ask Playable, and a cue that may not play is dropped, not queued.
 */
#include "platform/services/Haptics.h"

#include <algorithm>

#include "platform/services/ServicesSystem.h"

namespace engine {

namespace {

bool Playable(ServicesSystem& services) { return services.hapticsActive() && services.haptics().IsSupported(); }

}  // namespace

void Haptics::SetHapticsActive(bool active) { ServicesSystem::Current().SetHapticsActive(active); }

bool Haptics::HapticsActive() { return ServicesSystem::Current().hapticsActive(); }

bool Haptics::IsSupported() { return ServicesSystem::Current().haptics().IsSupported(); }

void Haptics::PlayTransient(float intensity, float sharpness) {
    ServicesSystem& services = ServicesSystem::Current();
    if (!Playable(services)) return;
    // Backends expect 0..1, so 1.5 is passed on as 1 and -0.2 as 0.
    services.haptics().PlayTransient(std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f));
}

void Haptics::PlayPreset(HapticPreset preset) {
    ServicesSystem& services = ServicesSystem::Current();
    if (!Playable(services)) return;
    services.haptics().PlayPreset(preset);
}

}  // namespace engine
