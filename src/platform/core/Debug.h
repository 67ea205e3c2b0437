#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Log lines go to every registered sink and, unless disabled, to the console
// (info to stdout; warnings and errors to stderr as "[warning] " / "[error] ").
// Safe to call from any thread. Sinks are called one line at a time, never
// concurrently, so a sink needs no lock of its own; after RemoveSink returns the
// sink is not called again. A line logged from inside a sink goes to the
// console only (no recursion into the sinks). An exception from a sink is
// reported on stderr and not passed to the caller.
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void LogFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogWarningFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogErrorFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    static int AddSink(Sink sink);  // returns an id > 0
    static void RemoveSink(int id);  // unknown ids are ignored
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static std::string_view LevelName(LogLevel level);  // "info", "warning", "error"
};

}  // namespace engine
