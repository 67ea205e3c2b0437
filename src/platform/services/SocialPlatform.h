#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsParameters.h"

namespace engine {

// The social platform: initialisation, app activation and app events.
// Callbacks arrive on the main thread, from Advance.
class SocialPlatform {
public:
    using Parameters = std::map<std::string, AnalyticsParameters::Value, std::less<>>;

    virtual ~SocialPlatform() = default;
    virtual bool IsInitialized() const = 0;
    // onHideGame gets true when the game is shown again, false when the
    // platform's own screen hides it.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const Parameters& parameters) = 0;
    // Once per frame, on unscaled time: pending callbacks are delivered here.
    virtual void Advance(float /*unscaledDeltaTime*/) {}
};

}  // namespace engine
