#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace fuzzing {

// The input as text (it may hold any bytes, NUL included).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property of the code under test that the input broke: stop with a report,
// which the fuzzer keeps as a crash.
[[noreturn]] inline void Broken(std::string_view what) {
    engine::Debug::SetConsoleEnabled(true);
    engine::Debug::LogError(std::string("fuzz check failed: ") + std::string(what));
    std::abort();
}
inline void Check(bool holds, std::string_view what) {
    if (!holds) Broken(what);
}

// One engine for the whole run, with the log kept off the console: the code
// under test logs every fault it meets, and printing them would slow the
// search to a crawl.
inline engine::Engine& QuietEngine() {
    static const std::unique_ptr<engine::Engine> engine = [] {
        engine::Debug::SetConsoleEnabled(false);
        return std::make_unique<engine::Engine>(engine::EngineOptions{});
    }();
    return *engine;
}

}  // namespace fuzzing
