#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/RunReport.h"
#include "platform/services/AnalyticsPlatform.h"

namespace autoplay {

// Stands in front of the analytics platform and counts every call by its
// event name (level progress as "level_start", "level_complete" and
// "level_fail") before passing it on unchanged, in all and by the level
// number the call carries.
class AnalyticsCounter final : public engine::AnalyticsPlatform {
public:
    using Counts = std::map<std::string, int, std::less<>>;

    explicit AnalyticsCounter(std::shared_ptr<engine::AnalyticsPlatform> inner) : inner_(std::move(inner)) {}

    void LevelStarted(int level) override;
    void LevelCompleted(int level) override;
    void LevelFailed(int level) override;
    void CustomEvent(std::string_view name, int level, const engine::AnalyticsParameters& parameters) override;

    // Sorted by name, so a report lists them the same way every run.
    const Counts& counts() const { return counts_; }
    int Count(std::string_view name) const;
    // The calls that carried this level number. The meta screens send the
    // level just won, so a level's number gathers its run and what followed
    // it up to the next level's start.
    int CountAt(int level, std::string_view name) const;

    // How many room items stand unlocked; read at each level start and when
    // the figures are asked for, and the growth put to the level last completed.
    std::function<int()> unlockedRoomItems;
    int RoomItemsUnlockedAt(int level) const;

    // Fills the per-level meta figures of each record from the counts.
    void FillLevelFigures(std::vector<LevelRecord>& records);

private:
    void Add(std::string_view name, int level);
    void SettleRoomItems();

    std::shared_ptr<engine::AnalyticsPlatform> inner_;
    Counts counts_;
    std::map<int, Counts> byLevel_;
    std::map<int, int> roomItemsByLevel_;
    int lastCompleted_ = 0;
    int roomItemsSeen_ = -1;  // not read yet
};

// Gives the current engine a counter in front of the local analytics
// platform on its event log; the services keep it alive. Its room item
// reading counts the room catalogue's unlocked items.
std::shared_ptr<AnalyticsCounter> InstallAnalyticsCounter();

}  // namespace autoplay
