#pragma once
#include "app/AppOptions.h"

// Boots the game ("Boot", then "Main") without a window on the virtual clock (60 Hz) for the given
// number of frames, or until the game asks to quit; with --stats it prints the
// work time of the simulated frames at the end. Returns the exit code.
int RunHeadless(const AppOptions& options);
