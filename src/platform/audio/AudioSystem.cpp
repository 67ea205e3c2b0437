/*
 * Turns cue names into backend voices. AddCue resolves a cue's sound in the bank and files the cue
 * by hash; PlayCue and StartSource look it up, work out gain and pitch, and both end in Start,
 * which hands out the voice number. The switches for sound, forced mute and focus live here; each
 * goes to the backend when it changes, and all go again when a backend is installed. A sound must
 * be in the bank before its cue is added.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_shared<SilentAudio>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    return Engine::Current().System<AudioSystem>();
}

double AudioSystem::Now() {
    return Time::unscaledTimeAsDouble();
}

AudioSystem::Entry* AudioSystem::Find(std::uint32_t hash) {
    // cues_ is sorted by hash, so this lands on the first entry not below it, which may be a
    // larger hash or the end.
    auto it = std::lower_bound(cues_.begin(), cues_.end(), hash,
                               [](const Entry& e, std::uint32_t h) { return e.hash < h; });
    return it != cues_.end() && it->hash == hash ? &*it : nullptr;
}

const AudioSystem::Entry* AudioSystem::Find(std::uint32_t hash) const {
    return const_cast<AudioSystem*>(this)->Find(hash);
}

void AudioSystem::AddCue(AudioCue cue) {
    const int sound = sounds_.Find(cue.sound);
    if (sound < 0) {
        Debug::LogError(
            fmt::format("audio: cue \"{}\" names no sound \"{}\"", cue.name, cue.sound));
        return;
    }
    const std::uint32_t hash = AudioCueId::Hash(cue.name);
    if (Entry* existing = Find(hash)) {
        // Only cue and sound change, so the entry's lastPlay survives and the minimum interval
        // still counts from the last play.
        existing->cue = std::move(cue);
        existing->sound = sound;
        return;
    }
    Entry entry;
    entry.hash = hash;
    entry.cue = std::move(cue);
    entry.sound = sound;
    auto at = std::lower_bound(cues_.begin(), cues_.end(), hash,
                               [](const Entry& e, std::uint32_t h) { return e.hash < h; });
    cues_.insert(at, std::move(entry));
}

const AudioCue* AudioSystem::FindCue(AudioCueId id) const {
    const Entry* e = Find(id.hash);
    return e != nullptr ? &e->cue : nullptr;
}

const AudioCue* AudioSystem::FindCue(std::string_view name) const {
    const Entry* e = Find(AudioCueId::Hash(name));
    return e != nullptr ? &e->cue : nullptr;
}

std::vector<const AudioCue*> AudioSystem::Cues() const {
    std::vector<const AudioCue*> out;
    for (const Entry& e : cues_) out.push_back(&e.cue);
    return out;
}

void AudioSystem::UseBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<SilentAudio>();
    // A sound card gets every sound made now, at start-up, not at its first play mid-game.
    if (backend_->NeedsSamples()) {
        for (int i = 0; i < sounds_.size(); ++i) sounds_.Rendered(i);
    }
    // The new backend has not seen earlier switch changes, so it is given the master and bus state
    // at once.
    PushState();
}

void AudioSystem::PushState() {
    const double now = Now();
    backend_->SetMaster(active_ && !forcedMute_ ? 1.0f : 0.0f, now);
    backend_->SetBus(AudioBus::Effects, 1.0f, false, now);
    backend_->SetBus(AudioBus::Music, 1.0f, !focused_, now);
}

float AudioSystem::NextUnit() {
    // xorshift32: the game's generator stays untouched by how much sound plays.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result can reach 0 but never 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

VoiceId AudioSystem::Start(Entry& entry, float gain, float pitch, bool loop) {
    VoiceStart start;
    start.voice = nextVoice_++;
    // 0 means no voice, so the counter skips it when it wraps.
    if (nextVoice_ == 0) nextVoice_ = 1;
    start.cue = entry.cue.name;
    start.sound = entry.sound;
    start.clip =
        backend_->NeedsSamples() ? &sounds_.Rendered(entry.sound) : &sounds_.Clip(entry.sound);
    start.gain = gain;
    start.pitch = pitch;
    start.loop = loop;
    start.bus = entry.cue.bus;
    start.time = Now();
    backend_->Start(start);
    return start.voice;
}

VoiceId AudioSystem::PlayCue(AudioCueId id, float volumeScale) {
    // A muted call ends before lastPlay and the random state are touched.
    if (!audible()) return 0;
    Entry* entry = Find(id.hash);
    if (entry == nullptr) {
        // Only a game that has a cue table can miss a cue in it.
        if (!cues_.empty() && std::find(warned_.begin(), warned_.end(), id.hash) == warned_.end()) {
            warned_.push_back(id.hash);
            Debug::LogWarning(fmt::format("audio: no cue \"{}\"", id.name));
        }
        return 0;
    }
    const double now = Now();
    // lastPlay starts at -1e9, so a first play passes. With minInterval 0.1, a play 0.04 s after
    // the last is dropped and lastPlay stays, so a rapid stream is thinned rather than silenced.
    if (entry->cue.minInterval > 0.0f && now - entry->lastPlay < entry->cue.minInterval) return 0;
    entry->lastPlay = now;
    const AudioCue& cue = entry->cue;
    // Volume 0.8 at scale 0.5 gives 0.4; a jitter of 0.25 with a draw of 0.5 takes off an eighth,
    // leaving 0.35.
    const float gain =
        std::clamp(cue.volume * volumeScale, 0.0f, 1.0f) * (1.0f - cue.volumeJitter * NextUnit());
    // The draw is spread over -1..1: jitter 2 with a draw of 0.75 gives +1 semitone, a pitch of
    // about 1.059.
    const float semitones = cue.pitchJitter * (2.0f * NextUnit() - 1.0f);
    const float pitch = std::exp2(semitones / 12.0f);
    return Start(*entry, gain, pitch, cue.loop);
}

AudioSystem::SourceVoice AudioSystem::StartSource(std::string_view cue, float volume, float pitch,
                                                  bool loop) {
    SourceVoice out;
    // Without an available backend the voice stays 0, yet the caller still learns the clip's
    // length.
    if (!backend_->IsAvailable()) {
        if (const Entry* e = Find(AudioCueId::Hash(cue)))
            out.seconds = sounds_.Clip(e->sound).seconds;
        return out;
    }
    Entry* entry = Find(AudioCueId::Hash(cue));
    if (entry == nullptr) {
        if (!cues_.empty()) Debug::LogWarning(fmt::format("audio: no cue \"{}\"", cue));
        return out;
    }
    out.baseGain = entry->cue.volume;
    out.seconds = sounds_.Clip(entry->sound).seconds;
    // The volume is clamped before baseGain multiplies it; the floor on pitch keeps the rate above
    // zero.
    out.voice = Start(*entry, std::clamp(volume, 0.0f, 1.0f) * out.baseGain, std::max(0.01f, pitch),
                      loop || entry->cue.loop);
    return out;
}

void AudioSystem::StopVoice(VoiceId voice) {
    if (voice != 0) backend_->Stop(voice, Now());
}

void AudioSystem::SetVoiceGain(VoiceId voice, float gain) {
    if (voice != 0) backend_->SetGain(voice, std::clamp(gain, 0.0f, 1.0f), Now());
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
    if (voice != 0) backend_->SetPaused(voice, paused, Now());
}

float AudioSystem::CueSeconds(std::string_view cue) const {
    const Entry* e = Find(AudioCueId::Hash(cue));
    return e != nullptr ? sounds_.Clip(e->sound).seconds : 0.0f;
}

void AudioSystem::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    backend_->SetMaster(active_ && !forcedMute_ ? 1.0f : 0.0f, Now());
}

void AudioSystem::SetForcedMute(bool mute) {
    if (mute == forcedMute_) return;
    forcedMute_ = mute;
    // Both switches feed one master gain, so lifting the mute stays silent while active_ is false.
    backend_->SetMaster(active_ && !forcedMute_ ? 1.0f : 0.0f, Now());
}

void AudioSystem::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    backend_->SetBus(AudioBus::Music, 1.0f, !focused_, Now());
}

void AudioSystem::EndOfFrame() {
    backend_->Advance(Now());
}

}  // namespace engine
