/*
 * Checks what a claim pays after its video: the level money times the multiplier that the pin
 * angle gives. Each case starts a run, links a claim, a pin and a label by hand, fixes the pin at
 * an angle and calls GiveReward(). The wallet, the haptic cues and the recorded analytics event
 * are then read a quarter of a second later.
 */
#include <gtest/gtest.h>

#include "meta/level_end/LevelCompleted3XRw.h"
#include "meta/level_end/RewardAmountSetter.h"
#include "meta/level_end/SliderPinMove.h"
#include "platform/services/EventRecorder.h"
#include "run/RunFixture.h"
#include "run/wallet/CollectibleUIHandler.h"

namespace {

using runtest::RunFixture;
using runtest::RunScene;

// The multiplied claim on a real level scene: the wallet, the level manager
// and the services the claim reaches.
class ClaimRewardTest : public RunFixture {
protected:
    struct Claim {
        LevelCompleted3XRw* reward;
        SliderPinMove* pin;
    };
    Claim BuildClaim(Ambergrid::Variables::IntVariable* money) {
        return world().Build([&] {
            auto* reward = world().CreateWith<LevelCompleted3XRw>("Claim");
            reward->levelCoinAmount = money;
            auto* pin = world().CreateWith<SliderPinMove>("Pin");
            auto* label = pin->gameObject().AddComponent<RewardAmountSetter>();
            // The links form a loop: the claim reaches the pin, the pin reaches the label, and the
            // label reaches the claim again.
            label->levelCompleted = reward;
            pin->rewardAmount = label;
            reward->pinMove = pin;
            return Claim{reward, pin};
        });
    }
};

TEST_F(ClaimRewardTest, TheVideoPaysTheLevelMoneyTimesThePinAndTellsTheWonLevel) {
    struct Case {
        float pinZ;
        int multiplier;
    };
    // With 10 as the level money, the three angles pay 20, 30 and 40.
    for (const Case c : {Case{-50.0f, 2}, Case{-25.0f, 3}, Case{-5.0f, 4}}) {
        SCOPED_TRACE(c.multiplier);
        RunScene s = BuildRun({.level = 3});
        world().Step(2);
        s.levelManager->levelMoneyAmount->SetValue(10);
        Claim claim = BuildClaim(s.levelManager->levelMoneyAmount);
        world().Step(2);
        // The pin is stopped first so that its own motion does not replace the angle set next.
        claim.pin->StopPin();
        claim.pin->transform().SetLocalEulerAngles({0.0f, 0.0f, c.pinZ});
        const int before = s.wallet->TotalDollars();
        haptics().Clear();
        services().recorder()->Clear();

        claim.reward->GiveReward();
        world().StepSeconds(0.25f);
        EXPECT_EQ(s.wallet->TotalDollars(), before + 10 * c.multiplier);
        // Two full pulses, a tenth of a second apart.
        ASSERT_EQ(haptics().cues().size(), 2u);
        for (const auto& cue : haptics().cues()) {
            EXPECT_FLOAT_EQ(cue.intensity, 1.0f);
            EXPECT_FLOAT_EQ(cue.sharpness, 1.0f);
        }
        const auto sent = services().recorder()->Named("analytics", "3x_rw_success");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front()->level, 2);  // the won level: the counter has moved on to 3
        // One fixture serves all three cases, so the claim and pin are removed before the next
        // pass builds its own.
        Object::Destroy(&claim.reward->gameObject());
        Object::Destroy(&claim.pin->gameObject());
        world().Step();
    }
}

}  // namespace
