/*
 * Mixes voices by adding each one into the output block, scaled by its own gain, its bus gain and
 * the master gain, then passing the sum through Limit. Start fills a slot, while the other setters
 * only record targets or flags; Mix moves the audible gains towards them, so a change is heard
 * from the next Mix call. A voice id of 0 marks a free slot, and Mix itself frees voices that have
 * ended or faded out.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kRampBlock = 256;          // bus and master gains ramp once per block
constexpr float kGlideSeconds = 0.003f;  // time constant of a voice's gain glide
constexpr float kSilent = 1e-4f;

}  // namespace

// glide_ is the share of the remaining gap closed per sample: at 48000 Hz it is 1 - exp(-1/144),
// about 0.0069.
VoiceMixer::VoiceMixer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      glide_(1.0f -
             std::exp(-1.0f / (kGlideSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

// The curve has slope 1 at the knee, so it joins the linear part without a corner, and it flattens
// towards 0.8 + 0.19 = 0.99. An input of 1.0 gives about 0.949.
float VoiceMixer::Limit(float x) {
    constexpr float knee = 0.8f;
    constexpr float room = 0.19f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float y = knee + room * std::tanh((a - knee) / room);
    return x < 0.0f ? -y : y;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    // Free slots carry id 0, so without this check a lookup of 0 would return one of them.
    if (voice == 0) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

// A free slot is taken first; otherwise the lowest order, meaning the earliest start, loses its
// place. The slot comes back with its old contents, which Start must reset.
VoiceMixer::Voice& VoiceMixer::Slot() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (v.id == 0) return v;
        if (v.bus == AudioBus::Music) continue;
        if (oldest == nullptr || v.order < oldest->order) oldest = &v;
    }
    if (oldest == nullptr)
        oldest = &voices_[0];  // every slot music: cannot happen with two buses in use
    ++stolen_;
    return *oldest;
}

void VoiceMixer::Start(const VoiceStart& start) {
    if (start.clip == nullptr || start.clip->samples.empty() || start.voice == 0) return;
    Voice& v = Slot();
    v = Voice{};
    v.id = start.voice;
    v.clip = start.clip;
    // Clip samples advanced per output sample: a 44100 Hz clip at pitch 1 in a 48000 Hz mix steps
    // 0.91875. The 0.01 floor keeps the position moving forward.
    v.step =
        static_cast<double>(std::max(0.01f, start.pitch)) * start.clip->sampleRate / sampleRate_;
    // Starts at full gain: the attack belongs to the sound, not the mixer.
    v.gain = v.target = std::max(0.0f, start.gain);
    v.loop = start.loop;
    v.bus = start.bus;
    v.order = nextOrder_++;
}

void VoiceMixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->target = 0.0f;
        v->stopping = true;
    }
}

void VoiceMixer::SetGain(VoiceId voice, float gain) {
    // A stopping voice ignores new gains, so a late call cannot raise it again before it is freed.
    if (Voice* v = Find(voice); v != nullptr && !v->stopping) v->target = std::max(0.0f, gain);
}

void VoiceMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void VoiceMixer::SetBus(AudioBus bus, float gain, bool paused) {
    Bus& b = buses_[static_cast<std::size_t>(bus)];
    b.gain = std::max(0.0f, gain);
    b.paused = paused;
}

void VoiceMixer::SetMaster(float gain) {
    master_ = std::max(0.0f, gain);
}

int VoiceMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void VoiceMixer::Mix(float* out, int frames) {
    for (int done = 0; done < frames;) {
        const int n = std::min(kRampBlock, frames - done);
        float* block = out + done;
        std::fill(block, block + n, 0.0f);
        // Start and end gains are captured before the voices are mixed, so all voices in the block
        // share the same ramps.
        const float masterFrom = masterCurrent_;
        const float masterTo = master_;
        std::array<float, kAudioBusCount> from{}, to{};
        for (int b = 0; b < kAudioBusCount; ++b) {
            Bus& bus = buses_[static_cast<std::size_t>(b)];
            from[static_cast<std::size_t>(b)] = bus.current;
            // Pausing a bus ramps it to zero over one block; from the next block on, its voices
            // are skipped and keep their positions.
            to[static_cast<std::size_t>(b)] = bus.paused ? 0.0f : bus.gain;
            bus.current = to[static_cast<std::size_t>(b)];
        }
        masterCurrent_ = masterTo;
        const float inv = 1.0f / static_cast<float>(n);

        for (Voice& v : voices_) {
            if (v.id == 0 || v.paused) continue;
            const auto b = static_cast<std::size_t>(v.bus);
            // A paused bus holds its voices where they are once it has gone quiet.
            if (buses_[b].paused && from[b] <= kSilent) continue;
            const std::vector<float>& s = v.clip->samples;
            const double length = static_cast<double>(s.size());
            for (int i = 0; i < n; ++i) {
                // Checked before reading, so the index below stays inside the clip.
                if (v.position >= length) {
                    if (!v.loop) {
                        v.id = 0;
                        break;
                    }
                    // Keeping the remainder preserves the loop's timing: position 100.5 in a clip
                    // of 100 samples resumes at 0.5, not 0.
                    v.position = std::fmod(v.position, length);
                }
                const auto k = static_cast<std::size_t>(v.position);
                const float frac = static_cast<float>(v.position - static_cast<double>(k));
                // The last sample blends into the first when looping; otherwise it blends with
                // itself, which avoids reading past the end.
                const std::size_t next = k + 1 < s.size() ? k + 1 : (v.loop ? 0 : k);
                const float sample = s[k] + (s[next] - s[k]) * frac;
                const float t = static_cast<float>(i) * inv;
                const float busGain = from[b] + (to[b] - from[b]) * t;
                const float masterGain = masterFrom + (masterTo - masterFrom) * t;
                v.gain += (v.target - v.gain) * glide_;
                block[i] += sample * v.gain * busGain * masterGain;
                v.position += v.step;
            }
            // From gain 1, the glide needs about 9.2 time constants, roughly 28 ms, to fall to
            // kSilent.
            if (v.stopping && v.gain <= kSilent) v.id = 0;
        }
        for (int i = 0; i < n; ++i) block[i] = Limit(block[i]);
        done += n;
    }
}

}  // namespace engine
