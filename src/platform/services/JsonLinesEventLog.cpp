#include "platform/services/JsonLinesEventLog.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

JsonLinesEventLog::JsonLinesEventLog(fs::path path) : path_(std::move(path)) {}

bool JsonLinesEventLog::Open() {
    if (out_.is_open()) return true;
    if (failed_) return false;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        failed_ = true;
        Debug::LogError(fmt::format("event log {}: cannot create its folder: {}", path_.string(), ec.message()));
        return false;
    }
    out_.open(path_, std::ios::out | std::ios::app);
    if (!out_.is_open()) {
        failed_ = true;
        Debug::LogError(fmt::format("event log {}: cannot open: {}", path_.string(), std::strerror(errno)));
        return false;
    }
    return true;
}

void JsonLinesEventLog::Write(const EventRecord& record) {
    if (!Open()) {
        ++dropped_;
        return;
    }
    // Names and parameters may come from outside (impressions): replace invalid
    // UTF-8 rather than throw and lose the line.
    out_ << record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        out_.close();
        ++dropped_;
        Debug::LogError(fmt::format("event log {}: write failed", path_.string()));
        return;
    }
    ++written_;
}

}  // namespace engine
