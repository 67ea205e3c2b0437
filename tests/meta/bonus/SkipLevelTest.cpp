/*
 * Fires the success event of the rewarded button by hand, with no video shown, and checks that the
 * interstitial clock takes the current time, the level goes from 4 to 5 and the "Main" scene is
 * loaded again.
 */
#include <gtest/gtest.h>

#include "content/meta/BonusPrefabs.h"
#include "meta/bonus/SkipLevelRw.h"
#include "run/RunFixture.h"
#include "services/AdManager.h"
#include "services/RewardedButton.h"

namespace {

using runtest::RunFixture;

// The skip button on a level scene that the test can reload.
class SkipLevelTest : public RunFixture {
protected:
    SkipLevelTest() {
        RegisterBonusPrefabs();
        world().AddScene("Main", [this](Scene&) { ++loads_; });
        world().LoadScene("Main");
    }
    int loads_ = 0;
};

TEST_F(SkipLevelTest, TheSkipVideoRestartsTheInterstitialClockAndMovesToTheNextLevel) {
    BuildRun({.level = 4});
    GameObject* root =
        world().Build([] { return engine::Instantiate(*engine::Prefab::Find(kSkipLevelPrefab)); });
    auto* rewarded = root->GetComponentInChildren<RewardedButton>(true);
    ASSERT_NE(rewarded->gameObject().GetComponent<SkipLevelRw>(), nullptr);
    world().StepSeconds(3.0f);
    ASSERT_EQ(loads_, 1);

    rewarded->onSuccess.Invoke();
    EXPECT_FLOAT_EQ(AdManager::Instance()->lastInterstitialTime, Time::time());
    EXPECT_EQ(level()->Value(), 5);
    // The reload is checked one frame after the event; loads_ goes from 1, the load in the
    // constructor, to 2.
    world().Step();
    EXPECT_EQ(loads_, 2);
}

}  // namespace
