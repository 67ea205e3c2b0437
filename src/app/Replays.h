#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "replay/Player.h"
#include "replay/Recorder.h"
#include "replay/Recording.h"
#include "replay/Sandbox.h"

namespace engine {
class Engine;
class InputSource;
}  // namespace engine

// --record in every mode: made with the engine configured, before BootGame.
// Null without --record.
std::unique_ptr<replay::Recorder> StartRecording(const AppOptions& options, std::uint32_t seed,
                                                 engine::InputSource& source);
// With the game where it stopped: writes the file. False (said on stderr) when it cannot.
bool FinishRecording(const AppOptions& options, replay::Recorder* recorder);

// --replay: the recording and the options that boot the game from it (its
// seed, ads outcome, and prefs and remote values copied into a sandbox).
struct ReplayBoot {
    replay::Recording recording;
    replay::Sandbox sandbox;
    AppOptions options;
};
// Reads --replay's file; on refusal prints one line and returns the exit code (2).
std::optional<int> PrepareReplay(const AppOptions& options, ReplayBoot& boot);
// The recording holds presses on the window's ad overlay.
bool HasCaptures(const replay::Recording& recording);
// After ConfigureEngine: the asset set must be the recorded one. Exit code 2 when not.
std::optional<int> CheckReplayAssets(const ReplayBoot& boot);
// At the end of the replay: 0 when it ended where the recording did, 3 (with
// the first differing value on stderr) when not.
int ReplayVerdict(const ReplayBoot& boot, const replay::Player& player);
