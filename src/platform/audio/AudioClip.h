#pragma once
#include <string>
#include <vector>

namespace engine {

// Mono samples in -1..1 at their own rate; voices resample them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    float seconds = 0.0f;  // known before the samples are made
    std::vector<float> samples;
};

}  // namespace engine
