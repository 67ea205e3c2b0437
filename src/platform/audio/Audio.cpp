/*
 * Forwards each static call to the current engine's AudioSystem.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSystem.h"

namespace engine {

void Audio::PlayCue(AudioCueId cue, float volumeScale) {
    AudioSystem::Current().PlayCue(cue, volumeScale);
}

void Audio::SetAudioActive(bool active) {
    AudioSystem::Current().SetActive(active);
}

// Reports the switch alone: a forced mute leaves it true.
bool Audio::AudioActive() {
    return AudioSystem::Current().active();
}

}  // namespace engine
