/*
 * Plays visits to a house's areas through the manager in a loaded level scene, from stepping in to
 * what is saved, offered or unlocked. AreaTriggered starts a transfer or opens an offer, stepping
 * the world moves money from the wallet into the item tick by tick, and AreaExit, a purchase or an
 * empty wallet ends it. Offers end through their pop-ups, where the test invokes the rewarded
 * button's onSuccess in place of a watched video. The wallet, the item's spent money, the
 * manager's connected flag and the walker's isActive are the state the tests follow. Other remote
 * values or levels need Restart, then the settings, then Load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "arcade_idle/popups/ArcadeIdleMoneyPopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"

namespace flowtest {
namespace {

// The shipped house 1 placed in a loaded level scene, before any level was
// won: the walker does not check areas yet, so the test reports them itself.
// Its side items are the priced fence and bench and the rewarded tree.
class AreaVisitTest : public FlowFixture {
protected:
    // Loads with the default settings. A test that needs a remote value or a level counter starts
    // over with Restart and its own Load.
    void SetUp() override { Load(); }

    ArcadeIdleItemArea& AreaOf(const ArcadeIdleHouseItem* item) {
        for (ArcadeIdleItemArea* area : Areas()) {
            if (area->houseItem == item) return *area;
        }
        // The function returns a reference and so has no null to give back; the exception fails
        // the test instead.
        throw std::runtime_error("no area");
    }
    ArcadeIdleHouseItem& fence() { return *houses_[0]->sideItems[0]; }
    ArcadeIdleHouseItem& bench() { return *houses_[0]->sideItems[1]; }
    ArcadeIdleHouseItem& tree() { return *houses_[0]->sideItems[2]; }
    ArcadeIdleHouseItem& cabin() { return *houses_[0]->mainItem; }
    ArcadeIdleMoneyPile& pile() { return *generator().currentHouseObject->GetComponentInChildren<ArcadeIdleMoneyPile>(true); }

    // Runs the transfer started on `area` until it ends; each tick as
    // (amount, how many in a row).
    std::vector<std::pair<int, int>> Pour(ArcadeIdleItemArea& area) {
        // Equal amounts in a row are folded together: spent money going 0, 15, 30, 35 gives {15,
        // 2}, {5, 1}.
        std::vector<std::pair<int, int>> ticks;
        manager().AreaTriggered(&area);
        int spent = area.houseItem->SpentMoney();
        // The loop normally ends when the manager lets go of the area. The 3000 frames only stop a
        // transfer that would never end from hanging the test.
        for (int frame = 0; frame < 3000 && manager().connected; ++frame) {
            world().Step();
            const int now = area.houseItem->SpentMoney();
            // A frame that moved no money is no tick, so the result does not depend on how many
            // frames lie between ticks.
            if (now == spent) continue;
            const int amount = now - spent;
            spent = now;
            if (!ticks.empty() && ticks.back().first == amount) {
                ++ticks.back().second;
            } else {
                ticks.emplace_back(amount, 1);
            }
        }
        return ticks;
    }
    int TickCues() const {
        int n = 0;
        // Tick cues are told from other haptic cues by this exact pair of intensity and sharpness.
        for (const auto& cue : haptics_->cues()) n += cue.intensity == 0.55f && cue.sharpness == 0.35f ? 1 : 0;
        return n;
    }
};

TEST_F(AreaVisitTest, TheTransferTiersSetEachTickAndNeverOverpayOrOverdraw) {
    struct Case {
        const char* name;
        const char* amounts;
        const char* limits;
        int wallet;
        int price;
        std::vector<std::pair<int, int>> ticks;
        int walletAfter;
        bool bought;
    };
    // The tier follows the smaller of the wallet and the amount still owed. With the defaults and
    // 1200 to pay, 15 is used while more than 500 remains: 47 ticks make 705 and leave 495. Then
    // 89 ticks of 5 leave 50, and the last 50 go one by one, since 50 is not above its limit. A
    // wallet of 30 is below both limits from the start, so it pays in ones although 1000 is owed.
    const Case cases[] = {
        {"defaults", "15,5", "500,50", 2000, 1200, {{15, 47}, {5, 89}, {1, 50}}, 800, true},
        {"a wallet of 30", "15,5", "500,50", 30, 1000, {{1, 30}}, 0, false},
        // A remote tier that moves more than its limit stops at the price.
        {"an amount above its limit", "600", "500", 2000, 550, {{550, 1}}, 1450, true},
        {"an amount above the wallet", "600", "500", 580, 2000, {{580, 1}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetRemote("money_transfer_amount", c.amounts);
        SetRemote("money_transfer_limit", c.limits);
        Load();
        // Set after Load, so that it replaces the price the template gave the fence.
        fence().price = c.price;
        SetDollars(c.wallet);
        ArcadeIdleItemArea& area = AreaOf(&fence());
        EXPECT_EQ(Pour(area), c.ticks);
        EXPECT_EQ(Dollars(), c.walletAfter);
        EXPECT_EQ(fence().IsPurchased(), c.bought);
        // A transfer that did not buy the item stopped because the wallet ran out, so all of the
        // wallet is in the item.
        EXPECT_EQ(fence().SpentMoney(), c.bought ? c.price : c.wallet);
        // One cue per tick: the defaults expect 47 + 89 + 50 = 186 of them.
        int ticks = 0;
        for (const auto& run : c.ticks) ticks += run.second;
        EXPECT_EQ(TickCues(), ticks);
        EXPECT_FALSE(manager().connected);
        // Every tick threw a banknote from the safe; a few props served them all.
        EXPECT_GE(manager().moneyList.size(), 1u);
        EXPECT_LE(manager().moneyList.size(), 25u);
    }
}

TEST_F(AreaVisitTest, AnEmptyWalletLeavesTheAreaAtOnceAndTheFrameFadesBack) {
    SetDollars(0);
    ArcadeIdleItemArea& area = AreaOf(&fence());
    manager().AreaTriggered(&area);
    EXPECT_FALSE(manager().connected);
    EXPECT_EQ(manager().currentItemArea, nullptr);
    // The current area is cleared but the last one is remembered; the money pile's offer depends
    // on that memory.
    EXPECT_EQ(manager().lastcurrentItemArea, &area);
    world().StepSeconds(0.5f);
    EXPECT_EQ(fence().SpentMoney(), 0);
    EXPECT_EQ(area.frameImage->color(), manager().areaDefaultColor);
}

TEST_F(AreaVisitTest, ThePileOffersTheLevelsMoneyOrWhatTheLastPricedItemStillNeeds) {
    struct Case {
        const char* name;
        int levelCounter;
        int lastItemLeft;  // 0: no priced item visited
        int amount;
    };
    // Without a visited item the offer is 100 for each level before the current one: 9 * 100 = 900
    // at level 10 and nothing at level 1. Level 30 would give 2900 and is held at 2000. After a
    // priced item the level no longer counts, and the offer is 100 more than the 350 still owed.
    const Case cases[] = {
        {"level 10", 10, 0, 900},
        {"level 30, clamped", 30, 0, 2000},
        {"after a priced item with 350 left", 30, 350, 450},
        {"level 1", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetRemote("default_money_pile_value", 100);
        Load(c.levelCounter);
        if (c.lastItemLeft > 0) {
            fence().price = c.lastItemLeft;
            // With nothing in the wallet the visit pays nothing, so the item still needs its full
            // price when the pile asks.
            SetDollars(0);
            manager().AreaTriggered(&AreaOf(&fence()));
            manager().AreaExit();
        }
        manager().MoneyAreaTriggered(&pile());
        EXPECT_EQ(pile().amount, c.amount);
        EXPECT_EQ(scene_.rig.canvas.popUpManager->moneyPopUp->moneyAmountText->text(), std::to_string(c.amount));
        EXPECT_TRUE(manager().connected);
        EXPECT_FALSE(scene_.rig.reloadButton->gameObject().activeSelf());
    }
}

TEST_F(AreaVisitTest, TheRewardedPileIsPaidIntoTheWalletAndCollected) {
    Restart();
    Load(10);
    SetDollars(40);
    // Set by hand, so that the check after the trigger shows the pop-up stopping the walker and
    // not one that never moved.
    walker().isActive = true;
    ArcadeIdleMoneyPile& moneyPile = pile();
    manager().MoneyAreaTriggered(&moneyPile);
    EXPECT_FALSE(walker().isActive);
    world().StepSeconds(0.6f);
    ArcadeIdleMoneyPopUp& popUp = *scene_.rig.canvas.popUpManager->moneyPopUp;
    // The pop-up slides: 0 is its place on screen and 1500 its resting place outside, with 0.6
    // seconds enough for either way.
    EXPECT_FLOAT_EQ(popUp.popUp->anchoredPosition().x, 0.0f);
    // Taken before the reward, because the pile is destroyed by it and moneyPile must not be used
    // afterwards.
    const Ref<GameObject> pileObject(&moneyPile.gameObject());

    scene_.rig.canvas.moneyRewarded->onSuccess.Invoke();
    // 40 in the wallet and the 900 offered at level 10.
    EXPECT_EQ(Dollars(), 940);
    EXPECT_EQ(Sent("ai_money_rw_success"), 1);
    // The event carries the number of levels completed, one less than the level counter of 10.
    EXPECT_EQ(services().recorder()->Named("analytics", "ai_money_rw_success")[0]->level, 9);
    // A rewarded video also restarts the interstitial clock, so its time must be the present one.
    EXPECT_FLOAT_EQ(AdManager::Instance()->lastInterstitialTime, Time::time());
    EXPECT_TRUE(walker().isActive);
    EXPECT_TRUE(scene_.rig.reloadButton->gameObject().activeSelf());
    world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(popUp.popUp->anchoredPosition().x, 1500.0f);
    EXPECT_EQ(pileObject, nullptr);
}

TEST_F(AreaVisitTest, ARewardedItemIsOfferedAndBoughtByItsVideo) {
    walker().isActive = true;
    ArcadeIdleItemArea& area = AreaOf(&tree());
    ASSERT_EQ(area.areaType, ItemAreaType::Buy);
    manager().AreaTriggered(&area);
    ArcadeIdlePopUp& popUp = *scene_.rig.canvas.popUpManager->buyItemPopUp;
    EXPECT_EQ(popUp.itemImage->sprite(), tree().itemSprite);
    EXPECT_FALSE(walker().isActive);
    // A rewarded area opens an offer and starts no transfer, so the manager is not connected.
    EXPECT_FALSE(manager().connected);
    world().StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(popUp.popUp->anchoredPosition().x, 0.0f);

    // Closed without a video: nothing bought, walking again.
    Click(*scene_.rig.canvas.buyItemClose);
    EXPECT_FALSE(tree().IsPurchased());
    EXPECT_TRUE(walker().isActive);
    // The walker leaves and steps in again, which brings the second offer after the first was
    // closed.
    manager().AreaExit();
    manager().AreaTriggered(&area);
    scene_.rig.canvas.buyItemRewarded->onSuccess.Invoke();
    EXPECT_TRUE(tree().IsPurchased());
    EXPECT_EQ(area.areaType, ItemAreaType::Completed);
    EXPECT_FALSE(area.areaCol->enabled());
    EXPECT_EQ(Sent("ai_rw_success"), 1);
    EXPECT_EQ(Sent("item_House1Tree_purchased"), 1);
    EXPECT_TRUE(walker().isActive);
}

TEST_F(AreaVisitTest, TheLastPricedSideItemUnlocksTheMainItemWhateverTheRewardedOnes) {
    SetDollars(5000);
    ArcadeIdleItemArea& mainArea = AreaOf(&cabin());
    ASSERT_EQ(mainArea.areaType, ItemAreaType::Locked);
    Pour(AreaOf(&fence()));
    // The bench is still unpaid, so one bought side item must not open the cabin.
    EXPECT_FALSE(cabin().IsUnlocked());
    Pour(AreaOf(&bench()));
    EXPECT_FALSE(tree().IsPurchased());
    EXPECT_TRUE(cabin().IsUnlocked());
    EXPECT_EQ(mainArea.areaType, ItemAreaType::Priced);
    EXPECT_TRUE(mainArea.areaCol->enabled());
    // Upgrades off: both bought side areas are done at once.
    EXPECT_EQ(AreaOf(&fence()).areaType, ItemAreaType::Completed);
    EXPECT_EQ(AreaOf(&bench()).areaType, ItemAreaType::Completed);
    world().StepSeconds(0.6f);
    // With upgrades off the upgrade pop-up must stay outside the screen, even after the time it
    // would need to slide in.
    EXPECT_FLOAT_EQ(scene_.rig.canvas.popUpManager->upgradeItemPopUp->popUp->anchoredPosition().x, 1500.0f);
    // The progress bar follows every tick.
    EXPECT_EQ(scene_.rig.canvas.progressBar->currentAmountText->text(), "325");
}

// The wallet and the money spent as the preference file on disk holds them.
std::pair<int, int> SavedWalletAndSpent(const std::filesystem::path& file, const std::string& spentKey) {
    // Decodes the file itself and does not ask PlayerPrefs, which would also show values not yet
    // written to disk.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    engine::PrefsStore::Map values;
    std::string error;
    if (!engine::FilePrefsStore::Decode(text.str(), values, error)) ADD_FAILURE() << error;
    auto read = [&](const std::string& key) {
        const auto it = values.find(key);
        // A key that was never saved counts as 0. Numbers may be stored as int or as text; any
        // other type gives -1, which no expected pair contains.
        if (it == values.end()) return 0;
        if (const int* i = std::get_if<int>(&it->second)) return *i;
        if (const std::string* t = std::get_if<std::string>(&it->second)) return std::atoi(t->c_str());
        return -1;
    };
    return {read(CollectibleUIHandler::kDollarsKey), read(spentKey)};
}

TEST_F(AreaVisitTest, ATransferSavesTheWalletAndTheMoneySpentTogetherOnceItEnds) {
    // How the transfer ends: the walker leaves, the item is bought, the level
    // scene goes away under it.
    enum class End { Leave, Purchase, Unload };
    for (End end : {End::Leave, End::Purchase, End::Unload}) {
        SCOPED_TRACE(static_cast<int>(end));
        Restart();
        Load();
        // High enough that the transfer is still running when 300 has been paid, so each ending
        // meets it midway.
        fence().price = 1200;
        SetDollars(2000);
        // Writes the starting pair, so the checks during the transfer have a known 2000 and 0 to
        // find in the file.
        Ambergrid::Variables::Variable::SavePrefs();
        // The name contains launches_, so it is built after the Restart to point at this launch's
        // file.
        const std::filesystem::path file = dir_.path() / ("prefs" + std::to_string(launches_) + ".json");
        const std::string spentKey = fence().spentMoney->PrefsKey();
        ASSERT_EQ(SavedWalletAndSpent(file, spentKey), std::make_pair(2000, 0));

        manager().AreaTriggered(&AreaOf(&fence()));
        for (int frame = 0; frame < 600 && fence().SpentMoney() < 300; ++frame) world().Step();
        ASSERT_TRUE(manager().connected);
        const int spent = fence().SpentMoney();
        // The file still has the old pair while the store has the new one: writing is left to the
        // end of the transfer, and the two amounts add up to 2000 in either place.
        ASSERT_GE(spent, 300);
        // The ticks leave the file alone and keep the pair together in the store.
        EXPECT_EQ(SavedWalletAndSpent(file, spentKey), std::make_pair(2000, 0));
        EXPECT_EQ(Dollars(), 2000 - spent);
        EXPECT_EQ(engine::PlayerPrefs::GetString(spentKey), std::to_string(spent));

        int savedSpent = 0;
        switch (end) {
            case End::Leave:
                manager().AreaExit();
                // Read after AreaExit, when no further tick can change it.
                savedSpent = fence().SpentMoney();
                break;
            case End::Purchase:
                for (int frame = 0; frame < 3000 && manager().connected; ++frame) world().Step();
                ASSERT_TRUE(fence().IsPurchased());
                savedSpent = 1200;
                break;
            case End::Unload:
                // Read before Load, which replaces the scene and the fence with it. AreaExit is
                // not called here, so unloading alone has to save the pair.
                savedSpent = fence().SpentMoney();
                Load();
                break;
        }
        EXPECT_EQ(SavedWalletAndSpent(file, spentKey), std::make_pair(2000 - savedSpent, savedSpent));
    }
}


TEST_F(AreaVisitTest, WithUpgradesAndTheirPopUpABoughtSideItemOffersItsUpgrade) {
    Restart();
    SetRemote("upgrades_on", 1);
    SetRemote("upgrade_popup_on", 1);
    // The counter of 4 is why the upgrade event below carries level 3.
    Load(4);
    SetDollars(5000);
    walker().isActive = true;
    ArcadeIdleItemArea& area = AreaOf(&fence());
    Pour(area);
    ASSERT_TRUE(fence().IsPurchased());
    // Bought but not finished: the area waits in Upgrade while the pop-up holds the walker still.
    EXPECT_EQ(area.areaType, ItemAreaType::Upgrade);
    ArcadeIdlePopUp& popUp = *scene_.rig.canvas.popUpManager->upgradeItemPopUp;
    EXPECT_EQ(popUp.itemImage->sprite(), fence().upgradedItemSprite);
    EXPECT_FALSE(walker().isActive);
    // The video's success marks the item upgraded, completes the area and lets the walker go
    // again, all within this call.
    scene_.rig.canvas.upgradeItemRewarded->onSuccess.Invoke();
    EXPECT_TRUE(fence().IsUpgraded());
    EXPECT_EQ(area.areaType, ItemAreaType::Completed);
    EXPECT_EQ(Sent("ai_up_rw_success"), 1);
    EXPECT_EQ(services().recorder()->Named("analytics", "ai_up_rw_success")[0]->level, 3);
    EXPECT_TRUE(walker().isActive);
}

}  // namespace
}  // namespace flowtest
