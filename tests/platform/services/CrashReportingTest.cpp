/*
 * Checks the local crash reporting service: its dependency check answers on a worker thread, and
 * its events go to a shared recorder while collection is on. Tests pass in their own check
 * function to choose the status or the delay. Results from the worker are read only after waiting
 * for it, either by an explicit call or through the service's destructor.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/services/EventRecorder.h"
#include "platform/services/LocalCrashReporting.h"
#include "support/World.h"

namespace {

using engine::DependencyStatus;

TEST(LocalCrashReporting, DependencyCheckContinuesOnAWorkerThread) {
    testing_support::World world;
    auto recorder = std::make_shared<engine::EventRecorder>();
    engine::LocalCrashReporting service(recorder, [] { return DependencyStatus::UnavailableMissing; });
    std::atomic<bool> ran{false};
    std::thread::id worker;
    DependencyStatus seen = DependencyStatus::Available;
    service.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        worker = std::this_thread::get_id();
        seen = status;
        ran = true;
    });
    // worker and seen are plain variables written by the other thread, so they may be read only
    // once this wait has returned.
    service.WaitForDependencyChecks();
    ASSERT_TRUE(ran);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(seen, DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(engine::DependencyStatusName(seen), "UnavailableMissing");
}

TEST(LocalCrashReporting, EventsAreKeptInOrderWhileCollectionIsOn) {
    testing_support::World world;
    auto recorder = std::make_shared<engine::EventRecorder>();
    engine::LocalCrashReporting service(recorder);
    using Value = engine::CrashReportingService::Value;
    // z is given before a, and the dump below must keep that order instead of sorting the keys.
    service.LogEvent("ad_impression", {{"z", Value(std::string("first"))}, {"a", Value(0.5)}});
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("dropped", {});
    // An event logged while collection is off is counted and discarded. Turning collection on
    // again does not bring it back.
    EXPECT_EQ(service.droppedEvents(), 1);
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("kept", {});

    ASSERT_EQ(recorder->records().size(), 2u);
    const engine::EventRecord& first = recorder->records()[0];
    EXPECT_EQ(first.service, "crash_reporting");
    EXPECT_EQ(first.params.dump(), R"({"z":"first","a":0.5})");
    EXPECT_EQ(recorder->records()[1].name, "kept");
}

TEST(LocalCrashReporting, DestructionWaitsForARunningCheck) {
    testing_support::World world;
    std::atomic<bool> finished{false};
    {
        engine::LocalCrashReporting service(std::make_shared<engine::EventRecorder>(), [] {
            // The delay keeps the check running when the scope closes, so the destructor really
            // has something to wait for.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return DependencyStatus::Available;
        });
        service.CheckAndFixDependenciesAsync([&](DependencyStatus) {
            // The callback uses the service while its destructor is waiting, so the wait has to
            // come before any part this call needs is torn down.
            service.DefaultApp();
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

}  // namespace
