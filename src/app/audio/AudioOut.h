#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioRecorder;
}

// `--audio-out FILE`: the run's sound goes to a recorder from the start, and
// at the end it is rendered offline to FILE as a 16-bit mono WAV as long as
// the run's simulated time.
class AudioOut {
public:
    static constexpr int kSampleRate = 44100;

    // Installs the recorder on the current engine.
    explicit AudioOut(std::string file);
    // Renders `seconds` of audio time; false (after printing why) when the file cannot be written.
    bool Write(double seconds);

private:
    std::string file_;
    std::shared_ptr<engine::AudioRecorder> recorder_;
};
