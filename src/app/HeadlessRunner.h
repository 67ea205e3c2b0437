#pragma once
#include "app/AppOptions.h"

// Runs the game without a window on the virtual clock (60 Hz) for the given
// number of frames, or until the game asks to quit. Returns the exit code.
int RunHeadless(const AppOptions& options);
