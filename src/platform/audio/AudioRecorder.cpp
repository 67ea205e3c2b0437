/*
 * Turns each backend request into one event appended to a single list, so list order is call order
 * across voices, buses and the master. Fields a request does not set keep the Event defaults. The
 * queries look at Start events alone and leave the list as it is.
 */
#include "platform/audio/AudioRecorder.h"

#include <algorithm>

namespace engine {

void AudioRecorder::Start(const VoiceStart& start) {
    Event e;
    e.kind = Kind::Start;
    e.time = start.time;
    e.voice = start.voice;
    // VoiceStart only views the name, so the event takes its own copy, which stays valid after the
    // call.
    e.cue = std::string(start.cue);
    e.sound = start.sound;
    e.gain = start.gain;
    e.pitch = start.pitch;
    e.loop = start.loop;
    e.bus = start.bus;
    events_.push_back(std::move(e));
}

void AudioRecorder::Stop(VoiceId voice, double time) {
    Event e;
    e.kind = Kind::Stop;
    e.time = time;
    e.voice = voice;
    events_.push_back(std::move(e));
}

void AudioRecorder::SetGain(VoiceId voice, float gain, double time) {
    Event e;
    e.kind = Kind::Gain;
    e.time = time;
    e.voice = voice;
    e.gain = gain;
    events_.push_back(std::move(e));
}

void AudioRecorder::SetPaused(VoiceId voice, bool paused, double time) {
    Event e;
    e.kind = Kind::Pause;
    e.time = time;
    e.voice = voice;
    e.paused = paused;
    events_.push_back(std::move(e));
}

void AudioRecorder::SetBus(AudioBus bus, float gain, bool paused, double time) {
    Event e;
    e.kind = Kind::Bus;
    e.time = time;
    e.bus = bus;
    e.gain = gain;
    e.paused = paused;
    events_.push_back(std::move(e));
}

void AudioRecorder::SetMaster(float gain, double time) {
    Event e;
    e.kind = Kind::Master;
    e.time = time;
    e.gain = gain;
    events_.push_back(std::move(e));
}

std::vector<AudioRecorder::Event> AudioRecorder::Starts(std::string_view cue) const {
    std::vector<Event> out;
    for (const Event& e : events_) {
        if (e.kind == Kind::Start && (cue.empty() || e.cue == cue)) out.push_back(e);
    }
    return out;
}

// Unlike in Starts, an empty cue is no wildcard here: it matches only starts whose name is empty.
int AudioRecorder::Count(std::string_view cue) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.kind == Kind::Start && e.cue == cue;
    }));
}

}  // namespace engine
