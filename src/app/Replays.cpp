/*
 * Ties recordings to the command line, at both ends of a session. For recording, the starting
 * conditions are captured first and the file is written once the game has stopped. For a replay,
 * PrepareReplay turns the file into boot options, CheckReplayAssets compares the asset version
 * once the engine is configured, and ReplayVerdict compares the end state. Problems are printed on
 * stderr, and the callers get an exit code or false to pass on.
 */
#include "app/Replays.h"

#include <iostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ExitCode.h"
#include "platform/core/Debug.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFile.h"
#include "replay/AssetVersion.h"
#include "replay/Outcome.h"

std::unique_ptr<replay::Recorder> StartRecording(const AppOptions& options, std::uint32_t seed,
                                                 engine::InputSource& source) {
    if (!options.recordFile) return nullptr;
    replay::Recording start;
    start.seed = seed;
    start.assetVersion = replay::AssetVersion(engine::AssetDatabase::Current().root());
    start.adsOutcome = options.adsOutcome.value_or("");
    // 0 stands for no chosen start level; outside autoplay the option is ignored and 0 is stored.
    start.startLevel = options.autoplay ? options.startLevel.value_or(0) : 0;
    // The values the game reads at the start; a file that is not an object gives none, as it does in the game.
    nlohmann::json values;
    // Receives the read error and is then dropped: an unreadable file leaves the remote values
    // unset and recording goes on.
    std::string unread;
    if (options.remoteConfigFile && engine::ReadJsonFile(*options.remoteConfigFile, values, unread) &&
        values.is_object()) {
        start.remoteValues = std::move(values);
    }
    return std::make_unique<replay::Recorder>(source, std::move(start));
}

bool FinishRecording(const AppOptions& options, replay::Recorder* recorder) {
    // No recorder means --record was not given, which counts as success. Past this point
    // `recordFile` is dereferenced unchecked, so the recorder must come from StartRecording with
    // the same options.
    if (recorder == nullptr) return true;
    const replay::Recording& recording = recorder->Finish();
    std::string error;
    if (!replay::WriteFile(*options.recordFile, recording, error)) {
        std::cerr << "billfold: --record: " << error << "\n";
        return false;
    }
    engine::Debug::Log(fmt::format("replay: {} frames ({} with input) recorded to {}", recording.frameCount,
                                   recording.frames.size(), *options.recordFile));
    return true;
}

std::optional<int> PrepareReplay(const AppOptions& options, ReplayBoot& boot) {
    std::string error;
    // The sandbox is created only after the file has been read, because it is built from the
    // recording. Both steps report through the same error string.
    if (!replay::ReadFile(*options.replayFile, boot.recording, error) || !boot.sandbox.Create(boot.recording, error)) {
        std::cerr << "billfold: --replay: " << error << "\n";
        return kExitBadInput;
    }
    const replay::Recording& recording = boot.recording;
    // Starts from the command line and then replaces what the recording settles. A data folder
    // given by the user is the exception and stays in force.
    boot.options = options;
    boot.options.seed = recording.seed;
    boot.options.prefsFile = boot.sandbox.prefsFile().string();
    if (!options.dataDir) boot.options.dataDir = boot.sandbox.dataDir().string();
    // Cleared first, so that a file named on the command line cannot slip into a recording that
    // has no remote values. The ads outcome below is treated the same way.
    boot.options.remoteConfigFile.reset();
    if (const auto& remote = boot.sandbox.remoteConfigFile()) boot.options.remoteConfigFile = remote->string();
    boot.options.adsOutcome.reset();
    if (!recording.adsOutcome.empty()) boot.options.adsOutcome = recording.adsOutcome;
    return std::nullopt;
}

bool HasCaptures(const replay::Recording& recording) {
    for (const replay::FrameRecord& frame : recording.frames) {
        if (!frame.captures.empty()) return true;
    }
    return false;
}

std::optional<int> CheckReplayAssets(const ReplayBoot& boot) {
    const auto& root = engine::AssetDatabase::Current().root();
    const std::uint64_t version = replay::AssetVersion(root);
    // Any difference in this one 64-bit value refuses the replay; the message shows both as 16 hex
    // digits.
    if (version == boot.recording.assetVersion) return std::nullopt;
    std::cerr << fmt::format(
        "billfold: --replay: the assets under {} are not the ones \"{}\" was recorded with (asset version {:016x}, "
        "recorded {:016x})\n",
        root.string(), *boot.options.replayFile, version, boot.recording.assetVersion);
    return kExitBadInput;
}

int ReplayVerdict(const ReplayBoot& boot, const replay::Player& player) {
    const replay::Recording& recording = boot.recording;
    std::string difference = replay::FirstDifference(replay::CurrentOutcome(), recording.end);
    // Equal end values are not enough. If the game quits after 850 of 900 recorded frames with the
    // same outcome, the replay still counts as different.
    if (difference.empty() && !player.done()) {
        difference = fmt::format("frames {}, recorded {} (the game quit)", player.played(), recording.frameCount);
    }
    if (!difference.empty()) {
        std::cerr << "billfold: replay differs: " << difference << "\n";
        return kExitReplayDiffers;
    }
    std::cerr << fmt::format("replay: {} frames replayed: level {}, wallet {}, as recorded\n", player.played(),
                             recording.end.level, recording.end.wallet);
    return kExitDone;
}
