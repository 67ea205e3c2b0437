/*
 * Keeps typed preferences in one JSON file with a backup beside it. Load tries the main file and
 * then the backup: Read classifies each one, and LoadFrom takes its values or reports the trouble
 * and sets a broken file aside. Save writes the whole map at once, first turning the current file
 * into the backup if it is known to be good. Two flags carry what loading found into saving:
 * writable_ blocks saves over a file that must be left alone, and fileIsGood_ keeps a damaged file
 * from replacing a sound backup.
 */
#include "platform/prefs/FilePrefsStore.h"

#include "platform/core/UserDataDirectory.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/core/Debug.h"
#include "platform/data/FieldReader.h"
#include "platform/prefs/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "billfold-prefs";

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// JSON has no NaN or infinities; they are written as strings.
json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

// Accepts a number or one of the three strings that FloatToJson writes. On false, out is
// unchanged.
bool FloatFromJson(const json& value, float& out) {
    if (value.is_number()) {
        // Converting a double beyond float's range is undefined: refuse it.
        const double d = value.get<double>();
        // The negated comparison refuses a NaN as well as large values. For example, 1e39 is
        // refused because float ends near 3.4e38.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (text == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

bool IntFromJson(const json& value, int& out) {
    // Unsigned values come first because is_number_integer is true for them too, and one beyond
    // the int64 range would be misread below. 2147483648 is refused here, one above the largest
    // int.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    // A number written with a fraction or exponent, such as 5.0, is stored as floating point and
    // refused here.
    if (!value.is_number_integer()) return false;
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

// Why one stored value cannot be used; empty when it can (and then it is in `out`).
std::string DecodeValue(const json& entry, PrefsStore::Value& out) {
    // The single key names the type, so {"int": 5} gives the int 5, while an object with two keys
    // is refused as ambiguous.
    if (!entry.is_object() || entry.size() != 1)
        return "expected a {type: value} pair, got " + DescribeJson(entry);
    const auto only = entry.begin();
    const std::string& type = only.key();
    const json& value = only.value();
    if (type == "int") {
        int i = 0;
        if (IntFromJson(value, i)) {
            out = i;
            return {};
        }
        // Tells a number that does not fit from a wrong type: 3000000000 is out of range, 2.5 is
        // not an int.
        return value.is_number_integer() ? "int out of range, got " + DescribeJson(value)
                                         : "expected an int, got " + DescribeJson(value);
    }
    if (type == "float") {
        float f = 0.0f;
        if (FloatFromJson(value, f)) {
            out = f;
            return {};
        }
        return value.is_number() ? "float out of range, got " + DescribeJson(value)
                                 : "expected a float, got " + DescribeJson(value);
    }
    if (type == "string") {
        if (value.is_string()) {
            out = value.get<std::string>();
            return {};
        }
        return "expected a string, got " + DescribeJson(value);
    }
    return "unknown value type \"" + type + "\"";
}

// The format version of a document; nullopt when it is not a version at all.
std::optional<std::uint64_t> VersionOf(const json& document) {
    const auto it = document.find("version");
    if (it == document.end()) return FilePrefsStore::kVersion;  // files before versions were written
    // The parser stores non-negative whole numbers as unsigned, so -1, 1.5 and "1" all end up as
    // nullopt.
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    return std::nullopt;
}

}  // namespace

FilePrefsStore::FilePrefsStore(fs::path file) : file_(std::move(file)) {
    Load();
}

fs::path FilePrefsStore::backupPath() const {
    return WithSuffix(file_, ".bak");
}

fs::path FilePrefsStore::ResolvePath(std::optional<std::string> cli) {
    // An empty string counts as no choice and falls through to the default location.
    if (cli && !cli->empty()) return fs::path(*cli);
    return UserDataDirectory() / "prefs.json";
}

std::string FilePrefsStore::Encode(const Map& values) {
    // Each value is wrapped in an object naming its type, so an int 1 and a float 1 stay distinct
    // when read back. The last branch expects a string; std::get would throw for any other
    // alternative.
    json entries = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            entries[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            entries[key] = {{"float", FloatToJson(*f)}};
        else
            entries[key] = {{"string", std::get<std::string>(value)}};
    }
    json document = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
    // Invalid UTF-8 in a string is replaced rather than failing the save.
    return document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// The tolerant form: a bad value is listed in contents.dropped and the others are kept, while a
// fault in the document itself returns false. A newer format returns true with only the version
// filled in, so callers must check the version before using the values.
bool FilePrefsStore::Decode(const std::string& text, Contents& contents, std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    // A document that is not an object, such as [1], takes the end iterator and is refused like
    // one without a format.
    const auto format = document.is_object() ? document.find("format") : document.end();
    if (format == document.end() || *format != kFormat) {
        error = "not a preferences file";
        return false;
    }
    const auto version = VersionOf(document);
    if (!version || *version == 0) {
        error = "unknown format version " + DescribeJson(document["version"]);
        return false;
    }
    contents = Contents{};
    // The stored version is capped at the largest int: 5000000000 is kept as 2147483647, not
    // wrapped to a small number that could pass for a known format.
    if (*version > static_cast<std::uint64_t>(kVersion)) {
        // Its values may mean something else now: read none of them.
        contents.version = *version > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               ? std::numeric_limits<int>::max()
                               : static_cast<int>(*version);
        return true;
    }
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) {
        error = "no \"values\" object";
        return false;
    }
    for (const auto& [key, entry] : entries->items()) {
        Value value;
        std::string fault = DecodeValue(entry, value);
        // Dumping the key as JSON quotes and escapes it, so control characters in it cannot garble
        // the log line.
        if (fault.empty())
            contents.values.emplace(key, std::move(value));
        else
            contents.dropped.push_back(json(key).dump() + ": " + fault);
    }
    return true;
}

// The strict form: a newer format or a single bad value fails the whole call. values is assigned
// only on success, so a failure leaves the caller's map as it was.
bool FilePrefsStore::Decode(const std::string& text, Map& values, std::string& error) {
    Contents contents;
    if (!Decode(text, contents, error)) return false;
    if (contents.version > kVersion) {
        error = fmt::format("written by a newer version (format {})", contents.version);
        return false;
    }
    if (!contents.dropped.empty()) {
        error = "bad value " + contents.dropped.front();
        return false;
    }
    values = std::move(contents.values);
    return true;
}

FilePrefsStore::ReadResult FilePrefsStore::Read(const fs::path& file, Contents& contents,
                                                std::string& error) const {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, because the library may set ec for a missing file as well, and that must
    // not count as unreadable.
    if (status.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return ReadResult::Unreadable;
    }
    // On Linux a directory can be opened for reading and fails only later, so it is refused by
    // type.
    if (status.type() == fs::file_type::directory) {
        error = "is a directory, not a file";
        return ReadResult::Unreadable;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return ReadResult::Unreadable;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return ReadResult::Unreadable;
    }
    // Broken and Unreadable must stay distinct: LoadFrom moves a broken file aside, but leaves an
    // unreadable one where it is.
    if (!Decode(bytes.str(), contents, error)) return ReadResult::Broken;
    return contents.version > kVersion ? ReadResult::Newer : ReadResult::Loaded;
}

// Builds an unused name from the UTC time in whole seconds. Files set aside within one second
// would share it, so a number is added when the name is taken.
fs::path FilePrefsStore::BrokenName(const fs::path& file) const {
    const auto now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow());
    const fs::path base = WithSuffix(file, fmt::format(".broken-{:%Y%m%d-%H%M%S}", now));
    fs::path target = base;
    std::error_code ec;
    // Each try appends to base, giving base-1 and then base-2, not base-1-2. If exists itself
    // fails it returns false, which ends the loop.
    for (int n = 1; fs::exists(target, ec); ++n) target = WithSuffix(base, fmt::format("-{}", n));
    return target;
}

// Frees the file's name while keeping its bytes for inspection. A failed move is only logged, and
// loading goes on.
void FilePrefsStore::MoveAside(const fs::path& file) const {
    const fs::path target = BrokenName(file);
    std::string error;
    if (AtomicFile::Move(file, target, error)) {
        Debug::LogError(fmt::format("PlayerPrefs: moved the broken file to {}", target.string()));
    } else {
        Debug::LogError(
            fmt::format("PlayerPrefs: could not move the broken file aside: {}", error));
    }
}

// Unlike MoveAside, the original stays in place. The copy may be a hard link, but it keeps the old
// bytes because saves replace the file by rename.
void FilePrefsStore::CopyAside(const fs::path& file) const {
    const fs::path target = BrokenName(file);
    std::string error;
    if (AtomicFile::Backup(file, target, error)) {
        Debug::LogWarning(fmt::format("PlayerPrefs: kept a copy of the file as {}", target.string()));
    } else {
        Debug::LogWarning(fmt::format("PlayerPrefs: could not keep a copy of the file: {}", error));
    }
}

// Returns true when the store has taken over the contents, which ends the search in Load; false
// sends Load on to the next file, if there is one.
bool FilePrefsStore::LoadFrom(const fs::path& file, ReadResult result, Contents& contents,
                              const std::string& error, bool isBackup) {
    const char* next = isBackup ? "starting empty" : "trying the backup";
    switch (result) {
        case ReadResult::Loaded:
            for (const std::string& dropped : contents.dropped) {
                Debug::LogWarning(
                    fmt::format("PlayerPrefs: {}: dropped the value {}", file.string(), dropped));
            }
            // Copied before any save can run, since the next save writes only the kept values and
            // the dropped ones would be lost.
            if (!contents.dropped.empty()) CopyAside(file);
            ReplaceAll(std::move(contents.values));
            if (isBackup) {
                Debug::LogWarning(fmt::format("PlayerPrefs: loaded {} values from the backup {}",
                                              values().size(), file.string()));
            }
            // A save writes a sound main file again; a clean load leaves it alone.
            SetDirty(isBackup || !contents.dropped.empty());
            return true;
        // No message here, as a missing file is normal on a first run.
        case ReadResult::Missing:
            return false;
        case ReadResult::Unreadable:
            // An unreadable backup is only reported; writable_ keeps the value the main file gave
            // it.
            if (isBackup) {
                Debug::LogError(fmt::format("PlayerPrefs: {} {}; {}", file.string(), error, next));
                return false;
            }
            // Whatever is there may be the player's progress: never replace it.
            Debug::LogError(fmt::format(
                "PlayerPrefs: {} {}; leaving it as it is and not saving over it, {}",
                file.string(), error, next));
            // This holds even if the backup then loads: the session runs on the backup's values,
            // and Save returns false once there are changes.
            writable_ = false;
            return false;
        case ReadResult::Broken:
            Debug::LogError(
                fmt::format("PlayerPrefs: {} is corrupt ({}); {}", file.string(), error, next));
            MoveAside(file);
            return false;
        // Load handles this result before calling here, so the case only completes the switch.
        case ReadResult::Newer:
            break;
    }
    return false;
}

// Empties the store first, so if neither file can be used it stays empty and clean.
void FilePrefsStore::Load() {
    ReplaceAll({});
    SetDirty(false);
    for (const bool isBackup : {false, true}) {
        const fs::path file = isBackup ? backupPath() : file_;
        Contents contents;
        std::string error;
        const ReadResult result = Read(file, contents, error);
        // A newer file ends the search at once. Falling back from a newer main file to the backup
        // would present older values as the current ones.
        if (result == ReadResult::Newer) {
            // A later version wrote it: what it holds is not ours to read or replace.
            Debug::LogError(fmt::format(
                "PlayerPrefs: {} was written by a newer version of the game (format {}, this one "
                "knows {}); running on defaults and never saving over it",
                file.string(), contents.version, kVersion));
            writable_ = false;
            return;
        }
        if (LoadFrom(file, result, contents, error, isBackup)) {
            // After a load from the backup the main file is missing or damaged, so the next Save
            // must not copy it over the backup that just worked.
            fileIsGood_ = !isBackup;
            return;
        }
    }
}

// Returns true when there is nothing to write. A failure leaves the store dirty, so the next call
// tries the whole save again.
bool FilePrefsStore::Save() {
    if (!dirty()) return true;
    // Refused at load, and said so then.
    if (!writable_) return false;
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    // The result is ignored because create_directories also returns false for a folder that
    // already exists; only ec tells of a failure.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        return SaveFailed(fmt::format("cannot create {}: {}", folder.string(), ec.message()));
    }
    std::string error;
    // The backup sits beside the file, so the write's folder sync below makes its rename durable too.
    if (fileIsGood_ && fs::exists(file_, ec) && !AtomicFile::Backup(file_, backupPath(), error, false)) {
        // The new save matters more than the old copy.
        if (!failing_) Debug::LogWarning(fmt::format("PlayerPrefs: could not keep a backup: {}", error));
        error.clear();
    }
    // If this fails, the previous file is still in place unless only the final folder sync failed,
    // and SetDirty below is not reached.
    if (!AtomicFile::Write(file_, Encode(values()), error)) {
        return SaveFailed(fmt::format("could not save {}: {}", file_.string(), error));
    }
    if (failing_) Debug::Log(fmt::format("PlayerPrefs: saved {} again", file_.string()));
    failing_ = false;
    // The file now holds a complete save, so the next Save may turn it into the backup, even if
    // this session started from the backup or from nothing.
    fileIsGood_ = true;
    SetDirty(false);
    return true;
}

// Returns false so that Save can return the call directly. failing_ silences repeated errors until
// a save succeeds, which logs the recovery and clears the flag.
bool FilePrefsStore::SaveFailed(const std::string& why) {
    // Every level end saves: one line while the folder stays unwritable, not one per save.
    if (!failing_) {
        Debug::LogError(
            fmt::format("PlayerPrefs: {}; keeping the progress in memory and trying again at each save", why));
    }
    failing_ = true;
    return false;
}

}  // namespace engine
