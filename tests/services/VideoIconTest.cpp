/*
 * Checks the rocking video icon and the upgrade button that carries it. The icon tests sample the
 * rotation at fixed times through one shake cycle and into the next. The button tests switch
 * between the enabled and disabled looks, which differ in sprite, opacity and shake, and let the
 * fades finish before reading colours. A shared BoolVariable tells the button whether the offer
 * for the level has been used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/variables/BoolVariable.h"
#include "common/variables/Variable.h"
#include "platform/data/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/UpgradeButtonRw.h"
#include "services/VideoIconShake.h"
#include "ServicesFixture.h"

namespace {

using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::Variable;

// Brings the angle into the range -180 to 180, so a tilt of 345 degrees reads as -15 and can be
// compared with the signed marks.
float ZAngle(const Transform& t) {
    float z = engine::EulerAngles(t.localRotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

class VideoIconTest : public servicestest::ServicesFixture {};

TEST_F(VideoIconTest, ShakeRocksTheIconAndStopResetsIt) {
    auto* shake = world().CreateWith<VideoIconShake>("Icon");
    // A tilt left over from before, which ShakeIcon must reset to zero before it begins to rock.
    shake->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 40.0f));
    shake->ShakeIcon();
    EXPECT_NEAR(ZAngle(shake->transform()), 0.0f, 1e-3f);
    // The icon swings to 15, -15, 15 and back to 0 within one second, then rests for half a
    // second. The cycle therefore lasts 1.5 s, and 1.75 s shows the same 15 degrees as 0.25 s.
    const struct {
        float at;
        float angle;
    } marks[] = {{0.25f, 15.0f}, {0.5f, -15.0f}, {0.75f, 15.0f}, {1.0f, 0.0f}, {1.25f, 0.0f}, {1.75f, 15.0f}};
    float now = 0.0f;
    for (const auto& m : marks) {
        // The marks are times since the start, so only the difference from the previous mark is
        // stepped.
        world().StepSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(ZAngle(shake->transform()), m.angle, 0.6f) << m.at;
    }
    // Stopped at full tilt, so the zero below comes from the reset. The 0.3 s that follow would
    // reveal a sequence still running, as it would swing towards -15.
    shake->StopShake();
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Sequence tweening"));
    EXPECT_NEAR(ZAngle(shake->transform()), 0.0f, 1e-3f);
    world().StepSeconds(0.3f);
    EXPECT_NEAR(ZAngle(shake->transform()), 0.0f, 1e-3f);
}

class UpgradeButtonRwTest : public servicestest::ServicesFixture {
protected:
    UpgradeButtonRw& Build() {
        // A new variable starts as false, meaning unspent; the first test relies on that.
        spent_ = Variable::Create<BoolVariable>();
        UpgradeButtonRw* b = nullptr;
        world().Build([&] {
            GameObject* go = world().Create("Upgrade");
            go->AddComponent<engine::RectTransform>();
            b = go->AddComponent<UpgradeButtonRw>();
            auto* image = go->AddComponent<engine::Image>();
            b->rewardedButton = go->AddComponent<engine::Button>();
            b->rewardedButton->SetImage(image);
            b->freeText = world().CreateWith<engine::Text>("Free", &go->transform());
            b->videoImage = world().CreateWith<engine::Image>("Video", &go->transform());
            b->iconShake = b->videoImage->gameObject().AddComponent<VideoIconShake>();
            // Two separate sprites, so that comparing pointers tells the enabled look from the
            // disabled one.
            b->buttonImage = engine::CreateInstance<engine::Sprite>();
            b->disabledButtonImage = engine::CreateInstance<engine::Sprite>();
            b->levelRewardedSpent = spent_;
        });
        world().CreateWith<AdManager>("AdManager");
        return *b;
    }
    BoolVariable* spent_ = nullptr;
};

TEST_F(UpgradeButtonRwTest, EnabledWhileTheOfferIsUnspent) {
    UpgradeButtonRw& b = Build();
    // Disabling first takes the text down to 0.75 opacity, so that the later value of 1 proves
    // that enabling restored it.
    b.DisableRewardedButton();
    world().StepSeconds(0.3f);
    EXPECT_NEAR(b.freeText->color().a, 0.75f, 1e-3f);

    b.EnableRewardedButton();
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Button Enabled"));
    EXPECT_TRUE(b.rewardedButton->interactable());
    EXPECT_EQ(b.rewardedButton->image()->sprite(), b.buttonImage);
    EXPECT_TRUE(b.iconShake->shakeSeq.IsActive());
    world().StepSeconds(0.3f);
    EXPECT_NEAR(b.freeText->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(b.videoImage->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(b.rewardedButton->image()->color().a, 1.0f, 1e-3f);
}

TEST_F(UpgradeButtonRwTest, SpentOfferDisablesAndRestartsTheInterstitialClock) {
    UpgradeButtonRw& b = Build();
    spent_->SetValue(true);
    // Moves the clock away from its start, so the interstitial time checked below cannot match by
    // still holding an initial zero.
    world().StepSeconds(2.0f);
    // With the offer spent, the call to enable takes the disabling route instead: the button
    // locks, the shake stops and the interstitial clock restarts.
    b.EnableRewardedButton();
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Button Disabled"));
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Info, "Shake Stopped!"));
    EXPECT_FALSE(b.rewardedButton->interactable());
    EXPECT_EQ(b.rewardedButton->image()->sprite(), b.disabledButtonImage);
    // No frame runs between the call and this check, so the stored time must equal the current
    // one.
    EXPECT_FLOAT_EQ(AdManager::Instance()->lastInterstitialTime, Time::time());
    EXPECT_FALSE(b.iconShake->shakeSeq.IsActive());
    world().StepSeconds(0.3f);
    EXPECT_NEAR(b.videoImage->color().a, 0.75f, 1e-3f);

    // One factor is applied to all three axes.
    b.ScaleObject(0.5f);
    EXPECT_EQ(b.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
