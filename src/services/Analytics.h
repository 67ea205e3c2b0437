#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/ProgressionEventType.h"

namespace Corvane {

// The one way game events reach the analytics platform: each carries the level
// number its sender chose. Pending parameters are attached to the next custom
// event; only 32-bit integers, strings and 32-bit floats pass, anything else
// (and an empty value) is dropped. Main thread only; the state is reset when
// an engine shuts down.
class Analytics {
public:
    Analytics() = delete;

    static constexpr const char* LEVEL = "level";
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";

    using Parameters = std::vector<std::pair<std::string, std::any>>;

    // An empty name sends nothing and keeps the pending parameters.
    static void Event(std::string_view eventName, int level);
    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);
    static void ProgressionEvent(ProgressionEventType type, int level);
    static void ResetProgressionState();
    // Adds or replaces a pending parameter.
    static void SetParam(std::string_view key, std::any val);
    // An app event on the social platform once it is initialised; else nothing.
    static void SocialEvent(std::string_view eventName, std::optional<float> valueToSum = std::nullopt,
                            const std::map<std::string, std::any>& parameters = {});

    static int lastLevel();
    static ProgressionEventType lastProgressionEventType();
    // The pending parameters, in the order first set.
    static const Parameters& dict();
};

}  // namespace Corvane
