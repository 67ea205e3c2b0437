#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/input/InputFrame.h"
#include "platform/prefs/PrefsStore.h"

namespace replay {

// The frame step every headless run takes; frames of another length (the
// window's real clock) carry their own.
inline constexpr float kDefaultStep = 1.0f / 60.0f;

// A press on something the front end draws over the game and that takes the
// pointer itself (the window's ad overlay): the game never sees it in its input.
struct CaptureEvent {
    enum class Phase : std::uint8_t { Down, Move, Up };
    Phase phase = Phase::Down;
    engine::Vector2 position{0.0f, 0.0f};
};

// One frame whose input or step differs from an idle 1/60 s frame.
struct FrameRecord {
    int frame = 0;              // 0-based, the frames before it had no input
    float step = kDefaultStep;  // the delta time the frame was ticked with
    engine::InputFrame input;   // what the input source handed the game
    std::vector<CaptureEvent> captures;  // handed to the front end's capture before the frame
};

// Where the game stood when the recording ended; the replay must end the same.
struct Outcome {
    int level = 0;                // the level counter
    int wallet = 0;               // the stored "Dollars"
    std::uint64_t prefsHash = 0;  // PrefsHash of the whole store
    bool operator==(const Outcome&) const = default;
};

// Anything at all in the frame.
bool HasInput(const engine::InputFrame& frame);
// Adds `from`'s events after `to`'s; its screen and touch support replace `to`'s.
void AppendInput(engine::InputFrame& to, const engine::InputFrame& from);

// Everything a replay needs to play a session again: what the game started
// from, every frame's input, and where it ended.
struct Recording {
    // The file format this program writes and reads; others are refused.
    static constexpr std::uint32_t kVersion = 1;

    std::uint32_t seed = 0;
    std::uint64_t assetVersion = 0;       // AssetVersion of the asset root
    std::int64_t clockStartNs = 0;        // the clock service's UTC at frame 1, ns since 1970
    std::int32_t utcOffsetSeconds = 0;    // local time minus UTC then
    std::string adsOutcome;               // --ads as given; empty: the services configuration's
    int startLevel = 0;                   // --start-level of an autoplay run; 0: none
    engine::PrefsStore::Map startPrefs;   // the whole store before frame 1
    nlohmann::json remoteValues = nlohmann::json::object();  // the remote values in effect
    std::vector<FrameRecord> frames;      // ascending, only frames with input or their own step
    int frameCount = 0;                   // every frame ticked
    Outcome end;
};

// The file, little-endian throughout ("str": a varint length and the bytes;
// "varint": unsigned LEB128; "f32": IEEE bits, so positions and steps replay
// exactly):
//
//   "BFRP" u32 version
//   u32 seed, u64 asset version, i64 clock start ns, i32 UTC offset s,
//   str ads outcome, varint start level, str start prefs (the prefs file's
//   JSON), str remote values (a JSON object)
//   varint record count, then per record:
//     varint frames since the previous record's (the first: its frame + 1),
//     u8 parts: 1 step, 2 mouse, 4 touches, 8 keys, 16 text, 32 screen,
//               64 touch support, 128 captures; then those present, in order:
//     f32 step | varint n, n x (u8 type, u8 button, f32 x, f32 y)
//     | varint n, n x (u8 type, varint finger, f32 x, f32 y)
//     | varint n, n x (varint key, u8 down) | str text
//     | varint width, varint height, f32 dpi | u8 supported
//     | varint n, n x (u8 phase, f32 x, f32 y)
//   varint frame count, varint level, zigzag varint wallet, u64 prefs hash
//   u64 FNV-1a of every byte before it (a cut or damaged file fails it)
std::string Encode(const Recording& recording);
// False, with one line saying why, for anything but a whole file of this version.
bool Decode(const std::string& bytes, Recording& recording, std::string& error);

// Reads and decodes `path`; the error names the file.
bool ReadFile(const std::string& path, Recording& recording, std::string& error);
// Writes through a temporary file next to `path`, so a failed write leaves no half file.
bool WriteFile(const std::string& path, const Recording& recording, std::string& error);

}  // namespace replay
