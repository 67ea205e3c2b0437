// The executable's --record and --replay: a session kept in a file plays
// back to the same end, and a file it cannot trust is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "replay/Recording.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::Billfold;
using apptest::ProcessResult;
using apptest::Quoted;

std::string Q(const fs::path& path) { return Quoted(path.string()); }

// No --prefs is given because --replay excludes it. Only stderr is returned, which is where the
// results and refusals checked below are printed.
ProcessResult Replay(const fs::path& file, const std::string& assets = BILLFOLD_SOURCE_DIR "/assets") {
    return apptest::ShellErrors(Billfold("--replay " + Q(file) + " --headless", assets));
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failed read the caller
// still receives whatever the recording holds and has to check it.
replay::Recording Read(const fs::path& file) {
    replay::Recording recording;
    std::string error;
    EXPECT_TRUE(replay::ReadFile(file.string(), recording, error)) << error;
    return recording;
}

// A failed ASSERT leaves only this helper; the calling test goes on.
void Write(const fs::path& file, const replay::Recording& recording) {
    std::string error;
    ASSERT_TRUE(replay::WriteFile(file.string(), recording, error)) << error;
}

// A short plain headless session: enough for the checks that refuse a file before it plays.
fs::path RecordIdle(const testing_support::TempDir& dir) {
    // The file name is fixed, so a second call with the same folder writes to the same path. The
    // path is returned even when the run failed, with the failure already noted.
    const fs::path file = dir / "idle.bin";
    const ProcessResult run = apptest::ShellErrors(Billfold("--headless --frames 30 --prefs " + Q(dir / "prefs.json") +
                                                            " --data-dir " + Q(dir.path()) + " --record " + Q(file)));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return file;
}

// The bot's first tap after its first held swipe: the level end's claim.
replay::FrameRecord* FirstTapAfterAHold(replay::Recording& recording) {
    using TouchType = engine::InputFrame::TouchEvent::Type;
    // True when the frame holds at least one touch event of the given type.
    const auto has = [](const replay::FrameRecord& f, TouchType type) {
        return std::any_of(f.input.touches.begin(), f.input.touches.end(), [type](const auto& e) { return e.type == type; });
    };
    // A tap is a press and release within one frame; a hold starts with a frame that has a press
    // but no release. With frames press, release, press and release, the first sets `held`, the
    // second changes nothing and the third is returned. Taps before the first hold are passed
    // over.
    bool held = false;
    for (replay::FrameRecord& f : recording.frames) {
        const bool down = has(f, TouchType::Down), up = has(f, TouchType::Up);
        // Points into `recording.frames`, so adding or removing frames can leave the pointer
        // invalid.
        if (down && up && held) return &f;
        held = held || (down && !up);
    }
    return nullptr;
}

// Three autoplay levels are recorded once (about half a minute under the
// sanitizers); the replay of the file as written and of a copy with one
// input frame changed share it.
TEST(Replay, ThreeAutoplayLevelsReplayToTheSameEndAndOneChangedFrameIsNamed) {
    testing_support::TempDir dir;
    const fs::path file = dir / "r.bin";
    const fs::path prefs = dir / "prefs.json";
    const ProcessResult recorded = apptest::ShellErrors(
        Billfold("--headless --autoplay --levels 3 --seed 3 --prefs " + Q(prefs) + " --data-dir " + Q(dir.path()) +
                 " --report " + Q(dir / "report.json") + " --record " + Q(file)));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const nlohmann::json report = nlohmann::json::parse(dir.Read("report.json"));
    const int level = report["final"]["level"], wallet = report["final"]["wallet"];
    // Levels 1 to 3 are played, so the save stands at 4; a different value would mean the session
    // is not the one this test is about.
    ASSERT_EQ(level, 4);
    // The end stored in the recording is compared with the bot's own report, two separate accounts
    // of the same session.
    const replay::Recording recording = Read(file);
    EXPECT_EQ(recording.seed, 3u);
    EXPECT_EQ(recording.end.level, level);
    EXPECT_EQ(recording.end.wallet, wallet);
    EXPECT_TRUE(recording.startPrefs.empty()) << "a fresh save starts empty";
    ASSERT_FALSE(recording.frames.empty());
    EXPECT_LT(recording.frames.size(), static_cast<std::size_t>(recording.frameCount)) << "idle frames are left out";
    // Taken before the first replay, so that the later comparison shows whether replaying touched
    // the file.
    const std::string savedPrefs = dir.Read("prefs.json");

    {
        SCOPED_TRACE("as recorded");
        const ProcessResult replayed = Replay(file);
        // 0 means that the replay reached the recorded end, 3 that it played through but ended
        // differently, and 2 that the file or the options were refused.
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_NE(replayed.output.find(fmt::format("frames replayed: level {}, wallet {}, as recorded", level, wallet)),
                  std::string::npos)
            << replayed.output;
        EXPECT_EQ(dir.Read("prefs.json"), savedPrefs) << "the replay wrote to the player's prefs";
    }
    {
        SCOPED_TRACE("one frame changed");
        // The level end's claim moved to the screen's far corner, where nothing is.
        replay::Recording changed = recording;
        // The pointer leads into the copy, so the edits below leave `recording` as it was read.
        replay::FrameRecord* tap = FirstTapAfterAHold(changed);
        ASSERT_NE(tap, nullptr);
        // The frame can carry the tap both as mouse and as touch events, so both are moved;
        // otherwise the claim could still be pressed through the other.
        for (auto& e : tap->input.mouse) e.position = {1.0f, 1.0f};
        for (auto& e : tap->input.touches) e.position = {1.0f, 1.0f};
        Write(dir / "changed.bin", changed);
        const ProcessResult replayed = Replay(dir / "changed.bin");
        EXPECT_EQ(replayed.exitCode, 3) << replayed.output;
        // Missing the claim may show up in the level, the wallet or the prefs hash, so a
        // difference in any of the three is accepted. The leading group lets the line follow other
        // output.
        static const std::regex line(
            R"((^|\n)billfold: replay differs: (level -?\d+, recorded -?\d+|wallet -?\d+, recorded -?\d+|prefs hash [0-9a-f]{16}, recorded [0-9a-f]{16})\n)");
        EXPECT_TRUE(std::regex_search(replayed.output, line)) << replayed.output;
    }
}

// A window player's press on the ad overlay's "Finish" reaches the ads
// platform in a replay without a window too: a level whose rewarded video
// was skipped by the ads outcome is finished by the press, and the claim
// pays the multiplied reward.
TEST(Replay, APressOnTheAdOverlayIsPlayedWithoutAWindow) {
    testing_support::TempDir dir;
    const fs::path file = dir / "skip.bin";
    const ProcessResult recorded = apptest::ShellErrors(
        Billfold("--headless --autoplay --levels 1 --ads skip --prefs " + Q(dir / "prefs.json") + " --data-dir " +
                 Q(dir.path()) + " --record " + Q(file)));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    replay::Recording pressed = Read(file);
    // Read through a const pointer: this tap only supplies the time at which the video starts.
    const replay::FrameRecord* claim = FirstTapAfterAHold(pressed);
    ASSERT_NE(claim, nullptr);
    // Half a second into the video, on "Finish" of the 1080 x 1920 screen's overlay.
    const int at = claim->frame + 30;
    const engine::Vector2 finish{302.0f, 391.0f};
    // Finds the first recorded frame at or after the press, which is also where the new frames go
    // to keep the list ordered by frame number.
    auto after = std::find_if(pressed.frames.begin(), pressed.frames.end(), [at](const auto& f) { return f.frame >= at; });
    // Both frames must be free. If the press falls on frame 930, the next recorded frame has to be
    // 932 or later.
    ASSERT_TRUE(after == pressed.frames.end() || after->frame > at + 1) << "the bot acts during the video";
    replay::FrameRecord down, up;
    down.frame = at;
    // The press is stored as a capture event, apart from the frame's touch and mouse input.
    down.captures = {{replay::CaptureEvent::Phase::Down, finish}};
    up.frame = at + 1;
    up.captures = {{replay::CaptureEvent::Phase::Up, finish}};
    // Inserting can move the vector's storage and invalidate `claim`, which is why `at` was copied
    // earlier. The release goes in first and the press is then put in front of it, giving the
    // order `at`, `at + 1`.
    after = pressed.frames.insert(after, up);
    pressed.frames.insert(after, down);
    Write(dir / "pressed.bin", pressed);

    const ProcessResult replayed = Replay(dir / "pressed.bin");
    // A difference is the expected result here: the file still stores the end of the session in
    // which the video was skipped.
    EXPECT_EQ(replayed.exitCode, 3) << replayed.output;
    std::smatch wallet;
    ASSERT_TRUE(std::regex_search(replayed.output, wallet, std::regex(R"(replay differs: wallet (\d+), recorded (\d+))")))
        << replayed.output;
    // The first group is the replayed wallet and the second the recorded one. The matches refer to
    // `replayed.output`, which has to stay alive while they are read.
    EXPECT_GT(std::stoi(wallet[1]), std::stoi(wallet[2])) << "the finished video multiplies the claim";
}

TEST(Replay, AFileOfAnotherVersionIsRefused) {
    testing_support::TempDir dir;
    const fs::path file = RecordIdle(dir);
    std::string bytes = dir.Read(file.filename());
    // Guards the write to byte 4 below, which would be out of range in a shorter file.
    ASSERT_GT(bytes.size(), 8u);
    // Bytes 0 to 3 stay as they are, so the file is still recognised as a replay and is refused
    // for its version alone.
    bytes[4] = 2;  // the version after the magic
    dir.Write("v2.bin", bytes);
    const ProcessResult replayed = Replay(dir / "v2.bin");
    EXPECT_EQ(replayed.exitCode, 2) << replayed.output;
    EXPECT_NE(replayed.output.find("is replay format version 2; this billfold reads version 1"), std::string::npos)
        << replayed.output;
}

TEST(Replay, ACutOrDamagedFileIsRefusedInOneLine) {
    testing_support::TempDir dir;
    const std::string bytes = dir.Read(RecordIdle(dir).filename());
    std::string damaged = bytes;
    // Flipping one bit always changes the byte and keeps the length, so the damage cannot be
    // noticed by size.
    damaged[damaged.size() / 2] ^= 0x20;
    // The three cases are a file five bytes short, one of full length with a changed byte, and
    // text that was never a replay; the last gets a message of its own.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"cut.bin", bytes.substr(0, bytes.size() - 5), "is truncated or corrupt"},
        {"damaged.bin", damaged, "is truncated or corrupt"},
        {"text.bin", "{\"not\": \"a replay\"}", "is not a billfold replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(c.name, c.bytes);
        const ProcessResult replayed = Replay(dir / c.name);
        EXPECT_EQ(replayed.exitCode, 2) << replayed.output;
        EXPECT_NE(replayed.output.find(c.says), std::string::npos) << replayed.output;
        // Exactly one newline means one line, so no second message follows the refusal.
        EXPECT_EQ(std::count(replayed.output.begin(), replayed.output.end(), '\n'), 1) << replayed.output;
    }
    // A file that does not exist is refused with the same exit code but a different reason.
    const ProcessResult missing = Replay(dir / "missing.bin");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}

TEST(Replay, AChangedAssetSetIsRefused) {
    testing_support::TempDir dir;
    const fs::path file = RecordIdle(dir);
    const fs::path assets = dir / "assets";
    // The recording was made with the original folder; the copy has the same contents under
    // another path.
    fs::copy(BILLFOLD_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    {
        SCOPED_TRACE("the same files elsewhere");
        const ProcessResult replayed = Replay(file, assets.string());
        // Passing here shows that the contents are compared and not the folder's location.
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    }
    {
        SCOPED_TRACE("one file edited");
        // An added newline leaves the JSON as valid as before, so the refusal comes from the
        // comparison and not from a parse error. The temporary stream closes at the end of the
        // statement, before the replay reads the file.
        std::ofstream(assets / "config" / "services.json", std::ios::app) << "\n";
        const ProcessResult replayed = Replay(file, assets.string());
        EXPECT_EQ(replayed.exitCode, 2) << replayed.output;
        EXPECT_NE(replayed.output.find("are not the ones"), std::string::npos) << replayed.output;
        EXPECT_NE(replayed.output.find("was recorded with"), std::string::npos) << replayed.output;
    }
}

TEST(Replay, TakesNoOptionThatWouldChangeTheRecordedStart) {
    testing_support::TempDir dir;
    for (const char* extra : {"--seed 4", "--autoplay", "--prefs p.json", "--record again.bin", "--frames 10"}) {
        SCOPED_TRACE(extra);
        // r.bin is never created, so the options have to be refused before the file is opened;
        // otherwise the message would be about reading it.
        const ProcessResult run = apptest::ShellErrors(Billfold("--headless --replay " + Q(dir / "r.bin") + " " + extra));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("excludes"), std::string::npos) << run.output;
    }
}

}  // namespace
