#pragma once
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

// One entry of the game's cue table: which sound a cue plays and how.
struct AudioCue {
    std::string name;
    std::string sound;          // a SoundBank name
    float volume = 1.0f;        // 0..1
    float volumeJitter = 0.0f;  // each play is up to this fraction quieter
    float pitchJitter = 0.0f;   // each play's pitch lies within +-this many semitones
    // Plays closer together than this (unscaled seconds) are dropped: a cue
    // fired fifty times a second becomes a texture, not a buzz.
    float minInterval = 0.0f;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
};

}  // namespace engine
