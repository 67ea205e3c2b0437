#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One event of an outside service as the local backends keep it: when (unscaled
// game seconds), which service, the name, the level it carries and its
// parameters in the order they were given.
struct EventRecord {
    double time = 0.0;
    std::string service;
    std::string name;
    std::optional<int> level;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();

    // Stamped with the current engine's unscaled time (0 without an engine).
    static EventRecord Now(std::string service, std::string name);

    // {"time":..,"service":..,"name":..,"level":..,"params":{..}}; no "level" when it has none.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace engine
