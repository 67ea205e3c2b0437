#pragma once

class SoundManager;
class MusicDucker;
namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace content::audio {

// The music: a looping source on the "music" cue that survives scene loads,
// faded in on its first frame and ducked under full-screen ads.
MusicDucker* BuildMusic();

// The sound switch on the start screen's canvas `parent`: a toggle button
// in the top-right corner just under the vibration switch, its "off" mark over it.
SoundManager* BuildSoundToggle(engine::Transform& parent);

// The start-up objects of sound: the music and the listener for the run's
// announced moments, both surviving scene loads. Boot makes them.
void BuildGameSounds();

}  // namespace content::audio
