/*
 * Turns level progress and custom events into stamped records and writes them to the shared sink.
 */
#include "platform/services/LocalAnalyticsPlatform.h"

#include <string>
#include <variant>

namespace engine {

void LocalAnalyticsPlatform::Progress(const char* name, int level) {
    EventRecord record = EventRecord::Now(kService, name);
    record.level = level;
    sink_->Write(record);
}

void LocalAnalyticsPlatform::CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) {
    EventRecord record = EventRecord::Now(kService, std::string(name));
    record.level = level;
    for (const auto& [key, value] : parameters.entries()) {
        // Stores each value under its own type, so an int becomes a JSON number and a string a
        // JSON string.
        std::visit([&](const auto& v) { record.params[key] = v; }, value);
    }
    sink_->Write(record);
}

}  // namespace engine
