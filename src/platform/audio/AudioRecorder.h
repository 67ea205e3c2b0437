#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// A sound card for tests and headless runs: keeps every request with its
// time on the audio clock, so a test can read which cues played and when,
// and OfflineRender can play the run back into samples afterwards.
class AudioRecorder final : public AudioBackend {
public:
    enum class Kind { Start, Stop, Gain, Pause, Bus, Master };
    struct Event {
        Kind kind = Kind::Start;
        double time = 0.0;
        VoiceId voice = 0;
        std::string cue;
        int sound = -1;
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        AudioBus bus = AudioBus::Effects;
    };

    bool IsAvailable() const override { return true; }
    bool NeedsSamples() const override { return false; }
    void Start(const VoiceStart& start) override;
    void Stop(VoiceId voice, double time) override;
    void SetGain(VoiceId voice, float gain, double time) override;
    void SetPaused(VoiceId voice, bool paused, double time) override;
    void SetBus(AudioBus bus, float gain, bool paused, double time) override;
    void SetMaster(float gain, double time) override;

    const std::vector<Event>& events() const { return events_; }
    // The starts of a cue, in order; every start when `cue` is empty.
    std::vector<Event> Starts(std::string_view cue = {}) const;
    int Count(std::string_view cue) const;
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
