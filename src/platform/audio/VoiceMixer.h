#pragma once
#include <array>
#include <cstdint>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Mixes up to kMaxVoices clips into one mono stream. A start with every slot
// taken steals the oldest effect voice (music is never stolen). Gains glide
// over a few milliseconds so fades and stops do not click; the sum passes a
// soft limiter, so the output stays inside -1..1 however many voices pile up.
// Allocates nothing after construction.
class VoiceMixer {
public:
    static constexpr int kMaxVoices = 24;

    explicit VoiceMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }
    // `start.clip` must carry samples; a clip without any is ignored.
    void Start(const VoiceStart& start);
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    void SetPaused(VoiceId voice, bool paused);
    void SetBus(AudioBus bus, float gain, bool paused);
    void SetMaster(float gain);

    // Adds nothing to `out`: writes `frames` mono samples.
    void Mix(float* out, int frames);

    int activeVoices() const;
    bool IsPlaying(VoiceId voice) const;
    // Voices taken over by newer ones since construction.
    int stolen() const { return stolen_; }

    // The limiter's curve: linear to 0.8, then easing towards (never reaching) 1.
    static float Limit(float x);

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip samples
        double step = 1.0;
        float gain = 0.0f;
        float target = 0.0f;
        bool loop = false;
        bool paused = false;
        bool stopping = false;  // gliding to silence, then freed
        AudioBus bus = AudioBus::Effects;
        std::uint64_t order = 0;
    };
    struct Bus {
        float gain = 1.0f;
        float current = 1.0f;
        bool paused = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    Voice& Slot();

    int sampleRate_;
    float glide_;  // per-sample approach of gains to their targets
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Bus, kAudioBusCount> buses_{};
    float master_ = 1.0f;
    float masterCurrent_ = 1.0f;
    std::uint64_t nextOrder_ = 1;
    int stolen_ = 0;
};

}  // namespace engine
