#pragma once
#include <filesystem>
#include <fstream>

#include "platform/services/EventSink.h"

namespace engine {

// Appends one JSON object per line to a file (created with its folders on the
// first event). Each line is flushed as written, so a crash loses nothing
// already reported. A file that cannot be opened or written is reported once
// as an error; later events are then dropped.
class JsonLinesEventLog final : public EventSink {
public:
    explicit JsonLinesEventLog(std::filesystem::path path);

    void Write(const EventRecord& record) override;

    const std::filesystem::path& path() const { return path_; }
    int written() const { return written_; }
    int dropped() const { return dropped_; }

private:
    bool Open();

    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
    int written_ = 0;
    int dropped_ = 0;
};

}  // namespace engine
