#pragma once

// Makes the minigame's asset and component classes known to the asset loader
// and to prefab overrides ("MinigameSettings", "MinigameGenerator", ...). Idempotent.
void RegisterMinigameTypes();
