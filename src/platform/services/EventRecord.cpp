/*
 * Builds event records and turns them into JSON, whose ordered type keeps keys in the order
 * assigned here.
 */
#include "platform/services/EventRecord.h"

#include <utility>

#include "platform/core/Engine.h"

namespace engine {

EventRecord EventRecord::Now(std::string service, std::string name) {
    EventRecord record;
    if (Engine* engine = Engine::TryCurrent()) record.time = engine->time().unscaledTime;
    record.service = std::move(service);
    record.name = std::move(name);
    return record;
}

nlohmann::ordered_json EventRecord::ToJson() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = time;
    line["service"] = service;
    line["name"] = name;
    // Tests whether a level is present, not its value, so level 0 is still written.
    if (level) line["level"] = *level;
    line["params"] = params;
    return line;
}

}  // namespace engine
