#include "platform/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/LogFilter.h"

namespace engine {

namespace {

struct SinkEntry {
    int id;
    Debug::Sink fn;
    bool removed = false;
};

struct LogState {
    // Recursive so a sink may add or remove sinks; a nested line is routed to the
    // console by `delivering` and never re-enters the sinks.
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<SinkEntry>> sinks;  // stable addresses while a sink runs
    int nextId = 1;
    bool delivering = false;
    bool hasRemoved = false;
    std::atomic<bool> console{true};
};

LogState& State() {
    // Never destroyed: static destructors and detached workers may still log at exit.
    static LogState* state = new LogState;
    return *state;
}

void WriteConsole(LogLevel level, std::string_view message) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Warning ? "[warning] "
                         : level == LogLevel::Error ? "[error] "
                                                    : "";
    std::fputs(prefix, out);
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    if (level != LogLevel::Info) std::fflush(out);
}

void CompactSinks(LogState& s) {
    if (!s.hasRemoved) return;
    std::erase_if(s.sinks, [](const std::unique_ptr<SinkEntry>& e) { return e->removed; });
    s.hasRemoved = false;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (!LogFilter::IsEnabled(level)) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console.load(std::memory_order_relaxed)) WriteConsole(level, message);
    if (s.delivering) return;  // logged from inside a sink on this thread
    s.delivering = true;
    struct Done {
        LogState& s;
        ~Done() {
            s.delivering = false;
            CompactSinks(s);
        }
    } done{s};
    // Sinks added while delivering get the next line, not this one.
    const std::size_t count = s.sinks.size();
    for (std::size_t i = 0; i < count; ++i) {
        SinkEntry& e = *s.sinks[i];
        if (e.removed) continue;
        // Logging never throws at its caller; a broken sink is reported on the console.
        try {
            e.fn(level, message);
        } catch (const std::exception& ex) {
            WriteConsole(LogLevel::Error, std::string("log sink threw: ") + ex.what());
        } catch (...) {
            WriteConsole(LogLevel::Error, "log sink threw");
        }
    }
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.push_back(std::make_unique<SinkEntry>(SinkEntry{id, std::move(sink)}));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    // Waits for a line being delivered on another thread, so the sink is not
    // running (or about to run) once this returns.
    std::lock_guard lock(s.mutex);
    for (auto& e : s.sinks) {
        if (e->id == id && !e->removed) {
            e->removed = true;
            s.hasRemoved = true;
        }
    }
    if (!s.delivering) CompactSinks(s);
}

void Debug::SetConsoleEnabled(bool enabled) { State().console.store(enabled); }

bool Debug::ConsoleEnabled() { return State().console.load(); }

std::string_view Debug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
