/*
 * Counts analytics calls by name and by level, then hands them to the inner platform if there is
 * one. Progress calls and custom events both go through Add, which feeds a total table and a
 * per-level table. Unlocked room items are worked out from the growth between two readings of
 * unlockedRoomItems. FillLevelFigures copies the results into the run's records, so it belongs
 * after the levels have been played.
 */
#include "autoplay/AnalyticsCounter.h"

#include "meta/rooms/LevelEndRoomItem.h"
#include "platform/data/Resources.h"
#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/ServicesSystem.h"

namespace autoplay {

namespace {

// The map's comparator accepts a string_view, so a string is built only the first time a name
// appears.
void AddTo(AnalyticsCounter::Counts& counts, std::string_view name) {
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
    ++it->second;
}

// Looks up without inserting, so asking for an unknown name gives 0 and adds no entry to the
// report.
int Find(const AnalyticsCounter::Counts& counts, std::string_view name) {
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

void AnalyticsCounter::Add(std::string_view name, int level) {
    AddTo(counts_, name);
    AddTo(byLevel_[level], name);
}

int AnalyticsCounter::Count(std::string_view name) const { return Find(counts_, name); }

int AnalyticsCounter::CountAt(int level, std::string_view name) const {
    const auto it = byLevel_.find(level);
    return it == byLevel_.end() ? 0 : Find(it->second, name);
}

int AnalyticsCounter::RoomItemsUnlockedAt(int level) const {
    const auto it = roomItemsByLevel_.find(level);
    return it == roomItemsByLevel_.end() ? 0 : it->second;
}

// Readings of 4, 4 and then 6, with level 7 completed before the last one, give level 7 two items.
// A lower reading adds nothing but becomes the new base.
void AnalyticsCounter::SettleRoomItems() {
    if (!unlockedRoomItems) return;
    const int now = unlockedRoomItems();
    // The first reading is where the run began: nothing of it was unlocked by this run.
    if (roomItemsSeen_ >= 0 && now > roomItemsSeen_) roomItemsByLevel_[lastCompleted_] += now - roomItemsSeen_;
    roomItemsSeen_ = now;
}

void AnalyticsCounter::LevelStarted(int level) {
    // Unlocks made since the previous start belong to the level completed before this one, so they
    // are booked before this level can complete and change lastCompleted_.
    SettleRoomItems();
    Add("level_start", level);
    if (inner_) inner_->LevelStarted(level);
}

void AnalyticsCounter::LevelCompleted(int level) {
    Add("level_complete", level);
    lastCompleted_ = level;
    if (inner_) inner_->LevelCompleted(level);
}

// A failure leaves lastCompleted_ alone, so later unlocks still go to the last level won.
void AnalyticsCounter::LevelFailed(int level) {
    Add("level_fail", level);
    if (inner_) inner_->LevelFailed(level);
}

void AnalyticsCounter::CustomEvent(std::string_view name, int level, const engine::AnalyticsParameters& parameters) {
    Add(name, level);
    if (inner_) inner_->CustomEvent(name, level, parameters);
}

void AnalyticsCounter::FillLevelFigures(std::vector<LevelRecord>& records) {
    // The last level's end screen unlocks before any next start reads it.
    SettleRoomItems();
    // The counts cover the whole run, so a level played twice adds up and two records of it get
    // the same figures.
    for (LevelRecord& r : records) {
        r.upgradesBought = CountAt(r.level, "inc_increased");
        r.roomItemsUnlocked = RoomItemsUnlockedAt(r.level);
        r.housesSold = CountAt(r.level, "sell_price") + CountAt(r.level, "sell_rw");
        r.adsWatched = CountAt(r.level, "rw_success") + CountAt(r.level, "inter_shown");
    }
}

std::shared_ptr<AnalyticsCounter> InstallAnalyticsCounter() {
    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    // The same local platform the services use, writing to the same event log.
    auto counter =
        std::make_shared<AnalyticsCounter>(std::make_shared<engine::LocalAnalyticsPlatform>(services.sharedEvents()));
    counter->unlockedRoomItems = [] {
        int unlocked = 0;
        for (const LevelEndRoomItem* item : engine::Resources::LoadAll<LevelEndRoomItem>("Rooms")) {
            if (item->unlocked != nullptr && item->IsUnlocked()) ++unlocked;
        }
        return unlocked;
    };
    // The room item reading is in place before the services receive the counter, so the first
    // level start can already take its baseline.
    services.UseAnalytics(counter);
    return counter;
}

}  // namespace autoplay
