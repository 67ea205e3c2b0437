/*
 * Plays one tracked voice in the audio system and keeps its own clock beside it. Play starts the
 * voice and stores its handle, gain and pause changes are passed on while that handle is non-zero,
 * and Update advances the clock until the clip ends or wraps. One-shots go straight to the system
 * and leave the tracked voice alone.
 */
#include "platform/render/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioCueId.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    UpdateVoiceGain();
}

void AudioSource::SetMute(bool muted) {
    if (muted == mute) return;
    mute = muted;
    UpdateVoiceGain();
}

void AudioSource::UpdateVoiceGain() {
    // The cue's base gain scales the volume: 0.5 with a base of 0.8 sends 0.4. Muting sends 0 but
    // leaves volume_ as it is, so unmuting brings the old level back.
    if (voice_ != 0) AudioSystem::Current().SetVoiceGain(voice_, mute ? 0.0f : volume_ * voiceBaseGain_);
}

void AudioSource::StopVoice() {
    if (voice_ == 0) return;
    AudioSystem::Current().StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    // A switched-off source cannot play, as with a real mixer.
    if (!isActiveAndEnabled()) return;
    // Must come before voice_ is overwritten below, or the old voice could no longer be stopped
    // from here.
    StopVoice();
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    // With no clip the source still counts as playing, only without a voice.
    if (clip.empty()) return;
    const AudioSystem::SourceVoice v =
        AudioSystem::Current().StartSource(clip, mute ? 0.0f : volume_, pitch, loop);
    voice_ = v.voice;
    voiceBaseGain_ = v.baseGain;
    // A positive length set beforehand wins over the cue's.
    if (clipLength <= 0.0f) clipLength = v.seconds;
}

void AudioSource::Stop() {
    StopVoice();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ != 0) AudioSystem::Current().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_ != 0) AudioSystem::Current().SetVoicePaused(voice_, false);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    // Recorded even when muted, so the request stays visible although nothing is sent to the audio
    // system.
    lastOneShot_ = oneShotClip;
    lastOneShotVolume_ = volume_ * volumeScale;
    if (!mute) AudioSystem::Current().PlayCue(AudioCueId(lastOneShot_.c_str()), lastOneShotVolume_);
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
    // Without a known length there is no end to detect, so the source plays on until stopped.
    if (clipLength <= 0.0f || time_ < clipLength) return;
    if (loop) {
        while (time_ >= clipLength) time_ -= clipLength;
    } else {
        Stop();
    }
}

}  // namespace engine
