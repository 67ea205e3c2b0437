/*
 * Replays recorded audio events into a sample buffer and writes samples out as a WAV file.
 * OfflineRender alternates between mixing up to an event's sample and applying that event to the
 * mixer, so a change takes effect from that sample on. WriteWav builds the whole file in memory,
 * then writes it in one go.
 */
#include "platform/audio/OfflineRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/audio/SoundBank.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

std::vector<float> OfflineRender(const std::vector<AudioRecorder::Event>& events, SoundBank& sounds,
                                 double seconds, int sampleRate) {
    const auto total =
        static_cast<std::size_t>(std::max(0.0, std::floor(seconds * sampleRate + 0.5)));
    std::vector<float> out(total, 0.0f);
    VoiceMixer mixer(sampleRate);
    std::size_t at = 0;
    // Mixes from `at` up to `end`, cut to the buffer's length. `at` never moves back, so an event
    // timed before the previous one is applied at the current position.
    auto renderTo = [&](std::size_t end) {
        end = std::min(end, total);
        if (end > at) mixer.Mix(out.data() + at, static_cast<int>(end - at));
        at = std::max(at, end);
    };
    using Kind = AudioRecorder::Kind;
    for (const AudioRecorder::Event& e : events) {
        renderTo(static_cast<std::size_t>(std::max(0.0, std::floor(e.time * sampleRate))));
        switch (e.kind) {
            case Kind::Start: {
                // A start whose sound index the bank does not hold is skipped; the rest of the run
                // still plays.
                if (e.sound < 0 || e.sound >= sounds.size()) break;
                VoiceStart start;
                start.voice = e.voice;
                start.sound = e.sound;
                start.clip = &sounds.Rendered(e.sound);
                start.gain = e.gain;
                start.pitch = e.pitch;
                start.loop = e.loop;
                start.bus = e.bus;
                mixer.Start(start);
                break;
            }
            case Kind::Stop:
                mixer.Stop(e.voice);
                break;
            case Kind::Gain:
                mixer.SetGain(e.voice, e.gain);
                break;
            case Kind::Pause:
                mixer.SetPaused(e.voice, e.paused);
                break;
            case Kind::Bus:
                mixer.SetBus(e.bus, e.gain, e.paused);
                break;
            case Kind::Master:
                mixer.SetMaster(e.gain);
                break;
        }
    }
    // The stretch after the last event still has to be mixed.
    renderTo(total);
    return out;
}

namespace {

// WAV numbers are little-endian: 0x1234 is stored as 34 12, whatever the host's byte order.
void Put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v & 0xffff));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, int sampleRate, const std::vector<float>& samples,
              std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes: 100 samples make 200 data bytes
    // and a size of 236.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 maps -1..1 to -32767..32767, which fits 16 bits.
        Put16(bytes,
              static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is buffered, so a late write failure shows in the check below.
    file.close();
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

}  // namespace engine
