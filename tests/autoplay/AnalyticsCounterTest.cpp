// The counter in front of the analytics platform: every call by name, passed on unchanged.
#include <gtest/gtest.h>

#include <memory>

#include "autoplay/AnalyticsCounter.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/ServicesSystem.h"
#include "services/Analytics.h"
#include "support/World.h"

namespace {

TEST(AnalyticsCounter, CountsEveryCallByNameAndPassesItOn) {
    testing_support::World world;
    engine::ServicesSystem& services = engine::ServicesSystem::Current();
    auto counter = autoplay::InstallAnalyticsCounter();
    Corvane::Analytics::LevelStarted(1);
    Corvane::Analytics::LevelCompleted(1);
    Corvane::Analytics::LevelStarted(2);
    Corvane::Analytics::LevelFailed(2);
    Corvane::Analytics::Event("3x_rw_success", 1);
    Corvane::Analytics::Event("3x_rw_success", 2);
    Corvane::Analytics::Event("", 2);  // sends nothing

    EXPECT_EQ(counter->Count("level_start"), 2);
    EXPECT_EQ(counter->Count("level_complete"), 1);
    EXPECT_EQ(counter->Count("level_fail"), 1);
    EXPECT_EQ(counter->Count("3x_rw_success"), 2);
    EXPECT_EQ(counter->Count("never_sent"), 0);
    EXPECT_EQ(counter->counts().size(), 4u);
    EXPECT_EQ(counter->counts().begin()->first, "3x_rw_success") << "listed by name";
    // The platform behind it still logs each of them.
    ASSERT_NE(services.recorder(), nullptr);
    EXPECT_EQ(services.recorder()->Count("analytics", "3x_rw_success"), 2);
}

}  // namespace
