/*
 * Checks the banner's height, worked out from the screen density, and the backdrop that is visible
 * while a banner is. The backdrop case takes a simulated banner through loading, collapsing,
 * expanding and a failed load, with a step after each change so that the news can arrive.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/BannerBGEnabler.h"
#include "services/BannerResizer.h"
#include "ServicesFixture.h"

namespace {

class BannerTest : public servicestest::ServicesFixture {};

TEST_F(BannerTest, HeightFollowsTheScreenDensityUpTo330Dpi) {
    // The height is dpi * 54 / 160, with dpi capped at 330. So 125 gives 42.19, rounded to 42, and
    // 330 gives 111.375, rounded to 111, as do 480 and 1000.
    const struct {
        float dpi;
        int height;
    } cases[] = {{480.0f, 111}, {160.0f, 54}, {320.0f, 108}, {330.0f, 111}, {1000.0f, 111},
                   {120.0f, 40} /* 40.5 rounds to even */, {125.0f, 42}};
    for (const auto& c : cases) EXPECT_EQ(BannerResizer::BannerHeight(c.dpi), c.height) << c.dpi;
}

TEST_F(BannerTest, ResizerSetsItsOwnHeightOnCreationKeepingTheWidth) {
    engine::Engine::Current().System<engine::InputSystem>().virtualInput().SetScreen(1080, 1920, 480.0f);
    // Lets the new screen take effect before the resizer reads its density.
    world().Step();
    GameObject* go = world().Create("Banner");
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(Vector2(700.0f, 10.0f));
    go->AddComponent<BannerResizer>();
    EXPECT_EQ(rect->sizeDelta(), Vector2(700.0f, 111.0f));
}

TEST_F(BannerTest, BackdropFollowsTheBanner) {
    engine::SimulatedAdsSettings s;
    s.readyDelay = 0.0f;
    engine::SimulatedAdsPlatform& ads = UseAds(s);
    GameObject* backdrop = nullptr;
    world().Build([&] {
        auto* enabler = world().CreateWith<BannerBGEnabler>("BannerBG");
        backdrop = world().Create("Backdrop", &enabler->transform());
        backdrop->SetActive(false);
        enabler->bg = backdrop;
    });
    world().CreateWith<AdManager>("AdManager");
    world().Step(2);  // ready, then the banner loads
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(world().log().Count(engine::LogLevel::Info, "Banner Loaded"), 2) << "the manager and the backdrop log it";

    ads.SetBannerExpanded(false);
    world().Step();
    EXPECT_FALSE(backdrop->activeSelf());
    ads.SetBannerExpanded(true);
    world().Step();
    EXPECT_TRUE(backdrop->activeSelf());

    // The next load now fails, which must hide a backdrop that is showing.
    ads.SetOutcome(engine::AdOutcome::None);
    ads.LoadBanner();
    world().Step();
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Banner Failed"));
}

}  // namespace
