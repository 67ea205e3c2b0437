/*
 * Each update closes part of the gap between volume and target and passes the result to the
 * source; once the two are within 0.0001 it snaps to the target and disables itself until the next
 * SetVolume.
 */
#include "presentation/behaviours/AudioSourceFader.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace Ambergrid::Runtime::Utility {

void AudioSourceFader::Awake() {
    if (auto* s = source.Get()) targetVolume = volume = s->volume();
    SetEnabled(false);
}

void AudioSourceFader::SetVolume(float v) {
    targetVolume = v;
    SetEnabled(true);
    // An earlier fade to silence may have switched the source off, so it goes on before the volume
    // rises.
    if (auto* s = source.Get()) s->SetEnabled(true);
}

void AudioSourceFader::Update() {
    volume = engine::Mathf::Lerp(volume, targetVolume, engine::Time::deltaTime() * sharpness);
    if (std::abs(volume - targetVolume) < 0.0001f) {
        volume = targetVolume;
        SetEnabled(false);
        if (targetVolume < 0.001f) {
            if (auto* s = source.Get()) s->SetEnabled(false);
        }
    }
    if (auto* s = source.Get()) s->SetVolume(volume);
}

}  // namespace Ambergrid::Runtime::Utility
