#include "platform/prefs/FilePrefsStore.h"

#include "platform/core/UserDataDirectory.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "billfold-prefs";
constexpr int kVersion = 1;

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

bool FloatFromJson(const json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    if (!value.is_string()) return false;
    const auto text = value.get<std::string>();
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

}  // namespace

FilePrefsStore::FilePrefsStore(fs::path file) : file_(std::move(file)) {
    Load();
}

fs::path FilePrefsStore::backupPath() const {
    return WithSuffix(file_, ".bak");
}

fs::path FilePrefsStore::ResolvePath(std::optional<std::string> cli) {
    if (cli && !cli->empty()) return fs::path(*cli);
    return UserDataDirectory() / "prefs.json";
}

std::string FilePrefsStore::Encode(const Map& values) {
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

bool FilePrefsStore::Decode(const std::string& text, Map& values, std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    if (!document.is_object() || document.value("format", "") != kFormat) {
        error = "not a preferences file";
        return false;
    }
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) {
        error = "no \"values\" object";
        return false;
    }
    Map decoded;
    for (const auto& [key, entry] : entries->items()) {
        if (!entry.is_object() || entry.size() != 1) {
            error = "value \"" + key + "\" is not a {type: value} pair";
            return false;
        }
        const auto only = entry.begin();
        const std::string& type = only.key();
        const json& value = only.value();
        if (type == "int" && value.is_number_integer() &&
            value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            decoded.emplace(key, value.get<int>());
        } else if (float f = 0.0f; type == "float" && FloatFromJson(value, f)) {
            decoded.emplace(key, f);
        } else if (type == "string" && value.is_string()) {
            decoded.emplace(key, value.get<std::string>());
        } else {
            error = "value \"" + key + "\" has a bad " + type;
            return false;
        }
    }
    values = std::move(decoded);
    return true;
}

FilePrefsStore::ReadResult FilePrefsStore::Read(const fs::path& file, Map& values,
                                                std::string& error) const {
    std::error_code ec;
    if (!fs::exists(file, ec)) return ReadResult::Missing;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot be read";
        return ReadResult::Unreadable;
    }
    return Decode(bytes.str(), values, error) ? ReadResult::Loaded : ReadResult::Broken;
}

void FilePrefsStore::MoveAside(const fs::path& file) const {
    const auto now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow());
    const fs::path base = WithSuffix(file, fmt::format(".broken-{:%Y%m%d-%H%M%S}", now));
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = WithSuffix(base, fmt::format("-{}", n));
    std::string error;
    if (AtomicFile::Move(file, target, error)) {
        Debug::LogError(fmt::format("PlayerPrefs: moved the broken file to {}", target.string()));
    } else {
        Debug::LogError(
            fmt::format("PlayerPrefs: could not move the broken file aside: {}", error));
    }
}

void FilePrefsStore::Load() {
    Map values;
    std::string error;
    switch (Read(file_, values, error)) {
        case ReadResult::Loaded:
            ReplaceAll(std::move(values));
            fileIsGood_ = true;
            SetDirty(false);
            return;
        case ReadResult::Missing:
            break;
        case ReadResult::Unreadable:
            Debug::LogError(
                fmt::format("PlayerPrefs: {} {}; trying the backup", file_.string(), error));
            break;
        case ReadResult::Broken:
            Debug::LogError(fmt::format("PlayerPrefs: {} is corrupt ({}); trying the backup",
                                        file_.string(), error));
            MoveAside(file_);
            break;
    }

    const fs::path backup = backupPath();
    error.clear();
    switch (Read(backup, values, error)) {
        case ReadResult::Loaded:
            ReplaceAll(std::move(values));
            Debug::LogWarning(fmt::format("PlayerPrefs: loaded {} values from the backup {}",
                                          this->values().size(), backup.string()));
            // The next save writes a good main file again.
            SetDirty(true);
            return;
        case ReadResult::Missing:
            break;
        case ReadResult::Unreadable:
            Debug::LogError(
                fmt::format("PlayerPrefs: {} {}; starting empty", backup.string(), error));
            break;
        case ReadResult::Broken:
            Debug::LogError(fmt::format("PlayerPrefs: {} is corrupt ({}); starting empty",
                                        backup.string(), error));
            MoveAside(backup);
            break;
    }
    ReplaceAll({});
    SetDirty(false);
}

bool FilePrefsStore::Save() {
    if (!dirty()) return true;
    std::error_code ec;
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError(
            fmt::format("PlayerPrefs: cannot create {}: {}", folder.string(), ec.message()));
        return false;
    }
    std::string error;
    if (fileIsGood_ && fs::exists(file_, ec) && !AtomicFile::Backup(file_, backupPath(), error)) {
        // The new save matters more than the old copy.
        Debug::LogWarning(fmt::format("PlayerPrefs: could not keep a backup: {}", error));
        error.clear();
    }
    if (!AtomicFile::Write(file_, Encode(values()), error)) {
        Debug::LogError(fmt::format("PlayerPrefs: could not save {}: {}", file_.string(), error));
        return false;
    }
    fileIsGood_ = true;
    SetDirty(false);
    return true;
}

}  // namespace engine
