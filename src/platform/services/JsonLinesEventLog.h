#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/EventSink.h"

namespace engine {

// Appends one JSON object per line to a file (created with its folders on the
// first event). Each line goes out in one write to a file opened for
// appending, so a crash loses nothing already reported and cuts at most the
// line being written; a cut last line found on opening is ended first, so the
// next line stays whole. Past `maxBytes` the file is moved to FILE.1 (the one
// before that is dropped) and a new one started. A file that cannot be opened
// or written is reported once as an error; later events are then dropped.
class JsonLinesEventLog final : public EventSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesEventLog(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesEventLog() override;
    JsonLinesEventLog(const JsonLinesEventLog&) = delete;
    JsonLinesEventLog& operator=(const JsonLinesEventLog&) = delete;

    void Write(const EventRecord& record) override;

    const std::filesystem::path& path() const { return path_; }
    // Where the file goes when it is rotated: events.jsonl -> events.jsonl.1.
    std::filesystem::path previousPath() const;
    int written() const { return written_; }
    int dropped() const { return dropped_; }

    // The events of a log file, oldest first; a line that does not parse (the
    // cut end of a killed write) is skipped and counted in `skipped`.
    static std::vector<nlohmann::ordered_json> Read(const std::filesystem::path& file, int* skipped = nullptr);

private:
    bool Open();
    void Close();
    bool Rotate();
    void Fail(const std::string& what);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    int written_ = 0;
    int dropped_ = 0;
};

}  // namespace engine
