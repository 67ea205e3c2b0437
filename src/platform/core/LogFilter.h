#pragma once
#include <atomic>

#include "platform/core/Debug.h"

namespace engine {

// The lowest level a log line must have to go anywhere (default: Info, every
// line). IsEnabled is one load, so a per-frame line built behind it costs
// nothing while its level is off.
class LogFilter {
public:
    static void SetMinimumLevel(LogLevel level) { minimum_.store(level, std::memory_order_relaxed); }
    static LogLevel MinimumLevel() { return minimum_.load(std::memory_order_relaxed); }
    static bool IsEnabled(LogLevel level) { return level >= MinimumLevel(); }

private:
    static inline std::atomic<LogLevel> minimum_{LogLevel::Info};
};

}  // namespace engine
