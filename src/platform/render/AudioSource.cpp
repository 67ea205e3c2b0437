#include "platform/render/AudioSource.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // A switched-off source cannot play, as with a real mixer.
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    lastOneShot_ = oneShotClip;
    lastOneShotVolume_ = volume_ * volumeScale;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    // Audio runs on its own clock, unaffected by the game's time scale.
    time_ += Time::unscaledDeltaTime() * std::max(0.0f, pitch);
    if (clipLength <= 0.0f || time_ < clipLength) return;
    if (loop) {
        while (time_ >= clipLength) time_ -= clipLength;
    } else {
        Stop();
    }
}

}  // namespace engine
