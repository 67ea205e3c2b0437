#pragma once
#include <memory>

#include "platform/services/AnalyticsPlatform.h"
#include "platform/services/EventSink.h"

namespace engine {

// Records analytics to the event log as service "analytics": level progress
// as "level_start", "level_complete" and "level_fail", custom events under
// their own name; every line carries the level and the parameters.
class LocalAnalyticsPlatform final : public AnalyticsPlatform {
public:
    static constexpr const char* kService = "analytics";

    explicit LocalAnalyticsPlatform(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {}

    void LevelStarted(int level) override { Progress("level_start", level); }
    void LevelCompleted(int level) override { Progress("level_complete", level); }
    void LevelFailed(int level) override { Progress("level_fail", level); }
    void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) override;

private:
    void Progress(const char* name, int level);

    std::shared_ptr<EventSink> sink_;
};

}  // namespace engine
