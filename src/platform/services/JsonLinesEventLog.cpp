#include "platform/services/JsonLinesEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes all of `text`; false with errno set when the file takes no more.
bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// True when the file's last byte is not a line end: a write was cut there.
bool EndsMidLine(int fd, std::uintmax_t size) {
    if (size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n';
}

}  // namespace

JsonLinesEventLog::JsonLinesEventLog(fs::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesEventLog::~JsonLinesEventLog() { Close(); }

fs::path JsonLinesEventLog::previousPath() const {
    fs::path previous = path_;
    previous += ".1";
    return previous;
}

void JsonLinesEventLog::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void JsonLinesEventLog::Fail(const std::string& what) {
    failed_ = true;
    Close();
    Debug::LogError(fmt::format("event log {}: {}", path_.string(), what));
}

bool JsonLinesEventLog::Open() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        Fail(fmt::format("cannot create its folder: {}", ec.message()));
        return false;
    }
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(fmt::format("cannot open: {}", std::strerror(errno)));
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    // A run killed mid-line left a cut line: end it, so it alone is lost
    // (read and write: the last byte is read back).
    if (EndsMidLine(fd_, size_)) {
        if (!WriteAll(fd_, "\n")) {
            Fail(fmt::format("write failed: {}", std::strerror(errno)));
            return false;
        }
        ++size_;
    }
    return true;
}

bool JsonLinesEventLog::Rotate() {
    Close();
    std::error_code ec;
    fs::rename(path_, previousPath(), ec);
    if (ec) {
        Fail(fmt::format("cannot move it to {}: {}", previousPath().string(), ec.message()));
        return false;
    }
    return Open();
}

void JsonLinesEventLog::Write(const EventRecord& record) {
    if (!Open()) {
        ++dropped_;
        return;
    }
    // Names and parameters may come from outside (impressions): replace invalid
    // UTF-8 rather than throw and lose the line.
    const std::string line =
        record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (size_ > 0 && size_ + line.size() > maxBytes_ && !Rotate()) {
        ++dropped_;
        return;
    }
    if (!WriteAll(fd_, line)) {
        Fail(fmt::format("write failed: {}", std::strerror(errno)));
        ++dropped_;
        return;
    }
    size_ += line.size();
    ++written_;
}

std::vector<nlohmann::ordered_json> JsonLinesEventLog::Read(const fs::path& file, int* skipped) {
    std::vector<nlohmann::ordered_json> events;
    int bad = 0;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        try {
            events.push_back(nlohmann::ordered_json::parse(line));
        } catch (const nlohmann::json::exception&) {
            ++bad;
        }
    }
    if (skipped != nullptr) *skipped = bad;
    return events;
}

}  // namespace engine
