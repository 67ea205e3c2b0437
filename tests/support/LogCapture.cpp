/*
 * Records each line the engine logs during the object's lifetime and answers counts over that
 * list, with the console setting saved at the start and restored at the end.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture(bool echo) : consoleWas_(engine::Debug::ConsoleEnabled()) {
    if (!echo) engine::Debug::SetConsoleEnabled(false);
    // The handler captures this, so the object must stay where it is, and the destructor has to
    // remove the sink before lines_ goes away.
    sink_ = engine::Debug::AddSink(
        [this](engine::LogLevel level, std::string_view text) { lines_.push_back(Line{level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveSink(sink_);
    engine::Debug::SetConsoleEnabled(consoleWas_);
}

int LogCapture::Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level && line.text == text;
    return n;
}

int LogCapture::CountContaining(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level && line.text.find(fragment) != std::string::npos;
    return n;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level;
    return n;
}

std::string LogCapture::Dump() const {
    // Indexed by the numeric value of the level, so the order must match engine::LogLevel; a level
    // added there needs a name here.
    static constexpr const char* kNames[] = {"info", "warning", "error"};
    std::string out;
    for (const Line& line : lines_) {
        out += "[";
        out += kNames[static_cast<int>(line.level)];
        out += "] ";
        out += line.text;
        out += "\n";
    }
    return out;
}

}  // namespace testing_support
