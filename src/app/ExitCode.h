#pragma once

// The executable's exit codes, the same in every mode; --help and the README
// list them.
enum ExitCode : int {
    kExitDone = 0,
    kExitRunFailed = 1,  // the run itself failed: no window, a file not written, an autoplay level not ended in time
    kExitBadInput = 2,   // bad arguments, or input files the run cannot start from (invalid assets, a refused replay)
    kExitReplayDiffers = 3,  // a replay ended elsewhere than its recording
};

// The table as --help prints it.
inline constexpr const char* kExitCodeHelp =
    "Exit codes: 0 done, 1 a run failed (no window, an output file not written, an autoplay level not ended in time), "
    "2 bad arguments or bad input files (invalid assets, an unknown shot, a replay of another version or asset set), "
    "3 a replay did not end as recorded (level, wallet or prefs differ).";
