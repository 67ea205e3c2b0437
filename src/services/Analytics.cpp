/*
 * Passes game events on to the analytics and social platforms, with one static State behind the
 * analytics calls. SetParam fills the pending list; Event filters it through Passable, sends it
 * and empties it. Level events go through Progress, which sends no parameters but empties the list
 * as well, so a parameter set before a level event does not reach a later custom event.
 * SocialEvent brings its own parameters and leaves the State alone.
 */
#include "services/Analytics.h"

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsParameters.h"
#include "platform/services/ServicesSystem.h"

namespace Corvane {

namespace {

struct State {
    int lastLevel = -1;
    ProgressionEventType lastProgressionEventType = ProgressionEventType::None;
    Analytics::Parameters dict;
    State() { dict.reserve(8); }
};

// The initialiser only registers the reset. The reset calls state() itself, so it must not run
// until `s` is built: entering a static's initialisation again from within is undefined.
State& state() {
    static State s = [] {
        engine::RegisterStaticReset([] { state() = State{}; });
        return State{};
    }();
    return s;
}

// The value as the platform takes it, by its actual type; nothing for the rest.
std::optional<engine::AnalyticsParameters::Value> Passable(const std::any& value) {
    // The pointer form of any_cast matches the exact type and converts nothing: 1.5f passes, while
    // 1.5 is a double and is dropped, as are bool and 64-bit integers.
    if (!value.has_value()) return std::nullopt;
    if (const auto* i = std::any_cast<std::int32_t>(&value)) return *i;
    if (const auto* f = std::any_cast<float>(&value)) return *f;
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    // A string literal put into std::any is held as const char*, so it lands here. Null is dropped
    // because a std::string cannot be built from it.
    if (const auto* c = std::any_cast<const char*>(&value)) {
        if (*c == nullptr) return std::nullopt;
        return std::string(*c);
    }
    if (const auto* v = std::any_cast<std::string_view>(&value)) return std::string(*v);
    return std::nullopt;
}

void Progress(ProgressionEventType type, int level) {
    State& s = state();
    engine::AnalyticsPlatform& platform = engine::ServicesSystem::Current().analytics();
    switch (type) {
        case ProgressionEventType::Started: platform.LevelStarted(level); break;
        case ProgressionEventType::Completed: platform.LevelCompleted(level); break;
        case ProgressionEventType::Failed: platform.LevelFailed(level); break;
        // Returns before the State is touched, so the last level, its type and the pending
        // parameters all stay.
        case ProgressionEventType::None: return;
    }
    s.lastLevel = level;
    s.lastProgressionEventType = type;
    s.dict.clear();
}

}  // namespace

void Analytics::Event(std::string_view eventName, int level) {
    if (eventName.empty()) return;
    State& s = state();
    engine::AnalyticsParameters parameters;
    // A value that cannot be passed is skipped alone; the others still go with the event. The
    // clear below discards it too, so it is not tried again.
    for (const auto& [key, value] : s.dict) {
        if (auto passable = Passable(value)) parameters.Set(key, std::move(*passable));
    }
    engine::ServicesSystem::Current().analytics().CustomEvent(eventName, level, parameters);
    s.dict.clear();
}

void Analytics::LevelStarted(int level) { Progress(ProgressionEventType::Started, level); }
void Analytics::LevelCompleted(int level) { Progress(ProgressionEventType::Completed, level); }
void Analytics::LevelFailed(int level) { Progress(ProgressionEventType::Failed, level); }

void Analytics::ProgressionEvent(ProgressionEventType type, int level) {
    switch (type) {
        case ProgressionEventType::Started: LevelStarted(level); break;
        case ProgressionEventType::Completed: LevelCompleted(level); break;
        case ProgressionEventType::Failed: LevelFailed(level); break;
        case ProgressionEventType::None: break;
    }
}

// Resets the progression record only; pending parameters stay for the next event.
void Analytics::ResetProgressionState() {
    State& s = state();
    s.lastLevel = -1;
    s.lastProgressionEventType = ProgressionEventType::None;
}

void Analytics::SetParam(std::string_view key, std::any val) {
    State& s = state();
    // Replacing a value keeps its place in the list: setting a = 1, b = 2, then a = 3 leaves a =
    // 3, b = 2.
    for (auto& [k, v] : s.dict) {
        if (k == key) {
            v = std::move(val);
            return;
        }
    }
    s.dict.emplace_back(std::string(key), std::move(val));
}

void Analytics::SocialEvent(std::string_view eventName, std::optional<float> valueToSum,
                            const std::map<std::string, std::any>& parameters) {
    engine::SocialPlatform& social = engine::ServicesSystem::Current().social();
    if (!social.IsInitialized()) return;
    engine::SocialPlatform::Parameters passed;
    for (const auto& [key, value] : parameters) {
        if (auto passable = Passable(value)) passed.emplace(key, std::move(*passable));
    }
    social.LogAppEvent(eventName, valueToSum, passed);
}

int Analytics::lastLevel() { return state().lastLevel; }
ProgressionEventType Analytics::lastProgressionEventType() { return state().lastProgressionEventType; }
// This refers to the live list, so a later SetParam, Event or level event changes what the caller
// sees.
const Analytics::Parameters& Analytics::dict() { return state().dict; }

}  // namespace Corvane
