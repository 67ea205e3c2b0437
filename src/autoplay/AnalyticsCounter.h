#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/services/AnalyticsPlatform.h"

namespace autoplay {

// Stands in front of the analytics platform and counts every call by its
// event name (level progress as "level_start", "level_complete" and
// "level_fail") before passing it on unchanged.
class AnalyticsCounter final : public engine::AnalyticsPlatform {
public:
    explicit AnalyticsCounter(std::shared_ptr<engine::AnalyticsPlatform> inner) : inner_(std::move(inner)) {}

    void LevelStarted(int level) override;
    void LevelCompleted(int level) override;
    void LevelFailed(int level) override;
    void CustomEvent(std::string_view name, int level, const engine::AnalyticsParameters& parameters) override;

    // Sorted by name, so a report lists them the same way every run.
    const std::map<std::string, int, std::less<>>& counts() const { return counts_; }
    int Count(std::string_view name) const;

private:
    void Add(std::string_view name);

    std::shared_ptr<engine::AnalyticsPlatform> inner_;
    std::map<std::string, int, std::less<>> counts_;
};

// Gives the current engine a counter in front of the local analytics
// platform on its event log; the services keep it alive.
std::shared_ptr<AnalyticsCounter> InstallAnalyticsCounter();

}  // namespace autoplay
