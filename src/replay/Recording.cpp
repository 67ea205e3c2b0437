/*
 * Turns a recording into the bytes of a replay file and back, and holds the helpers that test and
 * merge a frame's input. Encode appends to one string through a Writer and closes it with a hash;
 * Decode checks signature, version and hash before a Reader takes the fields apart. Both sides go
 * through the fields in the same order, as do WriteFrame and ReadFrame, so a change to one needs
 * the same change in the other. ReadFile and WriteFile add the disk access and put the path into
 * the error.
 */
#include "replay/Recording.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>
#include <limits>

#include <fmt/format.h>

#include "platform/input/KeyCode.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/core/Hash.h"

namespace replay {

namespace {

constexpr char kMagic[4] = {'B', 'F', 'R', 'P'};

// These bits are stored in the file, so renumbering one changes the format. All eight bits of the
// byte are taken.
enum Part : std::uint8_t {
    kStep = 1,
    kMouse = 2,
    kTouches = 4,
    kKeys = 8,
    kText = 16,
    kScreen = 32,
    kTouchSupport = 64,
    kCaptures = 128,
};

class Writer {
public:
    void Bytes(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    template <class T>
    void Fixed(T v) {
        // The value's bytes are copied as they lie in memory, which gives the file's order only on
        // a little-endian machine.
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        Bytes(&v, sizeof v);
    }
    void F32(float v) { Fixed(std::bit_cast<std::uint32_t>(v)); }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // Zigzag keeps small negative numbers short: 3 becomes 6 and -3 becomes 5, one byte each,
    // where a plain cast of -3 would take ten.
    void Signed(std::int64_t v) { Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void Str(std::string_view s) {
        Var(s.size());
        Bytes(s.data(), s.size());
    }
    void Point(engine::Vector2 p) {
        F32(p.x);
        F32(p.y);
    }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

// Every read is checked against the end; the first failure sticks.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    std::size_t left() const { return in_.size() - at_; }
    void Fail() { ok_ = false; }

    // A failed read leaves the target as it was, so U8 and Fixed return zero. Callers can read on
    // and test ok() once later.
    bool Bytes(void* data, std::size_t size) {
        if (!ok_ || left() < size) return ok_ = false;
        std::memcpy(data, in_.data() + at_, size);
        at_ += size;
        return true;
    }
    std::uint8_t U8() {
        std::uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    template <class T>
    T Fixed() {
        T v{};
        Bytes(&v, sizeof v);
        return v;
    }
    float F32() { return std::bit_cast<float>(Fixed<std::uint32_t>()); }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits. If the tenth still has its top bit set, the number is
        // refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = U8();
            if (!ok_) return 0;
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return v;
        }
        ok_ = false;
        return 0;
    }
    std::int64_t Signed() {
        const std::uint64_t v = Var();
        // Undoes the zigzag: 5 gives 2 ^ -1, which is -3; 6 gives 3 ^ 0, which is 3.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // A count of items of at least `itemSize` bytes each: never more than the bytes left allow.
    std::size_t Count(std::size_t itemSize) {
        const std::uint64_t n = Var();
        // Bounds a count before a caller sizes a container by it. With 25 bytes left and items of
        // 10, a count of 3 fails. Dividing avoids the overflow that multiplying n could cause.
        if (n > left() / itemSize) ok_ = false;
        return ok_ ? static_cast<std::size_t>(n) : 0;
    }
    int Int(std::int64_t min, std::int64_t max) {
        const std::int64_t v = Signed();
        // The range is checked on the 64-bit value, before the cast to int could cut it down to
        // something that looks valid.
        if (v < min || v > max) ok_ = false;
        return ok_ ? static_cast<int>(v) : 0;
    }
    int Whole(std::uint64_t max) {
        const std::uint64_t v = Var();
        if (v > max) ok_ = false;
        return ok_ ? static_cast<int>(v) : 0;
    }
    std::string Str() {
        const std::size_t n = Count(1);
        std::string s(n, '\0');
        Bytes(s.data(), n);
        return s;
    }
    engine::Vector2 Point() {
        const float x = F32();
        return {x, F32()};
    }
    template <class E>
    E Enum(E last) {
        const std::uint8_t v = U8();
        // `last` is the highest value accepted, so the enum's values must run from 0 without gaps
        // for this check to be enough.
        if (v > static_cast<std::uint8_t>(last)) ok_ = false;
        return static_cast<E>(v);
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

constexpr int kIntMax = std::numeric_limits<int>::max();

// Mouse and touch events share a layout: u8 type, the button or finger, the position.
template <class Event>
void WritePointers(Writer& w, const std::vector<Event>& events, int Event::*id) {
    w.Var(events.size());
    for (const Event& e : events) {
        w.U8(static_cast<std::uint8_t>(e.type));
        w.Signed(e.*id);
        w.Point(e.position);
    }
}

template <class Event>
void ReadPointers(Reader& r, std::vector<Event>& events, int Event::*id, decltype(Event::type) lastType,
                  std::int64_t minId, std::int64_t maxId) {
    // An event takes at least 10 bytes: one for the type, one for the shortest id and eight for
    // the position.
    events.resize(r.Count(10));
    for (Event& e : events) {
        e.type = r.Enum(lastType);
        e.*id = r.Int(minId, maxId);
        e.position = r.Point();
    }
}

void WriteFrame(Writer& w, const FrameRecord& r) {
    const engine::InputFrame& in = r.input;
    std::uint8_t parts = 0;
    // An exact comparison: only a step with the very value of kDefaultStep is left out, and
    // FrameRecord's default restores it on reading.
    if (r.step != kDefaultStep) parts |= kStep;
    if (!in.mouse.empty()) parts |= kMouse;
    if (!in.touches.empty()) parts |= kTouches;
    if (!in.keys.empty()) parts |= kKeys;
    if (!in.text.empty()) parts |= kText;
    if (in.screen) parts |= kScreen;
    // Tests whether a value is present, not what it is. A reported false still sets the bit, and
    // the byte written later says which it was.
    if (in.touchSupported) parts |= kTouchSupport;
    if (!r.captures.empty()) parts |= kCaptures;
    w.U8(parts);
    if (parts & kStep) w.F32(r.step);
    if (parts & kMouse) WritePointers(w, in.mouse, &engine::InputFrame::MouseEvent::button);
    if (parts & kTouches) WritePointers(w, in.touches, &engine::InputFrame::TouchEvent::fingerId);
    if (parts & kKeys) {
        w.Var(in.keys.size());
        for (const auto& e : in.keys) {
            w.Var(static_cast<std::uint64_t>(e.key));
            w.U8(e.down ? 1 : 0);
        }
    }
    if (parts & kText) w.Str(in.text);
    if (parts & kScreen) {
        // A negative size cast to unsigned would become a huge number that ReadFrame refuses, so
        // it is stored as 0.
        w.Var(static_cast<std::uint64_t>(std::max(0, in.screen->width)));
        w.Var(static_cast<std::uint64_t>(std::max(0, in.screen->height)));
        w.F32(in.screen->dpi);
    }
    if (parts & kTouchSupport) w.U8(*in.touchSupported ? 1 : 0);
    if (parts & kCaptures) {
        w.Var(r.captures.size());
        for (const CaptureEvent& c : r.captures) {
            w.U8(static_cast<std::uint8_t>(c.phase));
            w.Point(c.position);
        }
    }
}

void ReadFrame(Reader& r, FrameRecord& f) {
    using Mouse = engine::InputFrame::MouseEvent;
    using Touch = engine::InputFrame::TouchEvent;
    engine::InputFrame& in = f.input;
    const std::uint8_t parts = r.U8();
    if (parts & kStep) {
        f.step = r.F32();
        // Written as a negated range so that NaN fails too, since every comparison with NaN is
        // false.
        if (!(f.step >= 0.0f && f.step < 3600.0f)) r.Fail();
    }
    if (parts & kMouse) ReadPointers(r, in.mouse, &Mouse::button, Mouse::Type::Up, -1024, 1024);
    if (parts & kTouches) {
        ReadPointers(r, in.touches, &Touch::fingerId, Touch::Type::Cancel, std::numeric_limits<int>::min(), kIntMax);
    }
    if (parts & kKeys) {
        // A key event takes at least 2 bytes: the shortest key varint and the down flag.
        in.keys.resize(r.Count(2));
        for (auto& e : in.keys) {
            e.key = static_cast<engine::KeyCode>(r.Whole(engine::kKeyCodeCount - 1));
            e.down = r.Enum<std::uint8_t>(1) == 1;
        }
    }
    if (parts & kText) in.text = r.Str();
    if (parts & kScreen) {
        engine::InputFrame::ScreenMetrics screen;
        screen.width = r.Whole(kIntMax);
        screen.height = r.Whole(kIntMax);
        screen.dpi = r.F32();
        in.screen = screen;
    }
    if (parts & kTouchSupport) in.touchSupported = r.Enum<std::uint8_t>(1) == 1;
    if (parts & kCaptures) {
        // A capture takes exactly 9 bytes: the phase and two floats.
        f.captures.resize(r.Count(9));
        for (CaptureEvent& c : f.captures) {
            c.phase = r.Enum(CaptureEvent::Phase::Up);
            c.position = r.Point();
        }
    }
}

}  // namespace

// For screen and touch support, being present is enough: a report that touch is not supported is
// also input.
bool HasInput(const engine::InputFrame& f) {
    return !f.mouse.empty() || !f.touches.empty() || !f.keys.empty() || !f.text.empty() || f.screen ||
           f.touchSupported;
}

void AppendInput(engine::InputFrame& to, const engine::InputFrame& from) {
    to.mouse.insert(to.mouse.end(), from.mouse.begin(), from.mouse.end());
    to.touches.insert(to.touches.end(), from.touches.begin(), from.touches.end());
    to.keys.insert(to.keys.end(), from.keys.begin(), from.keys.end());
    to.text += from.text;
    // A frame without new metrics must not wipe those already in `to`, so only a present value is
    // copied.
    if (from.screen) to.screen = from.screen;
    if (from.touchSupported) to.touchSupported = from.touchSupported;
}

std::string Encode(const Recording& rec) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Fixed<std::uint32_t>(Recording::kVersion);
    w.Fixed<std::uint32_t>(rec.seed);
    w.Fixed<std::uint64_t>(rec.assetVersion);
    w.Fixed<std::int64_t>(rec.clockStartNs);
    w.Fixed<std::int32_t>(rec.utcOffsetSeconds);
    w.Str(rec.adsOutcome);
    w.Var(static_cast<std::uint64_t>(std::max(0, rec.startLevel)));
    w.Str(engine::FilePrefsStore::Encode(rec.startPrefs));
    w.Str(rec.remoteValues.dump());
    w.Var(rec.frames.size());
    // Starting at -1 keeps every delta at 1 or more, also for a record of frame 0. Frames 0, 5 and
    // 6 are stored as 1, 5, 1. The frames must ascend, or Decode refuses the result.
    int previous = -1;
    for (const FrameRecord& f : rec.frames) {
        w.Var(static_cast<std::uint64_t>(f.frame - previous));
        previous = f.frame;
        WriteFrame(w, f);
    }
    w.Var(static_cast<std::uint64_t>(std::max(0, rec.frameCount)));
    w.Var(static_cast<std::uint64_t>(std::max(0, rec.end.level)));
    w.Signed(rec.end.wallet);
    w.Fixed<std::uint64_t>(rec.end.prefsHash);
    // The hash is computed before Fixed appends it, so it covers everything up to its own first
    // byte.
    w.Fixed<std::uint64_t>(engine::Fnv1a64::Of(w.bytes()));
    return std::move(w.bytes());
}

bool Decode(const std::string& bytes, Recording& rec, std::string& error) {
    Reader r(bytes);
    char magic[4] = {};
    r.Bytes(magic, sizeof magic);
    if (!r.ok() || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        error = "not a billfold replay";
        return false;
    }
    const auto version = r.Fixed<std::uint32_t>();
    if (!r.ok()) {
        error = "truncated (no format version)";
        return false;
    }
    // Checked ahead of the checksum, so a file in another format is reported by its version and
    // not as damaged.
    if (version != Recording::kVersion) {
        error = fmt::format("replay format version {}; this billfold reads version {}", version, Recording::kVersion);
        return false;
    }
    // 16 is the 8 bytes of signature and version plus the 8 of the checksum. With fewer, the size
    // for the body below would wrap around.
    if (bytes.size() < 16) {
        error = "truncated or corrupt (checksum does not match)";
        return false;
    }
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - 8, 8);
    if (stored != engine::Fnv1a64::Of(std::string_view(bytes).substr(0, bytes.size() - 8))) {
        error = "truncated or corrupt (checksum does not match)";
        return false;
    }
    // Leaves out the header and the checksum: of a 60-byte file, the body is the 44 bytes from
    // offset 8.
    Reader body(std::string_view(bytes).substr(8, bytes.size() - 16));
    Recording out;
    out.seed = body.Fixed<std::uint32_t>();
    out.assetVersion = body.Fixed<std::uint64_t>();
    out.clockStartNs = body.Fixed<std::int64_t>();
    out.utcOffsetSeconds = body.Fixed<std::int32_t>();
    out.adsOutcome = body.Str();
    out.startLevel = body.Whole(kIntMax);
    const std::string prefs = body.Str();
    const std::string remote = body.Str();
    // A record takes at least 2 bytes: its frame delta and its parts byte.
    const std::size_t records = body.Count(2);
    out.frames.resize(records);
    // Wider than int, so the sum with a delta can be compared with kIntMax without overflowing.
    long long frame = -1;
    for (FrameRecord& f : out.frames) {
        const std::uint64_t delta = body.Var();
        // A zero delta would repeat the previous frame. Player steps through the records one by
        // one and relies on their frames rising.
        if (delta == 0 || delta > static_cast<std::uint64_t>(kIntMax) || frame + static_cast<long long>(delta) > kIntMax) body.Fail();
        if (!body.ok()) break;
        frame += static_cast<long long>(delta);
        f.frame = static_cast<int>(frame);
        ReadFrame(body, f);
    }
    out.frameCount = body.Whole(kIntMax);
    out.end.level = body.Whole(kIntMax);
    out.end.wallet = body.Int(std::numeric_limits<int>::min(), kIntMax);
    out.end.prefsHash = body.Fixed<std::uint64_t>();
    // Failures stick in the reader, so this one test covers all the reads above. Bytes left over
    // are refused as well, and so is a last record outside the frame count: with 100 frames, 99 is
    // the highest allowed.
    if (!body.ok() || !body.atEnd() || (!out.frames.empty() && out.frames.back().frame >= out.frameCount)) {
        error = "corrupt (its records do not add up)";
        return false;
    }
    std::string why;
    if (!engine::FilePrefsStore::Decode(prefs, out.startPrefs, why)) {
        error = "corrupt (its start prefs: " + why + ")";
        return false;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the next test.
    out.remoteValues = nlohmann::json::parse(remote, nullptr, false);
    if (!out.remoteValues.is_object()) {
        error = "corrupt (its remote values are not a JSON object)";
        return false;
    }
    // The caller's recording is replaced only here, so a failed decode leaves it unchanged.
    rec = std::move(out);
    return true;
}

bool ReadFile(const std::string& path, Recording& recording, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read \"{}\"", path);
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    // An empty file gives an empty string, which Decode refuses at the signature.
    const std::string bytes = std::move(read).str();
    if (in.bad()) {
        error = fmt::format("cannot read \"{}\"", path);
        return false;
    }
    std::string why;
    if (!Decode(bytes, recording, why)) {
        // Decode's messages are worded to follow "is"; a new one there should read well after it.
        error = fmt::format("\"{}\" is {}", path, why);
        return false;
    }
    return true;
}

bool WriteFile(const std::string& path, const Recording& recording, std::string& error) {
    std::string why;
    if (!engine::AtomicFile::Write(path, Encode(recording), why)) {
        error = fmt::format("cannot write \"{}\": {}", path, why);
        return false;
    }
    return true;
}

}  // namespace replay
