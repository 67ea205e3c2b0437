#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioRecorder.h"

namespace engine {

class SoundBank;

// Plays a recorded run back through the mixer a sound card would hear:
// `seconds` of mono samples from audio time 0, each request applied at the
// sample its time falls on.
std::vector<float> OfflineRender(const std::vector<AudioRecorder::Event>& events, SoundBank& sounds,
                                 double seconds, int sampleRate = 44100);

// 16-bit mono PCM. False with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, int sampleRate, const std::vector<float>& samples,
              std::string& error);

}  // namespace engine
