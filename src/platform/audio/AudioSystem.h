#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioCue.h"
#include "platform/audio/AudioCueId.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"

namespace engine {

// The engine's sound: the bank of sounds, the cue table, the switches, and
// the backend voices go to (silent until the front end or a test installs
// one). A cue play looks its cue up by hash, applies the cue's volume and a
// random spread of volume and pitch, and drops plays closer together than
// the cue's minimum interval. Sound has its own clock (unscaled time) and its
// own random generator, so muting changes nothing in the game's play.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Current();

    SoundBank& sounds() { return sounds_; }
    // Adds or replaces a cue; its sound must be in the bank already (else logged, not added).
    void AddCue(AudioCue cue);
    const AudioCue* FindCue(AudioCueId id) const;
    const AudioCue* FindCue(std::string_view name) const;
    int cueCount() const { return static_cast<int>(cues_.size()); }
    std::vector<const AudioCue*> Cues() const;

    // Null: silent. A backend that needs samples has every sound in the bank made here.
    void UseBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    const std::shared_ptr<AudioBackend>& sharedBackend() const { return backend_; }

    // A one-shot. 0 when nothing plays: no backend, sound switched off,
    // unknown cue or throttled.
    VoiceId PlayCue(AudioCueId id, float volumeScale = 1.0f);

    // A voice an AudioSource owns: plays even while the sound is switched off
    // (silently), so music comes back where it is when switched on again.
    struct SourceVoice {
        VoiceId voice = 0;
        float baseGain = 1.0f;  // the cue's volume; the source's volume multiplies it
        float seconds = 0.0f;   // the clip's length
    };
    SourceVoice StartSource(std::string_view cue, float volume, float pitch, bool loop);
    void StopVoice(VoiceId voice);
    void SetVoiceGain(VoiceId voice, float gain);
    void SetVoicePaused(VoiceId voice, bool paused);
    // The length of a cue's sound; 0 when unknown.
    float CueSeconds(std::string_view cue) const;

    // The cue every button press plays (none until set).
    void SetClickCue(AudioCueId cue) { clickCue_ = cue; }
    void PlayClick() {
        if (clickCue_.hash != 0) PlayCue(clickCue_);
    }

    // The player's sound switch.
    void SetActive(bool active);
    bool active() const { return active_; }
    // `--mute`: silent for this run whatever the switch says.
    void SetForcedMute(bool mute);
    bool forcedMute() const { return forcedMute_; }
    // The window's focus: music pauses while it is lost.
    void SetFocused(bool focused);
    bool focused() const { return focused_; }
    // A cue can be heard: a backend is there and the sound is on.
    bool audible() const { return backend_->IsAvailable() && active_ && !forcedMute_; }

    // The audio clock: unscaled seconds of the engine.
    static double Now();

    void EndOfFrame() override;

private:
    struct Entry {
        std::uint32_t hash = 0;
        AudioCue cue;
        int sound = -1;
        double lastPlay = -1e9;
    };
    Entry* Find(std::uint32_t hash);
    const Entry* Find(std::uint32_t hash) const;
    VoiceId Start(Entry& entry, float gain, float pitch, bool loop);
    float NextUnit();  // 0..1
    void PushState();

    SoundBank sounds_;         // before the backend: voices may point into it
    std::vector<Entry> cues_;  // sorted by hash
    std::vector<std::uint32_t> warned_;
    std::shared_ptr<AudioBackend> backend_;
    AudioCueId clickCue_;
    VoiceId nextVoice_ = 1;
    std::uint32_t random_ = 0x9E3779B9u;
    bool active_ = true;
    bool forcedMute_ = false;
    bool focused_ = true;
};

}  // namespace engine
