/*
 * Checks how the analytics controller and the social platform start, and that repeated scene loads
 * do not start them twice. The tests install a simulated service, create the component under test,
 * let frames or background checks complete, then read the service's counters and the recorded
 * events. Ad impressions are followed from the ads platform, or from a direct call to the
 * controller's static handler, to the two crash-reporting events they produce.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/LocalCrashReporting.h"
#include "platform/services/LocalSocialPlatform.h"
#include "services/AnalyticsServiceController.h"
#include "services/ThirdParty.h"
#include "ServicesFixture.h"

namespace {

using engine::DependencyStatus;
using engine::LogLevel;

class ServiceStartupTest : public servicestest::ServicesFixture {
protected:
    engine::LocalCrashReporting& UseCrashReporting(DependencyStatus status) {
        // The dependency check is replaced by a function returning the given status, so a test can
        // choose success or failure.
        auto service = std::make_shared<engine::LocalCrashReporting>(services().sharedEvents(), [status] { return status; });
        services().UseCrashReporting(service);
        return *service;
    }
    // A cast to a reference throws if another implementation is installed, so the test fails here
    // and not on misleading counters.
    engine::LocalSocialPlatform& Social() { return dynamic_cast<engine::LocalSocialPlatform&>(services().social()); }
};

TEST_F(ServiceStartupTest, ControllerScenesLoadedThreeTimesReportEachImpressionOnce) {
    engine::LocalCrashReporting& service = UseCrashReporting(DependencyStatus::Available);
    engine::SimulatedAdsSettings s;
    s.readyDelay = 0.0f;
    engine::SimulatedAdsPlatform& ads = UseAds(s);
    // The function runs at every load, so three loads create three controllers, of which one may
    // remain. A surplus one still listening would send the same impression again.
    world().AddScene("Main", [](engine::Scene&) { GameObject::Create("Services")->AddComponent<AnalyticsServiceController>(); });
    for (int i = 0; i < 3; ++i) world().LoadScene("Main");
    world().Step();
    EXPECT_EQ(engine::FindObjectsOfType<AnalyticsServiceController>().size(), 1u);
    EXPECT_NE(AnalyticsServiceController::Instance(), nullptr);

    // The flags below depend on the outcome of the dependency check, so the test waits for it
    // before reading them.
    service.WaitForDependencyChecks();
    EXPECT_TRUE(service.collectionEnabled());
    EXPECT_TRUE(service.appStarted());

    ads.Init("k7q2m9x4b");
    world().Step();
    ads.LoadBanner();  // one impression
    world().Step();
    const auto first = recorder().Named("crash_reporting", "ad_impression");
    const auto second = recorder().Named("crash_reporting", "custom_ad_impression");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // One impression goes out under two event names with identical parameters.
    EXPECT_EQ(first[0]->params, second[0]->params);
    // Joins the names in stored order. The expected order is not alphabetical, so it holds only if
    // the parameters keep their insertion order; a plain nlohmann::json object would sort
    // ad_format to the front.
    std::string names;
    for (const auto& [name, value] : first[0]->params.items()) names += name + ",";
    EXPECT_EQ(names, "ad_platform,ad_source,ad_unit_name,ad_format,value,currency,precision,");
}

TEST_F(ServiceStartupTest, ImpressionParametersInTableOrder) {
    engine::ImpressionData impression{"N", "U", "I", 0.0123, "R"};
    // Called without any controller in the world, which works because the handler is static.
    AnalyticsServiceController::OnImpressionTrackedEvent(impression);
    const auto sent = recorder().Named("crash_reporting", "ad_impression");
    ASSERT_EQ(sent.size(), 1u);
    const std::string platform(services().ads().MediationName());
    EXPECT_EQ(sent[0]->params.dump(), R"({"ad_platform":")" + platform +
                                          R"(","ad_source":"N","ad_unit_name":"U","ad_format":"I","value":0.0123,"currency":"USD","precision":"R"})");
    EXPECT_EQ(recorder().Count("crash_reporting", "custom_ad_impression"), 1);

    // Revenue is optional. Without it nothing is sent, so the total stays at the two events of the
    // first impression.
    impression.revenue.reset();
    AnalyticsServiceController::OnImpressionTrackedEvent(impression);
    EXPECT_EQ(recorder().Of("crash_reporting").size(), 2u) << "no revenue: no events";
}

TEST_F(ServiceStartupTest, UnavailableDependenciesStillSwitchCollectionOn) {
    engine::LocalCrashReporting& service = UseCrashReporting(DependencyStatus::UnavailablePermission);
    // Switched off beforehand, so that finding it on afterwards can only be the controller's
    // doing.
    service.SetAnalyticsCollectionEnabled(false);
    world().CreateWith<AnalyticsServiceController>("Services");
    service.WaitForDependencyChecks();
    EXPECT_TRUE(service.collectionEnabled());
    EXPECT_FALSE(service.appStarted());
    EXPECT_TRUE(world().log().Contains(LogLevel::Error, "UnavailablePermission"));
    AnalyticsServiceController::OnImpressionTrackedEvent({"N", "U", "I", 0.5, "R"});
    EXPECT_EQ(recorder().Count("crash_reporting", "ad_impression"), 1) << "impressions are still forwarded";
}

TEST_F(ServiceStartupTest, ThirdPartyInitialisesTheSocialPlatformThenActivates) {
    world().CreateWith<ThirdParty>("ThirdParty");
    EXPECT_EQ(Social().initCalls(), 1);
    // Activation has to wait for initialisation to complete, which happens during the next frame.
    EXPECT_EQ(Social().activations(), 0);
    world().Step();
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().activations(), 1);

    // The argument says whether the game is visible: false freezes time and true lets it run
    // again.
    Social().HideGame(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Social().HideGame(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A copy from a later scene removes itself and starts nothing.
    world().CreateWith<ThirdParty>("ThirdParty (2)");
    world().Step();
    EXPECT_EQ(engine::FindObjectsOfType<ThirdParty>().size(), 1u);
    EXPECT_EQ(Social().initCalls(), 1);
    EXPECT_EQ(Social().activations(), 1);
}

TEST_F(ServiceStartupTest, AlreadyInitialisedSocialPlatformIsActivatedAtOnce) {
    // This is the single Init call counted below. ThirdParty must find the platform ready and
    // activate it during its own creation, with no frame in between.
    Social().Init({}, {});
    world().Step();
    ASSERT_TRUE(Social().IsInitialized());
    world().CreateWith<ThirdParty>("ThirdParty");
    EXPECT_EQ(Social().activations(), 1);
    EXPECT_EQ(Social().initCalls(), 1) << "no new initialisation";
    EXPECT_EQ(recorder().Count("social", "activate_app"), 1);
}

}  // namespace
