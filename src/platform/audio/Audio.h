#pragma once
#include "platform/audio/AudioCueId.h"

namespace engine {

// The game's sound, as the game calls it: play a cue, switch sound on or off.
// Main thread.
class Audio {
public:
    static void PlayCue(AudioCueId cue, float volumeScale = 1.0f);
    static void SetAudioActive(bool active);
    static bool AudioActive();
};

}  // namespace engine
