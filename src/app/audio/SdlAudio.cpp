/*
 * Plays the game's sound through an SDL device fed from a queue. Voice and bus calls only change
 * the mixer's state; Advance then mixes the missing frames in mono, copies them to each channel
 * and queues them. The constructor may stop at either of two failures, leaving an object that
 * accepts the same calls and does nothing. An event watch passes changes of window focus on to the
 * audio system.
 */
#include "app/audio/SdlAudio.h"

// Built with the window front end only: SDL is there then.
#ifdef BILLFOLD_WINDOW

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

namespace engine::frontend {

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(
            fmt::format("audio: no audio device ({}); the game runs silently", SDL_GetError()));
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // Rate and channel count may differ from the request, so both are read back from `have`. The
    // format may not change: Advance queues plain floats.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Debug::Log(
            fmt::format("audio: no audio device ({}); the game runs silently", SDL_GetError()));
        return;
    }
    rate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    mixer_ = std::make_unique<VoiceMixer>(rate_);
    // Sized once for the most a frame can ask for: the whole latency.
    const auto most = static_cast<std::size_t>(std::ceil(kLatencySeconds * rate_)) + 1;
    // At 48000 Hz this is ceil(0.06 * 48000) + 1 = 2881 samples. Advance derives its target of
    // 2880 from this size, so resizing the buffer changes the latency.
    mono_.resize(most);
    interleaved_.resize(most * static_cast<std::size_t>(channels_));
    SDL_AddEventWatch(&SdlAudio::WatchEvents, this);
    watching_ = true;
    // SDL opens a device paused; without this call the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log(fmt::format("audio: {} Hz, {} channel(s) on \"{}\"", rate_, channels_,
                           driver != nullptr ? driver : "?"));
}

SdlAudio::~SdlAudio() {
    // Undoes the set-up in reverse, each step only if it was reached. The callback and pointer
    // must match those given to SDL_AddEventWatch, or the watch is not removed.
    if (watching_) SDL_DelEventWatch(&SdlAudio::WatchEvents, this);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::WatchEvents(void* /*self*/, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    const auto what = event->window.event;
    if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Window events arrive while the main loop pumps them, with its engine current.
        AudioSystem::Current().SetFocused(what == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    // SDL ignores the result of an event watch, so the event reaches the main loop either way.
    return 0;
}

void SdlAudio::Start(const VoiceStart& start) {
    // The mixer exists only once a device has been opened. The times passed to these calls are
    // unused: a change is heard from the next mix on.
    if (mixer_) mixer_->Start(start);
}
void SdlAudio::Stop(VoiceId voice, double /*time*/) {
    if (mixer_) mixer_->Stop(voice);
}
void SdlAudio::SetGain(VoiceId voice, float gain, double /*time*/) {
    if (mixer_) mixer_->SetGain(voice, gain);
}
void SdlAudio::SetPaused(VoiceId voice, bool paused, double /*time*/) {
    if (mixer_) mixer_->SetPaused(voice, paused);
}
void SdlAudio::SetBus(AudioBus bus, float gain, bool paused, double /*time*/) {
    if (mixer_) mixer_->SetBus(bus, gain, paused);
}
void SdlAudio::SetMaster(float gain, double /*time*/) {
    if (mixer_) mixer_->SetMaster(gain);
}

void SdlAudio::Advance(double /*time*/) {
    if (device_ == 0) return;
    const auto frameBytes =
        static_cast<std::uint32_t>(sizeof(float) * static_cast<std::size_t>(channels_));
    // SDL counts bytes, the mixer counts frames. In stereo a frame is 8 bytes, so 15360 queued
    // bytes are 1920 frames, and with a target of 2880 another 960 are mixed, which is 20 ms at
    // 48000 Hz.
    const auto queued = static_cast<long>(SDL_GetQueuedAudioSize(device_) / frameBytes);
    const auto target = static_cast<long>(mono_.size()) - 1;
    const long frames = target - queued;
    // Nothing is mixed while the queue is full, so the voices do not move on either.
    if (frames <= 0) return;
    mixer_->Mix(mono_.data(), static_cast<int>(frames));
    for (long i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            interleaved_[static_cast<std::size_t>(i * channels_ + c)] =
                mono_[static_cast<std::size_t>(i)];
        }
    }
    if (SDL_QueueAudio(device_, interleaved_.data(),
                       static_cast<std::uint32_t>(frames) * frameBytes) != 0) {
        Debug::LogWarning(
            fmt::format("audio: queueing failed ({}); the game goes on silently", SDL_GetError()));
        SDL_CloseAudioDevice(device_);
        // Zero marks the device as gone: IsAvailable turns false, later calls of Advance return at
        // once, and the destructor does not close it a second time.
        device_ = 0;
    }
}

}  // namespace engine::frontend

#endif  // BILLFOLD_WINDOW
