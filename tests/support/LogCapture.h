#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"

namespace testing_support {

// Collects every log line while alive and keeps the console quiet, so tests can
// assert on the exact messages the game writes.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Lines equal to `text` (or containing it, for Contains/CountContaining).
    int Count(engine::LogLevel level, std::string_view text) const;
    int CountContaining(engine::LogLevel level, std::string_view fragment) const;
    bool Contains(engine::LogLevel level, std::string_view fragment) const {
        return CountContaining(level, fragment) > 0;
    }
    int Count(engine::LogLevel level) const;
    void Clear() { lines_.clear(); }
    std::string Dump() const;  // for failure messages

private:
    std::vector<Line> lines_;
    int sink_ = 0;
    bool consoleWas_ = true;
};

}  // namespace testing_support
