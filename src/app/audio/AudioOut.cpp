/*
 * Captures a run's audio events and turns them into samples only at the end, so nothing is
 * rendered while the game runs. The object must exist before the first sound, and Write needs the
 * same engine to be current still, because it takes the sound data from that engine's audio
 * system.
 */
#include "app/audio/AudioOut.h"

#include <iostream>

#include <fmt/format.h>

#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OfflineRender.h"

AudioOut::AudioOut(std::string file)
    : file_(std::move(file)), recorder_(std::make_shared<engine::AudioRecorder>()) {
    // The recorder is shared with the audio system; the reference kept here lets Write read its
    // events.
    engine::AudioSystem::Current().UseBackend(recorder_);
}

bool AudioOut::Write(double seconds) {
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    const std::vector<float> samples =
        engine::OfflineRender(recorder_->events(), audio.sounds(), seconds, kSampleRate);
    std::string error;
    if (!engine::WriteWav(file_, kSampleRate, samples, error)) {
        std::cerr << "billfold: cannot write \"" << file_ << "\": " << error << "\n";
        return false;
    }
    std::cerr << fmt::format("billfold: wrote {} ({:.2f} s of sound, {} cues)\n", file_, seconds,
                             recorder_->Starts().size());
    return true;
}
