#include "autoplay/AnalyticsCounter.h"

#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/ServicesSystem.h"

namespace autoplay {

void AnalyticsCounter::Add(std::string_view name) {
    auto it = counts_.find(name);
    if (it == counts_.end()) it = counts_.emplace(std::string(name), 0).first;
    ++it->second;
}

int AnalyticsCounter::Count(std::string_view name) const {
    const auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void AnalyticsCounter::LevelStarted(int level) {
    Add("level_start");
    if (inner_) inner_->LevelStarted(level);
}

void AnalyticsCounter::LevelCompleted(int level) {
    Add("level_complete");
    if (inner_) inner_->LevelCompleted(level);
}

void AnalyticsCounter::LevelFailed(int level) {
    Add("level_fail");
    if (inner_) inner_->LevelFailed(level);
}

void AnalyticsCounter::CustomEvent(std::string_view name, int level, const engine::AnalyticsParameters& parameters) {
    Add(name);
    if (inner_) inner_->CustomEvent(name, level, parameters);
}

std::shared_ptr<AnalyticsCounter> InstallAnalyticsCounter() {
    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    // The same local platform the services use, writing to the same event log.
    auto counter =
        std::make_shared<AnalyticsCounter>(std::make_shared<engine::LocalAnalyticsPlatform>(services.sharedEvents()));
    services.UseAnalytics(counter);
    return counter;
}

}  // namespace autoplay
