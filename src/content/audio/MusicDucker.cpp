/*
 * Polls the ad state each frame and, when it changes, starts an exponential ease of the source's
 * volume towards the ducked or the normal level. Once within 0.001 it snaps to the target and
 * stops writing the volume.
 */
#include "content/audio/MusicDucker.h"

#include <cmath>

#include "platform/services/ServicesSystem.h"

void MusicDucker::Start() {
    if (auto* f = fader.Get()) f->Fade(true);
}

void MusicDucker::Update() {
    engine::AudioSource* s = source.Get();
    if (s == nullptr) return;
    const bool showing = engine::ServicesSystem::Current().ads().IsAdShowing();
    if (showing != ducked_) {
        ducked_ = showing;
        easing_ = true;
        // A fade under way stops here: on the game's clock it would stand still under the ad.
        if (auto* f = fader.Get()) f->SetEnabled(false);
    }
    if (!easing_) return;
    const float on = fader != nullptr ? fader->onVolume : 1.0f;
    const float target = ducked_ ? duckedVolume : on;
    // The share of the remaining gap closed this frame, independent of frame rate: with sharpness
    // 8, a 0.1 s frame closes about 55 percent.
    const float k = 1.0f - std::exp(-sharpness * Time::unscaledDeltaTime());
    float v = s->volume() + (target - s->volume()) * k;
    if (std::fabs(v - target) < 0.001f) {
        v = target;
        easing_ = false;
    }
    s->SetVolume(v);
}
