/*
 * Opens the start screen over a built level and checks its upgrade buttons, prices, remote
 * switches and play control. Open() builds the level, sets the wallet and upgrade levels,
 * instantiates the prefab and ties its two upgrade buttons to the variables the run itself reads.
 * A purchase can therefore be followed from the button through the wallet and the level variable
 * to the bills in the hands and the recorded analytics. Remote values that shape the opening state
 * must be set before Open().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/meta/StartScreenPrefabs.h"
#include "meta/start/IncrementalButton.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "platform/services/EventRecorder.h"
#include "run/RunFixture.h"
#include "services/AdManager.h"

namespace {

using runtest::RunFixture;
using runtest::RunScene;

// The start screen prefab over a real level scene: the wallet, the game
// state's hands and the level counter it reads.
class StartScreenTest : public RunFixture {
protected:
    // The pointers refer to objects in the scene and are not owned here; they are no longer usable
    // once a test destroys the screen.
    struct Screen {
        RunScene run;
        LevelStartCanvasBehaviour* screen = nullptr;
        IncrementalButton* stack = nullptr;
        IncrementalButton* income = nullptr;
    };

    // Builds the level and the screen; the first frame runs with `balance` in the wallet.
    Screen Open(int level, int balance, int stackLevel = 0, int incomeLevel = 0) {
        RegisterStartScreenPrefabs();
        Screen s;
        s.run = BuildRun({.level = level, .startStackCount = stackLevel});
        levelMoneyMultiplier_->SetValue(incomeLevel);
        s.run.wallet->SetTotalDollars(balance);
        world().Build([&] {
            GameObject* root = engine::Instantiate(*engine::Prefab::Find(kStartScreenPrefab));
            s.screen = root->GetComponentInChildren<LevelStartCanvasBehaviour>(true);
        });
        // The order in the prefab's list is fixed: start stack first, income second.
        s.stack = s.screen->buttons[0].Get();
        s.income = s.screen->buttons[1].Get();
        // The scene's variables: the ones the game state and the level flow read.
        s.stack->propertyValue = startStackCount_;
        s.income->propertyValue = levelMoneyMultiplier_;
        // The variables are swapped in before the first frame, so the prices, texts and video
        // states that the tests read come from the run's own values.
        world().Step(2);
        return s;
    }
    // Demands that the video version is on and the money version is off, so a button showing both
    // does not pass as video.
    static bool ShowsVideo(const IncrementalButton& b) {
        return b.rewardedButton->activeSelf() && !b.defaultButton->activeSelf();
    }
    std::vector<std::string> IncEvents() const {
        std::vector<std::string> names;
        for (const auto* e : services().recorder()->Of("analytics")) {
            // An event without a level is listed with -99, which makes the comparison fail with a
            // readable name instead of reading an empty optional.
            if (e->name.starts_with("inc_"))
                names.push_back(e->name + "@" + std::to_string(e->level.value_or(-99)));
        }
        return names;
    }
    // Adds up both hands, so a test does not depend on which hand receives the new bills.
    int Bills(const Screen& s) const { return s.run.game->Left() + s.run.game->Right(); }
};

TEST_F(StartScreenTest, TheFirstLevelHidesEverythingButPlayWhateverTheSwitchesSay) {
    struct Row {
        int level;
        bool shopOn, namingOn, mapOn;
        bool shop, name, map, upgrades;
    };
    // The first row has every switch on and still expects everything hidden. The level 2 rows turn
    // off one switch at a time, which must hide that one button and leave the upgrades showing.
    for (const Row r : {Row{1, true, true, true, false, false, false, false},
                        Row{2, true, true, true, true, true, true, true},
                        Row{2, false, true, true, false, true, true, true},
                        Row{2, true, false, true, true, false, true, true},
                        Row{2, true, true, false, true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " shop " << r.shopOn << " naming "
                                        << r.namingOn << " map " << r.mapOn);
        remote().Set("shop_on", r.shopOn);
        remote().Set("naming_on", r.namingOn);
        remote().Set("progression_map_on", r.mapOn);
        Screen s = Open(r.level, 1000);
        EXPECT_EQ(s.screen->shopButton->activeSelf(), r.shop);
        EXPECT_EQ(s.screen->nameButton->activeSelf(), r.name);
        EXPECT_EQ(s.screen->mapButton->activeSelf(), r.map);
        EXPECT_EQ(s.screen->buttonsGO->activeSelf(), r.upgrades);
        // The canvas component sits below another object, so its parent is destroyed to clear the
        // screen before the next row builds its own.
        Object::Destroy(&s.screen->transform().parent()->gameObject());
        world().Step();
    }
}

TEST_F(StartScreenTest, AnUpgradeTheBalanceDoesNotCoverShowsItsVideoVersion) {
    struct Row {
        int balance;
        bool stackVideo;   // start-stack level 1: price 150
        bool incomeVideo;  // income level 0: price 50
    };
    // By default a price is 50 + 100 * level, giving 150 for the stack at level 1 and 50 for
    // income at level 0. A balance equal to the price is enough: 150 buys the stack, 149 does not,
    // and 49 covers neither.
    for (const Row r : {Row{149, true, false}, Row{150, false, false}, Row{49, true, true}}) {
        SCOPED_TRACE(r.balance);
        Screen s = Open(2, r.balance, 1, 0);
        EXPECT_EQ(s.stack->GetCurrentPrice(), 150);
        EXPECT_EQ(s.income->GetCurrentPrice(), 50);
        EXPECT_EQ(ShowsVideo(*s.stack), r.stackVideo);
        EXPECT_EQ(ShowsVideo(*s.income), r.incomeVideo);
        Object::Destroy(&s.screen->transform().parent()->gameObject());
        world().Step();
    }
}

TEST_F(StartScreenTest, PricesRiseLinearlyAndEachStartStackUpgradeAddsTwoBills) {
    Screen s = Open(3, 1000);
    const int startBills = Bills(s);
    int balance = 1000;
    for (const int price : {50, 150, 250}) {
        SCOPED_TRACE(price);
        ASSERT_EQ(s.stack->GetCurrentPrice(), price);
        EXPECT_EQ(s.stack->priceText->text(), std::to_string(price));
        s.stack->button->Press();
        balance -= price;
        EXPECT_EQ(s.run.wallet->TotalDollars(), balance);
    }
    EXPECT_EQ(startStackCount_->Value(), 3);
    // The label counts from one while the variable counts from zero, so a value of 3 reads "Level
    // 4".
    EXPECT_EQ(s.stack->levelText->text(), "Level 4");
    EXPECT_EQ(s.stack->priceText->text(), "350");
    // The hands are compared after a frame has passed. Three stack upgrades at two bills each give
    // the 6 extra.
    world().Step();
    EXPECT_EQ(Bills(s), startBills + 6);
    // The income upgrade raises its own level and leaves the hands alone.
    s.income->button->Press();
    EXPECT_EQ(levelMoneyMultiplier_->Value(), 1);
    EXPECT_EQ(s.run.wallet->TotalDollars(), balance - 50);
    world().Step();
    EXPECT_EQ(Bills(s), startBills + 6);
    // Four bought with money: four "inc_increased" for the won level.
    EXPECT_EQ(IncEvents(), (std::vector<std::string>{"inc_increased@2", "inc_increased@2",
                                                     "inc_increased@2", "inc_increased@2"}));
    // 1000 - 450 - 50 = 500: the start stack at 350 is still paid for, the income at 150 too.
    EXPECT_FALSE(ShowsVideo(*s.stack));
    EXPECT_FALSE(ShowsVideo(*s.income));
}

TEST_F(StartScreenTest, TheRemotePricesAreReadAtEveryComputation) {
    remote().Set("incremental_start_price", 20);
    remote().Set("incremental_increment_price", 5);
    Screen s = Open(2, 1000, 2);
    // Start price 20 plus two levels at 5 each.
    EXPECT_EQ(s.stack->GetCurrentPrice(), 30);
    remote().Set("incremental_increment_price", 40);
    s.stack->button->Press();
    // The press charges the 30 already computed, not the 20 + 2 * 40 = 100 that the new increment
    // would give. The new increment shows in the next price, 140 at level 3.
    EXPECT_EQ(s.run.wallet->TotalDollars(), 970);
    EXPECT_EQ(s.stack->GetCurrentPrice(), 20 + 3 * 40);
}

TEST_F(StartScreenTest, BuyingLeavesTheOtherUpgradeOnVideoOnceTheBalanceRunsShort) {
    Screen s = Open(2, 100);
    // Both video buttons are switched off by hand so that the checks at the end can see the
    // purchases switch them on again.
    s.stack->rwButton->SetInteractable(false);
    s.income->rwButton->SetInteractable(false);
    s.stack->button->Press();  // 100 - 50 = 50: both next prices (150 and 50) ...
    EXPECT_EQ(s.run.wallet->TotalDollars(), 50);
    EXPECT_TRUE(ShowsVideo(*s.stack));
    EXPECT_FALSE(ShowsVideo(*s.income));
    s.income->button->Press();  // ... then 0 left
    EXPECT_TRUE(ShowsVideo(*s.income));
    // Every upgrade's video button takes presses again after any upgrade.
    EXPECT_TRUE(s.stack->rwButton->interactable());
    EXPECT_TRUE(s.income->rwButton->interactable());
}

TEST_F(StartScreenTest, AVideoUpgradeLeavesTheWalletAloneAndReportsSuccessThenIncrease) {
    Screen s = Open(5, 40, 1);
    ASSERT_TRUE(ShowsVideo(*s.stack));
    const int bills = Bills(s);
    services().recorder()->Clear();
    // Moves the clock on from the opening, so that the interstitial time can match the current
    // time only if the upgrade sets it.
    world().StepSeconds(2.0f);
    s.stack->IncreasePropertyLevelRw();
    EXPECT_EQ(s.run.wallet->TotalDollars(), 40);
    EXPECT_EQ(startStackCount_->Value(), 2);
    EXPECT_EQ(s.stack->GetCurrentPrice(), 250);
    EXPECT_EQ(s.stack->levelText->text(), "Level 3");
    EXPECT_EQ(IncEvents(), (std::vector<std::string>{"inc_rw_success@4", "inc_increased@4"}));
    EXPECT_FLOAT_EQ(AdManager::Instance()->lastInterstitialTime, Time::time());
    world().Step();
    EXPECT_EQ(Bills(s), bills + 2);
    // The next price is 50 + 2 * 100 = 250 and the balance is still 40, so the button stays on
    // video.
    EXPECT_TRUE(ShowsVideo(*s.stack));
}

TEST_F(StartScreenTest, TheNewMethodOffersOneUpgradeByVideoAndDisablesTheOtherWhenShort) {
    remote().Set("incremental_method_old", false);
    struct Row {
        int balance;
        bool otherDisabled;
    };
    for (const Row r : {Row{0, true}, Row{1000, false}}) {
        SCOPED_TRACE(r.balance);
        Screen s = Open(2, r.balance);
        // Which upgrade is offered by video is not fixed, so the test finds out first and then
        // checks the other one. Exactly one must show video, whatever the balance.
        const bool stackVideo = ShowsVideo(*s.stack);
        ASSERT_NE(stackVideo, ShowsVideo(*s.income));
        IncrementalButton& other = stackVideo ? *s.income : *s.stack;
        // At level 0 the other upgrade costs 50: a balance of 0 disables it, while 1000 leaves it
        // open for buying with money.
        EXPECT_EQ(other.disabled, r.otherDisabled);
        EXPECT_EQ(other.button->interactable(), !r.otherDisabled);
        // A disabled upgrade does not pulse; the offered ones do.
        world().StepSeconds(0.5f);
        EXPECT_EQ(other.buttonHolder->localScale().x > 1.01f, !r.otherDisabled);
        Object::Destroy(&s.screen->transform().parent()->gameObject());
        world().Step();
    }
}

TEST_F(StartScreenTest, ThePlayControlSwitchesInputOnAndTheRunStartsASecondLater) {
    Screen s = Open(2, 0);
    auto* play = s.screen->transform().Find("PlayButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(s.run.input->inputOn);
    play->Press();
    // Input is on as soon as the press returns, but the run waits: one frame later the canvas is
    // hidden and gameOn is still false. The 1.05 seconds leave a small margin over the one-second
    // delay.
    EXPECT_TRUE(s.run.input->inputOn);
    world().Step();
    EXPECT_FALSE(s.screen->gameObject().activeInHierarchy());
    EXPECT_FALSE(s.run.game->gameOn);
    world().StepSeconds(1.05f);
    EXPECT_TRUE(s.run.game->gameOn);
}

}  // namespace
