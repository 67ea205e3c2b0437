/*
 * Checks the dollar and key counters of the run's HUD, and two helpers that change money held in
 * an IntVariable. A credit goes to the stored "Dollars" entry at once; the counter text, its shake
 * and the flying icons are display, and an icon's landing just refreshes the text. The wallet
 * scenarios use BuildWallet() or a whole run, step one frame so that the first refresh is over,
 * and then sample at times that fall between the expected events. Moving those sample times can
 * put a check on the wrong side of a start or a landing.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "common/variables/IntVariable.h"
#include "content/run/RunPrefabNames.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "run/RunFixture.h"
#include "run/wallet/ClaimMoneyAmountSetter.h"
#include "run/wallet/MoneyEarnListener.h"

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class WalletTest : public RunFixture {
protected:
    // The HUD canvas on its own: the wallet and its counter.
    CollectibleUIHandler& BuildWallet() {
        auto* hud = world().Build([] { return Instantiate<CanvasHandler>(*Prefab::Find(content::run::kRunHud)); });
        WireKeyCount(*hud);
        return *hud->GetComponent<CollectibleUIHandler>();
    }
    // Counts the direct children whose name begins with the given one. A child already marked for
    // destruction is left out, so an icon counts as gone from the moment it is destroyed, even if
    // it is still attached to its parent.
    static int Icons(const Transform& parent, const char* name) {
        int n = 0;
        for (int i = 0; i < parent.childCount(); ++i) {
            const GameObject& child = parent.GetChild(i)->gameObject();
            // Clones carry the prefab's name.
            if (!child.isDestroying() && child.name().starts_with(name)) ++n;
        }
        return n;
    }
    static const std::string& Shown(const CollectibleUIHandler& w) { return w.moneyText->text(); }
};

TEST_F(WalletTest, AFreshInstallShowsZeroAndCreditsAndSpendsThroughTheStore) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("Dollars"));
    CollectibleUIHandler& wallet = BuildWallet();
    EXPECT_EQ(wallet.TotalDollars(), 0);
    world().Step(1);
    EXPECT_EQ(Shown(wallet), "0");

    // One call changes both the store and the text: no frame passes before the two checks.
    wallet.UpdateDollar(25);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Dollars"), 25);
    EXPECT_EQ(Shown(wallet), "25");
    // Spending more than the balance is the caller's check: the balance goes below zero.
    wallet.UpdateDollar(-30);
    EXPECT_EQ(wallet.TotalDollars(), -5);
    EXPECT_EQ(Shown(wallet), "-5");
    // The store decides, not the cache: a value written elsewhere is read back.
    engine::PlayerPrefs::SetInt("Dollars", 700);
    // The order matters here: TotalDollars() reads the store and refreshes the totalDollars field,
    // which the next check then finds at 700.
    EXPECT_EQ(wallet.TotalDollars(), 700);
    EXPECT_EQ(wallet.totalDollars, 700);
}

TEST_F(WalletTest, ChangesWithinOneShakeUpdateTheTextButShakeOnce) {
    CollectibleUIHandler& wallet = BuildWallet();
    world().Step(1);  // the first frame's refresh shakes
    // Longer than a shake, so the one from the first refresh has ended and the scale read below is
    // the resting one.
    world().StepSeconds(0.3f);
    ASSERT_FALSE(wallet.dollarShakeTween.IsActive());
    const Vector3 restScale = wallet.moneyTr->localScale();

    wallet.UpdateDollar(3);
    const engine::TweenHandle first = wallet.dollarShakeTween;
    ASSERT_TRUE(first.IsActive());
    // The handle and the number of running tweens are both kept. A second shake started beside the
    // first would raise the count even if the wallet still held the old handle.
    const int tweens = engine::Tween::ActiveCount();
    world().StepSeconds(0.1f);
    wallet.UpdateDollar(4);
    EXPECT_EQ(Shown(wallet), "7");
    EXPECT_EQ(wallet.dollarShakeTween, first);
    EXPECT_EQ(engine::Tween::ActiveCount(), tweens);

    // This is 0.25 s after the first change. The shake has run out and put the scale back exactly,
    // so repeated changes cannot leave the counter enlarged.
    world().StepSeconds(0.15f);
    EXPECT_FALSE(wallet.dollarShakeTween.IsActive());
    EXPECT_EQ(wallet.moneyTr->localScale(), restScale);
    // A change of zero still shakes, and since the old shake has ended it gets a tween of its own.
    wallet.UpdateDollar(0);
    EXPECT_TRUE(wallet.dollarShakeTween.IsActive());
    EXPECT_FALSE(wallet.dollarShakeTween == first);
}

TEST_F(WalletTest, AShakeKilledFromOutsideDoesNotBlockTheNextOne) {
    CollectibleUIHandler& wallet = BuildWallet();
    world().Step(1);
    wallet.UpdateDollar(1);
    ASSERT_TRUE(wallet.dollarShakeTween.IsActive());
    // A new level scene's game state stops every running tween.
    engine::Tween::KillAll();
    // This credit can shake only if the wallet sees the killed tween as ended. If it took the old
    // handle for a running shake, the counter would stay still from then on.
    wallet.UpdateDollar(1);
    EXPECT_TRUE(wallet.dollarShakeTween.IsActive());
}

TEST_F(WalletTest, EarnDollarsCreditsOnceAtOnceAndFliesAnIconEveryTenthOfASecond) {
    CollectibleUIHandler& wallet = BuildWallet();
    world().Step(1);
    wallet.UpdateDollar(10);
    const Transform& parent = *wallet.moneyParent;

    // Six dollars carried by three icons: the balance goes from 10 to 16 in this call, whatever
    // the number of icons.
    wallet.EarnDollars({540.0f, 600.0f, 0.0f}, 6, 3);
    // Stored before any icon moves; the counter shows it when the first icon lands.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Dollars"), 16);
    EXPECT_EQ(Shown(wallet), "10");
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 1);
    // Icons start at 0, 0.1 and 0.2 s. The samples at 0.05, 0.15 and 0.25 s lie between the starts
    // and find 1, 2 and 3 icons; the one at 0.45 s shows that no fourth follows.
    world().StepSeconds(0.05f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 1);
    world().StepSeconds(0.1f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 2);
    world().StepSeconds(0.1f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 3);
    world().StepSeconds(0.2f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 3);
    world().StepSeconds(0.35f);  // 0.8 s: the first has landed
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 2);
    EXPECT_EQ(Shown(wallet), "16");
    // At 1.1 s the other two, which started 0.1 and 0.2 s after the first, have landed as well.
    world().StepSeconds(0.3f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 0);
    // Credited once: the arrival only refreshed the counter.
    EXPECT_EQ(wallet.TotalDollars(), 16);
    EXPECT_EQ(Shown(wallet), "16");

    // Two dollars with a single icon: after 0.3 s there is still one, and the balance ends at 16 +
    // 2 = 18.
    wallet.EarnDollars({540.0f, 600.0f, 0.0f}, 2, 1);
    world().StepSeconds(0.3f);
    EXPECT_EQ(Icons(parent, content::run::kMoneyIcon), 1);
    world().StepSeconds(0.6f);
    EXPECT_EQ(wallet.TotalDollars(), 18);
}

TEST_F(WalletTest, TheIconFliesFromTheScreenPointToTheCounterAndShrinks) {
    CollectibleUIHandler& wallet = BuildWallet();
    world().Step(1);
    wallet.EarnDollars({300.0f, 500.0f, 0.0f}, 1, 1);
    const Transform& parent = *wallet.moneyParent;
    // This reference compares equal to nullptr once the icon has been destroyed, which the last
    // check relies on.
    Ref<engine::RectTransform> icon;
    for (int i = 0; i < parent.childCount(); ++i) {
        if (parent.GetChild(i)->gameObject().name().starts_with(content::run::kMoneyIcon)) {
            icon = parent.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(icon->position().y, 500.0f, 1e-3f);
    // At 0.7 s the flight is almost over: the icon is within 5 units of the target and close to
    // half its size. By 0.8 s it has been destroyed.
    world().StepSeconds(0.7f);
    ASSERT_NE(icon, nullptr);
    // The start was given as a screen point and is compared with position(). The end is compared
    // in anchoredPosition(), the same space for the icon and its target.
    const Vector2 target = wallet.moneyTarget->anchoredPosition();
    EXPECT_NEAR(icon->anchoredPosition().x, target.x, 5.0f);
    EXPECT_NEAR(icon->anchoredPosition().y, target.y, 5.0f);
    EXPECT_NEAR(icon->localScale().x, 0.5f, 0.02f);
    world().StepSeconds(0.1f);
    EXPECT_EQ(icon, nullptr);
}

TEST_F(WalletTest, SpaceCollectsAKeyAtTheCouplesScreenPoint) {
    RunScene s = BuildRun({.level = 2});
    world().Step(1);
    Ambergrid::Variables::IntVariable* keys = s.wallet->keyCount;
    ASSERT_NE(keys, nullptr);
    pointer().PressKey(engine::KeyCode::Space);
    world().Step(1);
    EXPECT_EQ(keys->Value(), 1);
    EXPECT_EQ(Icons(*s.wallet->keyParent, content::run::kKeyIcon), 1);
    // Three more frames leave the count at 1, so one press gives one key.
    world().Step(3);
    EXPECT_EQ(keys->Value(), 1);
}

TEST_F(WalletTest, AKeyWithoutASlotIsCountedAndFliesNoIcon) {
    CollectibleUIHandler& wallet = BuildWallet();
    world().Step(1);
    // With three keys already held, the next one is the fourth and has no slot to fly to.
    wallet.keyCount->SetValue(3);
    wallet.CollectKey({100.0f, 100.0f, 0.0f});
    EXPECT_EQ(wallet.keyCount->Value(), 4);
    EXPECT_EQ(Icons(*wallet.keyParent, content::run::kKeyIcon), 0);
    // Two seconds give any delayed work on the key time to run, so that an error from the absent
    // slot would reach the log.
    world().StepSeconds(2.0f);
    EXPECT_EQ(world().log().Count(LogLevel::Error), 0);
}

TEST_F(WalletTest, MoneyEarnListenerAddsSmallSumsAtOnceAndRollsLargerOnes) {
    auto* total = engine::CreateInstance<Ambergrid::Variables::IntVariable>();
    total->SetValue(100);
    auto* listener = world().Build([&] {
        auto* l = world().CreateWith<MoneyEarnListener>("Earn");
        l->totalMoney = total;
        return l;
    });
    world().Step(1);
    // Four is still added at once: 100 + 4 = 104. Five, below, is the smallest sum here that
    // rolls, so the total has not moved when that call returns.
    listener->OnMoneyEarned(std::any(4));
    EXPECT_EQ(total->Value(), 104);

    listener->OnMoneyEarned(std::any(5));
    EXPECT_EQ(total->Value(), 104);
    // The roll from 104 to 109 is under way after 0.55 s and complete by 1.15 s, so the variable
    // holds values in between for a while.
    world().StepSeconds(0.55f);
    EXPECT_GT(total->Value(), 104);
    EXPECT_LT(total->Value(), 109);
    world().StepSeconds(0.6f);
    EXPECT_EQ(total->Value(), 109);

    // Called directly, the roll from 109 to 129 is complete within 0.55 s, a time at which the one
    // begun through OnMoneyEarned was still running.
    listener->SetTotalMoneyAmount(20);
    world().StepSeconds(0.3f);
    EXPECT_GT(total->Value(), 109);
    EXPECT_LT(total->Value(), 129);
    world().StepSeconds(0.25f);
    EXPECT_EQ(total->Value(), 129);

    // The argument must hold an int. A float or an empty std::any throws instead of being
    // converted, and the total stays at 129.
    EXPECT_THROW(listener->OnMoneyEarned(std::any(5.0f)), engine::InvalidCastError);
    EXPECT_THROW(listener->OnMoneyEarned(std::any()), engine::InvalidCastError);
    EXPECT_EQ(total->Value(), 129);
}

TEST_F(WalletTest, ClaimAmountShowsTheMultipliedLevelMoneyAndTakesIt) {
    auto* levelMoney = engine::CreateInstance<Ambergrid::Variables::IntVariable>();
    levelMoney->SetValue(40);
    auto* setter = world().Build([&] {
        GameObject* go = world().Create("Claim");
        go->AddComponent<engine::RectTransform>();
        auto* label = go->AddComponent<engine::Text>();
        auto* c = go->AddComponent<ClaimMoneyAmountSetter>();
        c->levelMoney = levelMoney;
        c->moneyAmountText = label;
        return c;
    });
    // Choosing the multiplier changes the label alone: 40 * 3 = 120 is shown while levelMoney
    // stays at 40. SetAmount() then stores the amount chosen here, so it has to come second.
    setter->SetAmountText(3);
    EXPECT_EQ(setter->moneyAmountText->text(), "120");
    EXPECT_EQ(levelMoney->Value(), 40);
    setter->SetAmount();
    EXPECT_EQ(levelMoney->Value(), 120);
}

}  // namespace
