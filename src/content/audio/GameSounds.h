#pragma once

namespace content::audio {

// Fills the current engine's sound bank with the game's sounds (made on
// first need) and its cue table with what each moment plays. Once per engine.
void RegisterGameAudio();

}  // namespace content::audio
