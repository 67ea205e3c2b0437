#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

union SDL_Event;

namespace engine::frontend {

// Sound through SDL's audio queue: the main thread mixes at the end of each
// frame just enough to keep about 60 ms queued, so nothing is shared with
// SDL's audio thread and no lock is taken. Music pauses while the window has
// lost the focus. Without an audio device it says so in one line and plays
// nothing; the game goes on silently.
class SdlAudio final : public AudioBackend {
public:
    static constexpr double kLatencySeconds = 0.06;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsAvailable() const override { return device_ != 0; }
    bool NeedsSamples() const override { return device_ != 0; }
    void Start(const VoiceStart& start) override;
    void Stop(VoiceId voice, double time) override;
    void SetGain(VoiceId voice, float gain, double time) override;
    void SetPaused(VoiceId voice, bool paused, double time) override;
    void SetBus(AudioBus bus, float gain, bool paused, double time) override;
    void SetMaster(float gain, double time) override;
    void Advance(double time) override;

private:
    static int WatchEvents(void* self, SDL_Event* event);

    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    bool watching_ = false;
    int channels_ = 2;
    int rate_ = 48000;
    std::unique_ptr<VoiceMixer> mixer_;
    std::vector<float> mono_;
    std::vector<float> interleaved_;
};

}  // namespace engine::frontend
