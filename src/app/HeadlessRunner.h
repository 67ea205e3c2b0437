#pragma once
#include <functional>
#include <vector>

#include "app/AppOptions.h"
#include "replay/Recording.h"

// Boots the game ("Boot", then "Main") without a window on the virtual clock (60 Hz) for the given
// number of frames, or until the game asks to quit; with --stats it prints the
// work time of the simulated frames at the end. Returns the exit code.
int RunHeadless(const AppOptions& options);

// `--autoplay`: boots the game headless with the bot at the virtual input,
// as fast as the machine allows, until `levels` levels are completed; writes
// the run report (--report) and a progress line per level on stderr. 0 when
// the levels were completed, 1 when a level did not end within
// --max-sim-seconds (or the report could not be written), 2 on bad input files.
int RunAutoplay(const AppOptions& options);

// `--replay FILE --headless`: boots the game on the recording's seed, prefs,
// remote values, ads and clock, plays its input frame for frame on the
// virtual clock and compares where it ends: 0 as recorded, 3 when a value
// differs, 2 for a file it refuses (another version, cut or damaged, another
// asset set). `captures` takes a window recording's presses on the ad
// overlay; without one such a recording is refused.
using CaptureHandler = std::function<void(const std::vector<replay::CaptureEvent>&)>;
int RunReplay(const AppOptions& options, const CaptureHandler& captures);
