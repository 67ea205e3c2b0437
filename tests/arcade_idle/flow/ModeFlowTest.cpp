/*
 * Drives the arcade idle mode from the end of a won level to the next scene load and checks what
 * the player would see on the way. Saved flags and remote switches that shape the scene go in
 * before Load(), because the generator picks its house while the scene is being built; WinLevel()
 * and WaitUntilWalking() then bring the couple to the house. HouseSaleTest adds a shortcut to a
 * completed house, from which the sale, the pop-up and the map are followed. Timings are checked
 * from both sides, with one step ending just before the expected moment and one just after it.
 * loads_ counts scene builds, so 1 means the mode is still running and 2 that the next level has
 * loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "arcade_idle/piles/ArcadeIdleSpawnPoint.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"

namespace flowtest {
namespace {

using ModeFlowTest = FlowFixture;

float AnchoredX(const engine::RectTransform& rect) { return rect.anchoredPosition().x; }

TEST_F(ModeFlowTest, EveryFifthBillOfEachHandFliesToTheSafeAndEveryBillGoesBackToThePool) {
    Load();
    // Sends the starting bills back first, so the idle count is taken with both hands empty.
    FillHands(0, 0);
    const int idleBefore = scene_.pool->myQueue.Count();
    FillHands(12, 3);
    ASSERT_EQ(StackHandler::rightHandStackList.size(), 12u);
    ASSERT_EQ(StackHandler::leftHandStackList.size(), 3u);
    // The steps of WinLevel() without its last frame: the props have to be read right after
    // OnContinue(), before a frame moves them.
    scene_.level->LevelEnd();
    world().StepSeconds(1.2f);
    scene_.level->OnContinue();

    // Props start where their bills stood: bills 1, 6 and 11 from the top of
    // the right hand (slots 11, 6, 1) and the top bill of the left (slot 2).
    std::vector<Vector3> starts;
    for (const Ref<ArcadeIdleMoney>& prop : manager().moneyList) starts.push_back(prop->transform().position());
    // FillHands() puts bill i at height 1 + 0.1 * i, so slot 11 is at 2.1, slot 6 at 1.6 and slot
    // 1 at 1.1 on the right (x = 2), and slot 2 at 1.2 on the left (x = -2). The order matters
    // too: the left hand's prop comes second in the list, after the right hand's first.
    const std::vector<Vector3> expected{{2.0f, 2.1f, kFinishZ}, {-2.0f, 1.2f, kFinishZ}, {2.0f, 1.6f, kFinishZ},
                                        {2.0f, 1.1f, kFinishZ}};
    ASSERT_EQ(starts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(engine::Distance(starts[i], expected[i]), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(FlyingProps(), 4);
    EXPECT_TRUE(StackHandler::rightHandStackList.empty());
    EXPECT_TRUE(StackHandler::leftHandStackList.empty());
    // All 15 bills are back although only four props fly: the props are objects of their own and
    // hold no pooled bill.
    EXPECT_EQ(scene_.pool->myQueue.Count(), idleBefore);

    // They land one unit above the carry point and free themselves.
    world().StepSeconds(0.7f);
    EXPECT_EQ(FlyingProps(), 0);
    const Vector3 carry = scene_.rig.walker.safePos->position();
    EXPECT_NEAR(engine::Distance(manager().moneyList.back()->transform().position(), carry + Vec3::up), 0.0f, 0.2f);
}

TEST_F(ModeFlowTest, TheReloadButtonSlidesInLaterAfterTheFirstLevel) {
    struct Case {
        int wonLevel;
        float delay;
    };
    // The counter during the mode is the won level + 1.
    for (const Case c : {Case{1, 3.0f}, Case{2, 1.0f}, Case{7, 1.0f}}) {
        SCOPED_TRACE(c.wonLevel);
        // Gives each case an empty preference file and a load count of zero; the rig is rebuilt as
        // well, so the button has to be fetched again after Load().
        Restart();
        FlowScene& s = Load(c.wonLevel);
        engine::RectTransform& reload = s.rig.reloadButton->rectTransform();
        WinLevel();
        WaitUntilWalking();
        EXPECT_EQ(LevelCounter::Current(), c.wonLevel + 1);
        // Counted from the start of walking. For level 1 the button is still hidden after 2.9
        // seconds and has to be in place after 4.1, which leaves about a second for the slide
        // itself.
        world().StepSeconds(c.delay - 0.1f);
        EXPECT_FLOAT_EQ(AnchoredX(reload), kReloadButtonHiddenX);
        world().StepSeconds(1.2f);
        EXPECT_FLOAT_EQ(AnchoredX(reload), 0.0f);
    }
}

TEST_F(ModeFlowTest, TheTutorialHandPlaysThreePassesInTheFirstLevelsOfASession) {
    struct Case {
        const char* name;
        bool tutorialOn;
        int wonLevel;
        bool shown;
    };
    // The session began at level 1: the hand shows while the counter is at most 3.
    for (const Case c : {Case{"level 2", true, 1, true}, Case{"level 3", true, 2, true}, Case{"level 4", true, 3, false},
                         Case{"switched off", false, 1, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // Has to stand between Restart(), which replaces the remote table, and Load(), which
        // builds the scene that uses it.
        SetRemote("level_end_tutorial_on", c.tutorialOn ? 1 : 0);
        Load(c.wonLevel);
        GameObject& tutorial = *scene_.rig.canvas.tutorial;
        WinLevel();
        EXPECT_EQ(tutorial.activeSelf(), c.shown);
        // The three passes together end between 2.9 and 3.1 seconds after the continue; in the
        // cases without a hand the same checks show that it doesn't turn up late.
        world().StepSeconds(2.9f);
        EXPECT_EQ(tutorial.activeSelf(), c.shown);
        world().StepSeconds(0.2f);
        EXPECT_FALSE(tutorial.activeSelf());
    }
}

TEST_F(ModeFlowTest, WithEveryHouseCompleteTheCoupleNeverWalksAndTheNextLevelLoads) {
    for (ArcadeIdleHouse* house : houses_) {
        house->houseCompleted->SetValue(true);
        house->houseSold->SetValue(true);
    }
    Load();
    EXPECT_EQ(generator().currentHouse, nullptr);
    EXPECT_EQ(generator().currentHouseObject, nullptr);
    EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    WinLevel();
    // With no house to walk in, the next level loads by itself between about 1.3 and 1.6 seconds
    // after the continue.
    world().StepSeconds(1.3f);
    EXPECT_EQ(loads_, 1);
    EXPECT_FALSE(walker().isActive);
    EXPECT_FALSE(manager().activated);
    world().StepSeconds(0.3f);
    EXPECT_EQ(loads_, 2);
}

TEST_F(ModeFlowTest, TheProgressBarShowsTheCurrentHousesTotalAndWhatIsPaid) {
    houses_[0]->sideItems[1]->spentMoney->SetValue(45);
    houses_[0]->mainItem->spentMoney->SetValue(20);
    Load();
    ArcadeIdleProgressBar& bar = *scene_.rig.canvas.progressBar;
    // Fence 100 + bench 225 + the rewarded tree's authored 0 + the cabin 350.
    EXPECT_EQ(bar.targetAmountText->text(), "675");
    // Part payments count even though neither item is bought yet: 45 on the bench and 20 on the
    // cabin make 65.
    EXPECT_EQ(bar.currentAmountText->text(), "65");
    EXPECT_EQ(bar.houseTitleText->text(), houses_[0]->houseTitle);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 65.0f / 675.0f);
    // It comes down once the couple has lifted the safe.
    WinLevel();
    WaitUntilWalking();
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->anchoredPosition().y, ArcadeIdleManager::kProgressBarShownY);
}

// House 1 with its side items bought and the main item one dollar short, the
// couple walking in it and standing in the main area.
class HouseSaleTest : public FlowFixture {
protected:
    // Areas() looks only at the placed house, so for an index above 0 the caller first has to mark
    // the earlier houses completed and sold. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    void CompleteHouse(int index) {
        ArcadeIdleHouse& house = *houses_[static_cast<std::size_t>(index)];
        for (ArcadeIdleHouseItem* item : house.sideItems) item->purchased->SetValue(true);
        house.mainItem->unlocked->SetValue(true);
        Load();
        SetDollars(100);
        WinLevel();
        WaitUntilWalking();
        // Leaves a single dollar to pay: the first house's cabin costs 350, so 349 counts as spent
        // and the wallet's 100 easily covers the rest.
        house.mainItem->spentMoney->SetValue(house.mainItem->price - 1);
        ArcadeIdleItemArea* mainArea = nullptr;
        for (ArcadeIdleItemArea* area : Areas()) mainArea = area->main ? area : mainArea;
        ASSERT_NE(mainArea, nullptr);
        // Reports the area directly instead of dragging the walker there, so the tests don't
        // depend on the way through the house.
        manager().AreaTriggered(mainArea);
        world().StepSeconds(0.1f);
        ASSERT_TRUE(house.IsCompleted());
    }
};

TEST_F(HouseSaleTest, ACompletedHouseIsOfferedForSaleAndTheWalkerWaits) {
    CompleteHouse(0);
    ArcadeIdleHouseOffer& offer = *scene_.rig.offer;
    EXPECT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(offer.sellPriceText->text(), "1500");
    EXPECT_EQ(offer.sellPriceRwText->text(), "2250");
    EXPECT_FALSE(walker().isActive);
    // The offer clears the screen of the reload button, the bar and the wallet, so whatever
    // follows a sale has to bring back what it needs.
    EXPECT_FALSE(scene_.rig.reloadButton->gameObject().activeSelf());
    EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(scene_.wallet->moneyTr->gameObject().activeSelf());
}

TEST_F(HouseSaleTest, SellingPlacesTheNextHouseThenGoesOnAsTheSwitchesSay) {
    struct Case {
        const char* name;
        bool continueShopping;
        bool walksAgain;
    };
    for (const Case c : {Case{"continue shopping off", false, false}, Case{"continue shopping on", true, true}}) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's sale, since a new preference file is opened, and empties the
        // remote table, so both switches are set after it.
        Restart();
        SetRemote("progression_map_on", 0);
        SetRemote("continue_shopping_on", c.continueShopping ? 1 : 0);
        CompleteHouse(0);
        // Read after the main item is paid off, so the difference below is the sale price alone.
        const int wallet = Dollars();
        Click(*scene_.rig.sellButton);
        EXPECT_EQ(Dollars(), wallet + 1500);
        EXPECT_TRUE(houses_[0]->IsSold());
        EXPECT_EQ(Sent("sell_price"), 1);
        EXPECT_EQ(generator().currentHouse, houses_[1]);
        EXPECT_FALSE(scene_.rig.offer->gameObject().activeSelf());
        EXPECT_TRUE(scene_.wallet->moneyTr->gameObject().activeSelf());
        const auto* spawn = generator().currentHouseObject->GetComponentInChildren<ArcadeIdleSpawnPoint>(true);
        EXPECT_NEAR(engine::Distance(walker().transform().position(), spawn->transform().position()), 0.0f, 1e-4f);
        EXPECT_EQ(walker().isActive, c.walksAgain);
        EXPECT_EQ(scene_.rig.reloadButton->gameObject().activeSelf(), c.walksAgain);
        // The bar the offer hid stays hidden without the map.
        EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
        // Without continued shopping the next level loads about half a second after the sale: not
        // yet at 0.45 seconds, but by 0.55.
        world().StepSeconds(0.45f);
        EXPECT_EQ(loads_, 1);
        world().StepSeconds(0.1f);
        EXPECT_EQ(loads_, c.walksAgain ? 1 : 2);
    }
}

TEST_F(HouseSaleTest, TheRewardedSaleRestartsTheInterstitialClockAndPaysTheRewardedPrice) {
    SetRemote("progression_map_on", 0);
    CompleteHouse(0);
    const int wallet = Dollars();
    // Moves the clock on from the moment the house was completed, so an older time stamp can't
    // pass the check below.
    world().StepSeconds(0.5f);
    // Called directly rather than through Click(), which would step frames; no time passes before
    // the comparison with Time::time().
    manager().SellHouseRw();
    EXPECT_EQ(Dollars(), wallet + 2250);
    EXPECT_EQ(Sent("sell_rw"), 1);
    EXPECT_EQ(Sent("sell_price"), 0);
    EXPECT_FLOAT_EQ(AdManager::Instance()->lastInterstitialTime, Time::time());
    EXPECT_TRUE(houses_[0]->IsSold());
}

TEST_F(HouseSaleTest, SellingTheLastHouseEndsTheModeCleanly) {
    SetRemote("progression_map_on", 0);
    // With the earlier houses sold, the generator places the last one, and its sale leaves no
    // house to follow.
    for (int i = 0; i < kHouseCount - 1; ++i) {
        houses_[static_cast<std::size_t>(i)]->houseCompleted->SetValue(true);
        houses_[static_cast<std::size_t>(i)]->houseSold->SetValue(true);
    }
    CompleteHouse(kHouseCount - 1);
    Click(*scene_.rig.sellButton);
    EXPECT_TRUE(houses_.back()->IsSold());
    EXPECT_EQ(generator().currentHouse, nullptr);
    EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(walker().isActive);
    EXPECT_FALSE(scene_.rig.reloadButton->gameObject().activeSelf());
    // The end of the mode takes longer than a sale with a next house: the load comes between 1.4
    // and 1.6 seconds, not after half a second.
    world().StepSeconds(1.4f);
    EXPECT_EQ(loads_, 1);
    world().StepSeconds(0.2f);
    EXPECT_EQ(loads_, 2);
}

TEST_F(HouseSaleTest, WithoutOfferAndMapTheNextHousePopUpLeadsToTheNextHouse) {
    SetRemote("house_offer_on", 0);
    SetRemote("progression_map_on", 0);
    CompleteHouse(0);
    ArcadeIdlePopUp& popUp = *scene_.rig.canvas.popUpManager->upgradeHousePopUp;
    // Time for the panel to slide in; x = 0 is its shown place and 1500 the one it leaves to.
    world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(AnchoredX(*popUp.popUp), 0.0f);
    EXPECT_EQ(popUp.itemImage->sprite(), houses_[0]->nextHouseSprite);
    EXPECT_FALSE(scene_.rig.canvas.comingSoonText->activeSelf());
    EXPECT_FALSE(walker().isActive);
    Click(*scene_.rig.canvas.nextHouse);
    EXPECT_EQ(generator().currentHouse, houses_[1]);
    EXPECT_TRUE(walker().isActive);
    EXPECT_TRUE(scene_.rig.reloadButton->gameObject().activeSelf());
    // The panel leaves rather than covering the next house.
    world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(AnchoredX(*popUp.popUp), 1500.0f);
    EXPECT_EQ(loads_, 1);
}

// The map shows after the sale; its closing lets the couple walk the next house.
TEST_F(HouseSaleTest, WithTheMapTheSaleShowsItAndClosingItWalksOn) {
    // Build() reads this flag, so it has to be set before CompleteHouse() loads the scene.
    withMap_ = true;
    CompleteHouse(0);
    Click(*scene_.rig.sellButton);
    GameObject& mapContent = scene_.map.handler->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(mapContent.activeSelf());
    EXPECT_FALSE(walker().isActive);
    ASSERT_TRUE(world().StepUntil([&] { return scene_.map.doneButton->gameObject().activeInHierarchy(); }, 1200));
    world().StepSeconds(0.3f);
    Click(*scene_.map.doneButton);
    EXPECT_FALSE(mapContent.activeSelf());
    EXPECT_TRUE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    EXPECT_TRUE(walker().isActive);
    EXPECT_TRUE(scene_.rig.reloadButton->gameObject().activeSelf());
    // Longer than the reload delays in the other sale tests, so a load still pending from the sale
    // would show up here.
    world().StepSeconds(2.0f);
    EXPECT_EQ(loads_, 1);
}

TEST_F(HouseSaleTest, AfterTheLastHouseTheMapsClosingEndsTheMode) {
    withMap_ = true;
    for (int i = 0; i < kHouseCount - 1; ++i) {
        houses_[static_cast<std::size_t>(i)]->houseCompleted->SetValue(true);
        houses_[static_cast<std::size_t>(i)]->houseSold->SetValue(true);
    }
    CompleteHouse(kHouseCount - 1);
    Click(*scene_.rig.sellButton);
    EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    EXPECT_FALSE(walker().isActive);
    MapParts& map = scene_.map;
    // Either button may be the one that closes the map here, so the wait accepts both and the
    // click goes to the one on screen, the done button first.
    ASSERT_TRUE(world().StepUntil(
        [&] { return map.doneButton->gameObject().activeInHierarchy() || map.closeButton->gameObject().activeInHierarchy(); },
        1200));
    world().StepSeconds(0.3f);
    Click(map.doneButton->gameObject().activeInHierarchy() ? *map.doneButton : *map.closeButton);
    // The delay runs from the closing of the map, however long it was open: no load at 1.4
    // seconds, one by 1.6.
    world().StepSeconds(1.4f);
    EXPECT_EQ(loads_, 1);
    EXPECT_FALSE(scene_.rig.canvas.progressBar->gameObject().activeSelf());
    world().StepSeconds(0.2f);
    EXPECT_EQ(loads_, 2);
}

}  // namespace
}  // namespace flowtest
