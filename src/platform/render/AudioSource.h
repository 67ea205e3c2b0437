#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace engine {

// A sound emitter: `clip` names a cue of the audio system's table, and while
// the source plays, its voice there follows the source's volume, mute and
// pause. The source also keeps its own state (what plays, for how long), so
// fades and switches read the same with or without a sound card.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;

    // Name of the cue; its length in seconds, 0 to take the cue's (a
    // non-looping source with neither plays until stopped).
    std::string clip;
    float clipLength = 0.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float pitch = 1.0f;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    void SetMute(bool muted);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }
    // The last one-shot requested, for tests and a future mixer.
    const std::string& lastOneShot() const { return lastOneShot_; }
    float lastOneShotVolume() const { return lastOneShotVolume_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::string lastOneShot_;
    float lastOneShotVolume_ = 0.0f;
    std::uint32_t voice_ = 0;
    float voiceBaseGain_ = 1.0f;

    void StopVoice();
    void UpdateVoiceGain();
};

}  // namespace engine
