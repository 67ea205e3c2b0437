#pragma once
#include <string_view>

#include "platform/services/AnalyticsParameters.h"

namespace engine {

// The publisher's analytics platform: level progress and custom events, each
// with a level number. Main thread only.
class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted(int level) = 0;
    virtual void LevelFailed(int level) = 0;
    virtual void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) = 0;
};

}  // namespace engine
