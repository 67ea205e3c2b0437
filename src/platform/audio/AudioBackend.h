#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

struct AudioClip;

enum class AudioBus : std::uint8_t { Effects, Music };
inline constexpr int kAudioBusCount = 2;

// 0 is no voice.
using VoiceId = std::uint32_t;

// A voice to start: which clip, how loud (0..1 before the buses), at what
// pitch (a rate factor), looping or not. `time` is the audio clock (unscaled
// seconds) of the request.
struct VoiceStart {
    VoiceId voice = 0;
    std::string_view cue;
    int sound = -1;
    const AudioClip* clip = nullptr;  // with samples when the backend needs them
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    double time = 0.0;
};

// Where the audio system's voices go: a sound card in the window front end,
// a recorder for tests and offline renders, or nothing. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool IsAvailable() const = 0;
    // Whether started voices must carry their clip's samples.
    virtual bool NeedsSamples() const = 0;
    virtual void Start(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice, double time) = 0;
    virtual void SetGain(VoiceId voice, float gain, double time) = 0;
    virtual void SetPaused(VoiceId voice, bool paused, double time) = 0;
    virtual void SetBus(AudioBus bus, float gain, bool paused, double time) = 0;
    virtual void SetMaster(float gain, double time) = 0;
    // Once a frame, at its end: the audio clock has reached `time`.
    virtual void Advance(double /*time*/) {}
};

// No sound output: plays nothing.
class SilentAudio final : public AudioBackend {
public:
    bool IsAvailable() const override { return false; }
    bool NeedsSamples() const override { return false; }
    void Start(const VoiceStart& /*start*/) override {}
    void Stop(VoiceId /*voice*/, double /*time*/) override {}
    void SetGain(VoiceId /*voice*/, float /*gain*/, double /*time*/) override {}
    void SetPaused(VoiceId /*voice*/, bool /*paused*/, double /*time*/) override {}
    void SetBus(AudioBus /*bus*/, float /*gain*/, bool /*paused*/, double /*time*/) override {}
    void SetMaster(float /*gain*/, double /*time*/) override {}
};

}  // namespace engine
