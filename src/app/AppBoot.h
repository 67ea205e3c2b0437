#pragma once
#include "app/AppOptions.h"

namespace engine {
class Engine;
}

// Points a fresh engine at the game's folders and stores as the command line
// chose: the asset root, the preference file, the data folder. Returns false
// (after printing why) when start-up must stop, e.g. on invalid assets.
bool ConfigureEngine(engine::Engine& engine, const AppOptions& options);

// Fills the build list of the configured engine and asks for "Boot": the
// game starts at the end of the next frame.
void BootGame(engine::Engine& engine);

// `--validate-assets`: checks every asset under the root; 0 when all are
// valid, 2 (bad input files) when any is not.
int ValidateAssetsCommand(const AppOptions& options);
