// The replay file: what goes in comes out, and nothing but a whole file of
// this version is read.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Hash.h"
#include "replay/Recording.h"

namespace {

using engine::InputFrame;
using MouseType = InputFrame::MouseEvent::Type;
using TouchType = InputFrame::TouchEvent::Type;

// Every part the format has, with values that show a byte out of place.
replay::Recording Full() {
    replay::Recording r;
    // Each field gets its own pattern, so a byte that is swapped, shifted or dropped changes a
    // value the tests compare.
    r.seed = 0xdeadbeef;
    r.assetVersion = 0x0123456789abcdefull;
    r.clockStartNs = 1'798'000'000'123'456'789;
    // The negative offset, -18000 seconds, checks that the sign survives along with the size.
    r.utcOffsetSeconds = -5 * 3600;
    r.adsOutcome = "skip";
    r.startLevel = 12;
    // One value each of integer, float and string. The string holds quotes, which text formats
    // must escape, and a two-byte UTF-8 letter.
    r.startPrefs = {{"Dollars", 1480}, {"Volume", 0.25f}, {"Name", std::string("Ada \"Q\" \xc3\xa9")}};
    r.remoteValues = {{"income_step", 3}, {"label", "x"}};
    replay::FrameRecord first;
    first.frame = 0;
    first.input.screen = InputFrame::ScreenMetrics{1080, 1920, 400.0f};
    first.input.touchSupported = true;
    replay::FrameRecord second;
    second.frame = 1;
    // Only this record sets a step; the other two keep the default, so both a set and an untouched
    // value go through the file.
    second.step = 0.0213f;
    second.input.mouse = {{MouseType::Down, 0, {540.5f, 700.25f}}, {MouseType::Move, 3, {-1.0f, 1e6f}}};
    // The finger ids cover a negative value and one too large for two bytes.
    second.input.touches = {{TouchType::Cancel, -7, {0.0f, 1.0f}}, {TouchType::Down, 200000, {2.0f, 3.0f}}};
    replay::FrameRecord later;
    // The jump from frame 1 to 100000 leaves a long gap without records, which the reader has to
    // restore from the frame numbers alone.
    later.frame = 100000;
    later.input.keys = {{engine::KeyCode::Escape, true}, {engine::KeyCode::Escape, false}};
    later.input.text = "h\xc3\xa9";
    later.captures = {{replay::CaptureEvent::Phase::Down, {10.0f, 20.0f}}, {replay::CaptureEvent::Phase::Up, {11.0f, 21.0f}}};
    r.frames = {first, second, later};
    // A count, not an index: the last record sits at frame 100000, so 100001 is the smallest count
    // that still contains it.
    r.frameCount = 100001;
    r.end = {7, -30, 0xfedcba9876543210ull};
    return r;
}

// Compares field by field so that a failure names the part that differs. The size checks are fatal
// because the loops index both lists, but a fatal failure only leaves this helper: the calling
// test goes on. Floats are compared exactly, since storing them must not round them.
void ExpectSameInput(const InputFrame& a, const InputFrame& b) {
    ASSERT_EQ(a.mouse.size(), b.mouse.size());
    for (std::size_t i = 0; i < a.mouse.size(); ++i) {
        EXPECT_EQ(a.mouse[i].type, b.mouse[i].type);
        EXPECT_EQ(a.mouse[i].button, b.mouse[i].button);
        EXPECT_EQ(a.mouse[i].position, b.mouse[i].position);
    }
    ASSERT_EQ(a.touches.size(), b.touches.size());
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].type, b.touches[i].type);
        EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
        EXPECT_EQ(a.touches[i].position, b.touches[i].position);
    }
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        EXPECT_EQ(a.keys[i].key, b.keys[i].key);
        EXPECT_EQ(a.keys[i].down, b.keys[i].down);
    }
    EXPECT_EQ(a.text, b.text);
    // Once both sides agree on whether a screen is present, testing one of them is enough to
    // dereference both.
    ASSERT_EQ(a.screen.has_value(), b.screen.has_value());
    if (a.screen) {
        EXPECT_EQ(a.screen->width, b.screen->width);
        EXPECT_EQ(a.screen->height, b.screen->height);
        EXPECT_EQ(a.screen->dpi, b.screen->dpi);
    }
    EXPECT_EQ(a.touchSupported, b.touchSupported);
}

TEST(RecordingFile, EveryPartComesBackAsWritten) {
    const replay::Recording written = Full();
    replay::Recording read;
    std::string error;
    // Fatal, since after a failed decode the comparisons below would only add noise. The error
    // text is printed to say why.
    ASSERT_TRUE(replay::Decode(replay::Encode(written), read, error)) << error;
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.assetVersion, written.assetVersion);
    EXPECT_EQ(read.clockStartNs, written.clockStartNs);
    EXPECT_EQ(read.utcOffsetSeconds, written.utcOffsetSeconds);
    EXPECT_EQ(read.adsOutcome, written.adsOutcome);
    EXPECT_EQ(read.startLevel, written.startLevel);
    EXPECT_EQ(read.startPrefs, written.startPrefs);
    EXPECT_EQ(read.remoteValues, written.remoteValues);
    EXPECT_EQ(read.frameCount, written.frameCount);
    EXPECT_EQ(read.end, written.end);
    // The loop runs over the read frames and indexes the written ones, so the counts must match
    // first.
    ASSERT_EQ(read.frames.size(), written.frames.size());
    for (std::size_t i = 0; i < read.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const replay::FrameRecord &a = read.frames[i], &b = written.frames[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.step, b.step);
        ExpectSameInput(a.input, b.input);
        ASSERT_EQ(a.captures.size(), b.captures.size());
        for (std::size_t c = 0; c < a.captures.size(); ++c) {
            EXPECT_EQ(a.captures[c].phase, b.captures[c].phase);
            EXPECT_EQ(a.captures[c].position, b.captures[c].position);
        }
    }
}

TEST(RecordingFile, IdleFramesCostNothingAndAPressAFewBytes) {
    replay::Recording idle;
    idle.frameCount = 1;
    // Both sizes come from a recording without records, so their difference is the cost of the
    // larger frame count alone. At seven bits a byte, for example, 1 takes one byte and 1,000,000
    // takes three, a growth of two.
    const std::size_t oneFrame = replay::Encode(idle).size();
    idle.frameCount = 1'000'000;
    const std::size_t empty = replay::Encode(idle).size();
    EXPECT_LE(empty - oneFrame, 3u) << "a million idle frames are a bigger frame count, nothing more";
    replay::Recording pressed = idle;
    replay::FrameRecord press;
    // A frame in the middle of the run makes the frame number itself cost several bytes, and the
    // limit of 16 has to cover that as well as the touch.
    press.frame = 500'000;
    press.input.touches = {{TouchType::Down, 0, {1.0f, 2.0f}}};
    pressed.frames = {press};
    EXPECT_LE(replay::Encode(pressed).size() - empty, 16u);
}

// Whatever is cut off or changed, the file is refused, never misread.
TEST(RecordingFile, ACutOrChangedFileIsRefused) {
    const std::string bytes = replay::Encode(Full());
    replay::Recording read;
    std::string error;
    // Runs from the empty string to one byte short of the whole; the full length is left out
    // because that one is valid.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(replay::Decode(bytes.substr(0, size), read, error));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        SCOPED_TRACE(at);
        std::string changed = bytes;
        // Flips the lowest bit of one byte in a fresh copy, so each byte of the file, the checksum
        // included, is tested alone.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(replay::Decode(changed, read, error));
    }
    EXPECT_FALSE(replay::Decode(bytes + "x", read, error));
}

// A body that passes the checksum is still checked piece by piece.
std::string Resealed(std::string bytes) {
    // Drops the checksum in the last eight bytes, hashes what remains and appends the new sum. An
    // edited body then gets past the checksum and reaches the checks behind it. The input must
    // hold at least eight bytes, or the subtraction wraps round.
    bytes.resize(bytes.size() - 8);
    const std::uint64_t sum = engine::Fnv1a64::Of(bytes);
    bytes.append(reinterpret_cast<const char*>(&sum), 8);
    return bytes;
}

TEST(RecordingFile, SaysWhyItRefuses) {
    replay::Recording beyond = Full();
    beyond.frameCount = 5;  // the last record lies past the end
    std::string otherVersion = replay::Encode(Full());
    // Byte 4 comes right after the four-letter mark BFRP. This case is not resealed, so the
    // expected message also requires the version to be checked before the checksum.
    otherVersion[4] = 9;
    std::string brokenPrefs = replay::Encode(Full());
    // The replacement is seven characters like the original, so no stored length changes; the
    // stray quote alone breaks the text.
    brokenPrefs.replace(brokenPrefs.find("Dollars"), 7, "Dollar\"");
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"another version", otherVersion, "replay format version 9; this billfold reads version 1"},
        {"not a replay", "PK\x03\x04 a zip file", "not a billfold replay"},
        {"empty", "", "not a billfold replay"},
        {"no version", "BFRP", "truncated (no format version)"},
        {"records past the end", Resealed(replay::Encode(beyond)), "corrupt (its records do not add up)"},
        {"prefs that do not parse", Resealed(brokenPrefs), "corrupt (its start prefs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replay::Recording read;
        std::string error;
        EXPECT_FALSE(replay::Decode(c.bytes, read, error));
        // Looks for a part of the message, so a case may give just its opening words, as the prefs
        // case does.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(RecordingFile, AnEventOfAnUnknownKindIsRefused) {
    replay::Recording one;
    replay::FrameRecord press;
    press.input.mouse = {{MouseType::Down, 0, {1.0f, 2.0f}}};
    one.frames = {press};
    one.frameCount = 1;
    std::string bytes = replay::Encode(one);
    replay::Recording read;
    std::string error;
    // The untouched bytes must decode first; otherwise the refusal below could have another cause
    // than the changed type.
    ASSERT_TRUE(replay::Decode(bytes, read, error)) << error;
    // The event's type, button and position (1 + 1 + 8) end the record; the
    // frame count, level, wallet (a byte each), hash and checksum follow it.
    const std::size_t type = bytes.size() - 19 - 10;
    // Three single bytes, the 8-byte hash and the 8-byte checksum make 19, and the event itself
    // takes 10. This check guards the offset: if the layout changes, it can stop the test before
    // the wrong byte is overwritten.
    ASSERT_EQ(bytes[type], static_cast<char>(MouseType::Down));
    bytes[type] = 9;
    // With the checksum renewed, the refusal has to come from the check of the event type.
    EXPECT_FALSE(replay::Decode(Resealed(bytes), read, error));
    EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
}

}  // namespace
