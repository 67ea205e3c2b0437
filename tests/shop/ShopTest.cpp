/*
 * Runs the shop inside a test engine and checks what the player would see, what is stored and
 * which analytics events go out. Open writes the level counters, builds the scene and steps one
 * frame, so remote settings and owned skins that should affect an offer are set before it. Skin
 * flags, selections and the dollar balance live in shared variables and preferences outside the
 * scene, so tests can set them before the shop exists. A balance set after Open is followed by
 * Init, which lays the shop out again, and the tests then press buttons or call the shop's
 * handlers directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/events/EventContext.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/shop/ShopCatalogue.h"
#include "content/shop/ShopPrefabs.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "run/level/LevelManager.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/LevelCounter.h"
#include "services/RewardedButton.h"
#include "shop/ShopManager.h"
#include "shop/ShopTypes.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

// The shop prefab over the shipped catalogues and a fresh preference file, in
// a scene with the level manager (and its wallet) and the game state it calls.
// Those two stay switched off: the shop only reads the wallet and raises the
// skin notifications, and their own first frames would build a level.
class ShopTest : public ::testing::Test {
protected:
    // The order matters. Types, prefabs and the asset root are registered before the catalogues
    // are loaded from them, and the preference store in this test's own folder is in use before
    // Variable::Initialize, so no stored value from another test can leak in.
    ShopTest() {
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        RegisterShopTypes();
        RegisterShopPrefabs();
        content::layers::RegisterGameLayers();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        haptics_ = std::make_shared<engine::HapticsRecorder>();
        services().UseRemoteConfig(remote_);
        services().UseHaptics(haptics_);
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Variable::Initialize();
        couples_ = LoadCoupleItems();
        moneys_ = LoadMoneyItems();
    }
    // Members are destroyed in reverse order, which would release haptics_ and remote_ before
    // world_. Resetting the world here takes the engine down while the fixture still holds both
    // and the temp folder still exists.
    ~ShopTest() override { world_.reset(); }

    // The scene at level `level` of a session that began at `sessionFirst`; its first frame has run.
    ShopManager& Open(int level, int sessionFirst = 1) {
        // Both counters are written before the scene is built, because the offer is already
        // decided by the time the single Step below returns.
        LevelCounter::Variable()->SetValue(level);
        engine::Resources::Load<IntVariable>("Variables/SessionFirstLevel")->SetValue(sessionFirst);
        // Everything is made in one build scope, so the wallet link and the SetEnabled(false)
        // calls are in place before any Awake or OnEnable runs. Outside the scope the level
        // manager could start up before it was switched off.
        world_->Build([&] {
            auto* levelManager = world_->CreateWith<LevelManager>("LevelManager");
            wallet_ = world_->CreateWith<CollectibleUIHandler>("Wallet");
            levelManager->collectibleUIHandler = wallet_;
            levelManager->SetEnabled(false);
            wallet_->SetEnabled(false);
            game_ = world_->CreateWith<GameManager>("GameManager");
            game_->SetEnabled(false);
            // The result of Find is dereferenced unchecked, so RegisterShopPrefabs must have run
            // first, as it does in the constructor.
            shop_ = engine::Instantiate(*engine::Prefab::Find(kShopPrefab))->GetComponent<ShopManager>();
        });
        world_->Step();
        return *shop_;
    }
    // Writes only the stored number. Tests call Init afterwards so that the balance text and the
    // price button are worked out from it.
    void SetBalance(int dollars) { engine::PlayerPrefs::SetInt("Dollars", dollars); }
    int Balance() const { return engine::PlayerPrefs::GetInt("Dollars", 0); }
    // Every skin owned but the listed ones.
    static void LockOnly(const std::vector<ShopItem*>& items, std::vector<int> locked) {
        // Every flag is written, not just the listed ones, so nothing carries over from an earlier
        // call. With six items and {1, 3, 5}, items 0, 2 and 4 end up owned; an empty list leaves
        // the whole catalogue owned.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool lock = std::find(locked.begin(), locked.end(), static_cast<int>(i)) != locked.end();
            items[i]->unlocked->SetValue(!lock);
        }
    }
    std::vector<int> SentLevels(std::string_view name) const {
        std::vector<int> levels;
        // An event sent without a level is kept as -999 instead of being skipped, so it still
        // counts in the list and makes a comparison with real levels fail.
        for (const auto* r : services().recorder()->Named("analytics", name)) levels.push_back(r->level.value_or(-999));
        return levels;
    }
    // Looks at the whole parent chain, so a canvas under a switched-off parent counts as hidden.
    // It reads shop_, so Open must have been called.
    bool CanvasShown() const { return shop_->shopCanvas->activeInHierarchy(); }
    bool OfferShown() const { return shop_->offerPanel->gameObject().activeInHierarchy(); }
    engine::Button& videoButton() { return *shop_->purchaseButtons[ShopManager::kVideoButton]; }
    engine::Button& priceButton() { return *shop_->purchaseButtons[ShopManager::kPriceButton]; }
    int SuccessCues() const {
        int n = 0;
        // Counts since the last Clear on the recorder, so a test that wants the cues of one press
        // clears it just before.
        for (const auto& cue : haptics_->cues()) n += cue.preset == engine::HapticPreset::Success ? 1 : 0;
        return n;
    }
    // The value is a position in couples_, as activeMoney's is in moneys_; tests use it directly
    // as an index.
    IntVariable* activeCouple() { return engine::Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex"); }
    IntVariable* activeMoney() { return engine::Resources::Load<IntVariable>("Variables/Shop/ActiveMoneyIndex"); }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }

    // Declared first and therefore destroyed last, so the folder holding the preference file
    // outlives everything else in the fixture.
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
    std::shared_ptr<engine::HapticsRecorder> haptics_;
    std::vector<ShopItem*> couples_;
    std::vector<ShopItem*> moneys_;
    // These three are null until Open runs and are replaced by each further Open. They are plain
    // pointers to objects living in the world.
    CollectibleUIHandler* wallet_ = nullptr;
    GameManager* game_ = nullptr;
    ShopManager* shop_ = nullptr;
};

TEST_F(ShopTest, TheShippedCataloguesStartWithTheFirstSkinOwned) {
    ASSERT_EQ(couples_.size(), 6u);
    ASSERT_EQ(moneys_.size(), 7u);
    // Loops over pointers to the two lists so that neither vector is copied.
    for (const auto* items : {&couples_, &moneys_}) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const ShopItem* item = (*items)[i];
            SCOPED_TRACE(item->name());
            // The preference file is new, so these are the shipped defaults: only index 0 is
            // owned.
            EXPECT_EQ(item->IsUnlocked(), i == 0);
            EXPECT_NE(item->itemSprite, nullptr);
            EXPECT_NE(item->itemOfferSprite, nullptr);
            EXPECT_NE(item->itemButtonSprite, nullptr);
            EXPECT_NE(item->itemButtonClosedSprite, nullptr);
        }
    }
    // Each banknote picture draws its own skin.
    for (std::size_t i = 0; i < moneys_.size(); ++i) {
        EXPECT_EQ(moneys_[i]->itemButtonSprite->pattern, "banknote:" + std::to_string(i));
    }
}

TEST_F(ShopTest, OffersComeEveryThirdLevelFromFourAlternatingTheCatalogueTriedFirst) {
    struct Case {
        int level;
        int sessionFirst;
        bool couplesComplete;
        bool moneysComplete;
        std::optional<TabType> offer;
    };
    // Offers fall on 4, 7, 10 and 13, that is 4 + 3k, with couples tried first at 4 and 10 and
    // money at 7 and 13. If the first catalogue is complete the other one is used, and if both are
    // complete there is no offer. Level 1 fits the step of three but comes before four. A session
    // that began on the level itself, as in {4, 4} and {7, 7}, gets none, while one begun a level
    // earlier, as in {13, 12}, does.
    const Case cases[] = {
        {4, 1, false, false, TabType::Couple}, {7, 1, false, false, TabType::Money},
        {10, 3, false, false, TabType::Couple}, {13, 12, false, false, TabType::Money},
        {4, 1, true, false, TabType::Money},   {7, 1, false, true, TabType::Couple},
        {5, 1, false, false, std::nullopt},    {6, 1, false, false, std::nullopt},
        {1, 0, false, false, std::nullopt},    {4, 4, false, false, std::nullopt},
        {7, 7, false, false, std::nullopt},    {4, 1, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("L = " + std::to_string(c.level) + ", session from " + std::to_string(c.sessionFirst));
        // No locked items means a complete catalogue; otherwise everything but index 0 is locked,
        // so there is something to offer.
        LockOnly(couples_, c.couplesComplete ? std::vector<int>{} : std::vector<int>{1, 2, 3, 4, 5});
        LockOnly(moneys_, c.moneysComplete ? std::vector<int>{} : std::vector<int>{1, 2, 3, 4, 5, 6});
        ShopManager& shop = Open(c.level, c.sessionFirst);
        // An assertion, not an expectation: the checks below look into the offer panel and mean
        // nothing if the canvas is in the wrong state.
        ASSERT_EQ(CanvasShown(), c.offer.has_value());
        EXPECT_EQ(OfferShown(), c.offer.has_value());
        if (c.offer) {
            EXPECT_EQ(shop.activeTabType, *c.offer);
            const bool couple = *c.offer == TabType::Couple;
            // offerIndex counts within the catalogue named by activeTabType, so the list has to be
            // chosen before indexing. Which locked item comes up is not fixed, hence the check on
            // its flag instead of on a number.
            const ShopItem* offered = (couple ? couples_ : moneys_)[static_cast<std::size_t>(shop.offerIndex)];
            EXPECT_FALSE(offered->IsUnlocked());
            OfferPanel& panel = *shop.offerPanel;
            engine::Image& picture = couple ? *panel.coupleImage : *panel.moneyImage;
            EXPECT_EQ(picture.sprite(), offered->itemOfferSprite);
            EXPECT_TRUE(picture.gameObject().activeSelf());
            EXPECT_FALSE((couple ? panel.moneyImage : panel.coupleImage)->gameObject().activeSelf());
            EXPECT_EQ(panel.typeTitleText->text(), couple ? "NEW COUPLE!" : "NEW MONEY SKIN!");
            EXPECT_EQ(panel.getButtonText->text(), couple ? "GET THEM" : "GET IT");
            EXPECT_EQ(panel.loseButtonText->text(), couple ? "LOSE THEM" : "LOSE IT");
        }
        // The frame after Destroy lets the old shop go before the next case builds its own, so two
        // shops never compete for the same variables.
        Object::Destroy(&shop.gameObject());
        world_->Step();
    }
}

TEST_F(ShopTest, TheRemoteSwitchStopsOffers) {
    // Level 4 in a session begun at 1 would otherwise bring a couple offer, so the switch alone
    // accounts for the hidden canvas. It is set before Open because the first frame decides.
    remote_->Set("special_offer_on", 0);
    Open(4);
    EXPECT_FALSE(CanvasShown());
}

TEST_F(ShopTest, TakingTheOfferUnlocksAndSelectsItThenOpensTheShopOnItsCatalogue) {
    ShopManager& shop = Open(7);
    ASSERT_TRUE(OfferShown());
    ASSERT_EQ(shop.activeTabType, TabType::Money);
    // Copied before the reward is granted, so the later checks refer to the skin that was offered
    // whatever the shop does with the field afterwards.
    const int offered = shop.offerIndex;
    // Raises the success event directly, which exercises the reward path without showing a video.
    shop.offerPanel->getItButton->GetComponent<RewardedButton>()->onSuccess.Invoke();
    EXPECT_TRUE(moneys_[static_cast<std::size_t>(offered)]->IsUnlocked());
    EXPECT_EQ(activeMoney()->Value(), offered);
    // The reported level is one below the counter: the scene was opened at 7 and the event carries
    // 6.
    EXPECT_EQ(SentLevels("offer_money_unlocked"), std::vector<int>{6});
    EXPECT_TRUE(CanvasShown());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(shop.shopTitle->text(), "MONEYS");
    EXPECT_TRUE(shop.moneyGrid->activeSelf());
    EXPECT_FALSE(shop.coupleGrid->activeSelf());
    EXPECT_EQ(shop.moneyDisplayImage->sprite(), moneys_[static_cast<std::size_t>(offered)]->itemSprite);
    // Stored at once: the flag and the selection survive a restart.
    const Variable& flag = *moneys_[static_cast<std::size_t>(offered)]->unlocked;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(flag.PrefsKey()));
    EXPECT_FALSE(flag.IsDirty());
    EXPECT_FALSE(activeMoney()->IsDirty());
}

TEST_F(ShopTest, ADeclinedOfferGetsItsLoseButtonAfterTheWaitAndClosesTheShop) {
    remote_->Set("continue_button_appear_delay", 2.0);
    ShopManager& shop = Open(4);
    ASSERT_TRUE(OfferShown());
    GameObject& lose = *shop.offerPanel->loseItButton;
    EXPECT_FALSE(lose.activeSelf());
    // At 1/60 s a frame this is 114 frames, or 115 with the one Open ran, about 1.92 s and still
    // short of the 2 s delay. The 0.2 s step below adds 12 more and passes it at about 2.12 s.
    world_->StepSeconds(1.9f);
    EXPECT_FALSE(lose.activeSelf());
    EXPECT_TRUE(shop.offerPanel->shineTween.IsPlaying());
    world_->StepSeconds(0.2f);
    EXPECT_TRUE(lose.activeSelf());
    EXPECT_FALSE(shop.offerPanel->shineTween.IsActive()) << "the shine stops with the lose button";
    lose.GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(CanvasShown());
    // Declining grants nothing, so the first couple is still the only one owned.
    for (const ShopItem* item : couples_) EXPECT_EQ(item->IsUnlocked(), item == couples_[0]);
}

TEST_F(ShopTest, OpeningLaysOutTheGridFromTheFlagsAndTheSelection) {
    LockOnly(couples_, {1, 3, 5});
    activeCouple()->SetValue(2);
    // Level 2 brings no offer, so the shop is laid out by the explicit Init below.
    ShopManager& shop = Open(2);
    SetBalance(1234);
    shop.Init();
    EXPECT_TRUE(CanvasShown());
    EXPECT_EQ(shop.shopTitle->text(), "COUPLES");
    EXPECT_EQ(shop.moneyAmountText->text(), "1234");
    EXPECT_EQ(shop.buttonPriceText->text(), "4000");
    // The names read backwards at first: the open tab shows its deactiveButton, and the tab that
    // can be switched to shows its activeButton, which is the one pressed further down.
    EXPECT_TRUE(shop.coupleTab->deactiveButton->activeSelf());
    EXPECT_FALSE(shop.coupleTab->activeButton->activeSelf());
    EXPECT_TRUE(shop.moneyTab->activeButton->activeSelf());
    for (std::size_t i = 0; i < couples_.size(); ++i) {
        SCOPED_TRACE(i);
        const ShopItemBehaviour& button = *shop.coupleButtons[i];
        const bool owned = couples_[i]->IsUnlocked();
        EXPECT_EQ(button.itemButton->interactable(), owned);
        EXPECT_EQ(button.lockImage->gameObject().activeSelf(), !owned);
        // Owned skins show their open picture and locked ones the closed picture. With 1, 3 and 5
        // locked, buttons 0, 2 and 4 are the open ones.
        EXPECT_EQ(button.coupleImage->sprite(), owned ? couples_[i]->itemButtonSprite : couples_[i]->itemButtonClosedSprite);
        EXPECT_EQ(button.selectedImage->activeSelf(), i == 2);
        EXPECT_EQ(button.activeImage->activeSelf(), i == 2);
    }
    EXPECT_EQ(shop.coupleDisplayImage->sprite(), couples_[2]->itemSprite);
    EXPECT_TRUE(shop.coupleDisplayImage->gameObject().activeSelf());
    // One display image is visible at a time, matching the open tab.
    EXPECT_FALSE(shop.moneyDisplayImage->gameObject().activeSelf());

    shop.moneyTab->activeButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(shop.activeTabType, TabType::Money);
    EXPECT_EQ(shop.shopTitle->text(), "MONEYS");
    EXPECT_TRUE(shop.moneyGrid->activeSelf());
    EXPECT_FALSE(shop.coupleGrid->activeSelf());
    EXPECT_TRUE(shop.moneyDisplayImage->gameObject().activeSelf());
    // No money skin has been selected in this test, so the display falls on index 0.
    EXPECT_EQ(shop.moneyDisplayImage->sprite(), moneys_[0]->itemSprite);
    EXPECT_TRUE(shop.moneyTab->deactiveButton->activeSelf());
    EXPECT_TRUE(shop.coupleTab->activeButton->activeSelf());
    // The open tab stays open when the shop is closed and opened again.
    shop.CloseShop();
    shop.Init();
    EXPECT_EQ(shop.shopTitle->text(), "MONEYS");
}

TEST_F(ShopTest, ThePriceButtonNeedsTheWholePrice) {
    const struct {
        // 4000 is the exact price and must be enough, while 3999 is one dollar short. The button
        // stays visible in every case and only its interactable state changes.
        int balance;
        bool interactable;
    } cases[] = {{4000, true}, {3999, false}, {0, false}, {12000, true}};
    ShopManager& shop = Open(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        shop.Init();
        EXPECT_TRUE(priceButton().gameObject().activeSelf());
        EXPECT_EQ(priceButton().interactable(), c.interactable);
    }
    // Pressed anyway (not through the disabled button) it neither unlocks nor charges.
    SetBalance(3999);
    // Calls the handler itself, so the balance check inside the shop is tested apart from the
    // button's disabled state.
    shop.OnItemUnlock();
    EXPECT_EQ(Balance(), 3999);
    for (const ShopItem* item : couples_) EXPECT_EQ(item->IsUnlocked(), item == couples_[0]);
    EXPECT_TRUE(SentLevels("price_shop_couple_unlocked").empty());
}

TEST_F(ShopTest, BuyingUnlocksARandomLockedSkinAndChargesThePriceAfterThePick) {
    // Two locked skins and 8500 dollars allow exactly two purchases: 8500 - 4000 = 4500, then 4500
    // - 4000 = 500.
    LockOnly(couples_, {2, 4});
    LevelCounter::Variable()->SetValue(9);
    ShopManager& shop = Open(9);
    SetBalance(8500);
    shop.Init();
    // Drops any cue recorded while opening, so the count of one below belongs to the purchase.
    haptics_->Clear();

    priceButton().Press();
    const int first = activeCouple()->Value();
    // The pick is random, so either locked index is right, and the checks that follow use the one
    // that came up.
    ASSERT_TRUE(first == 2 || first == 4) << first;
    EXPECT_TRUE(couples_[static_cast<std::size_t>(first)]->IsUnlocked());
    EXPECT_EQ(Balance(), 4500);
    EXPECT_EQ(shop.moneyAmountText->text(), "4500");
    EXPECT_EQ(shop.coupleDisplayImage->sprite(), couples_[static_cast<std::size_t>(first)]->itemSprite);
    EXPECT_TRUE(shop.coupleButtons[static_cast<std::size_t>(first)]->itemButton->interactable());
    EXPECT_TRUE(shop.coupleButtons[static_cast<std::size_t>(first)]->selectedImage->activeSelf());
    EXPECT_FALSE(shop.coupleButtons[0]->selectedImage->activeSelf());
    EXPECT_TRUE(priceButton().interactable());
    EXPECT_EQ(SuccessCues(), 1);

    // The last locked skin: both unlock buttons go.
    priceButton().Press();
    const int second = activeCouple()->Value();
    // Only one locked skin is left, so the second pick is certain: 4 if the first was 2, and 2 if
    // it was 4.
    EXPECT_EQ(second, first == 2 ? 4 : 2);
    EXPECT_EQ(Balance(), 500);
    EXPECT_FALSE(priceButton().gameObject().activeSelf());
    EXPECT_FALSE(videoButton().gameObject().activeSelf());
    EXPECT_EQ(SentLevels("price_shop_couple_unlocked"), (std::vector<int>{8, 8}));
    // The other catalogue still has locked skins: its tab brings them back.
    shop.OnMoneyTabSelected();
    EXPECT_TRUE(priceButton().gameObject().activeSelf());
    // Visible because money skins are still locked, but disabled because 500 is below the price.
    EXPECT_FALSE(priceButton().interactable());
}

TEST_F(ShopTest, AVideoUnlockChargesNothing) {
    // A single locked skin makes the random pick predictable: it has to be index 5.
    LockOnly(moneys_, {5});
    ShopManager& shop = Open(3);
    SetBalance(100);
    shop.Init();
    shop.OnMoneyTabSelected();
    videoButton().GetComponent<RewardedButton>()->onSuccess.Invoke();
    EXPECT_TRUE(moneys_[5]->IsUnlocked());
    EXPECT_EQ(activeMoney()->Value(), 5);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(SentLevels("rw_shop_money_unlocked"), std::vector<int>{2});
    // That was the last locked money skin, so the video button disappears just as it does after a
    // purchase.
    EXPECT_FALSE(videoButton().gameObject().activeSelf());
}

TEST_F(ShopTest, ASelectedSkinReachesTheGameOnlyWhenTheShopCloses) {
    // All money skins are owned so that button 3 can be pressed. The couples keep their defaults,
    // which leaves couple 4 locked for the check further down.
    LockOnly(moneys_, {});
    ShopManager& shop = Open(2);
    std::vector<int> moneySkins;
    std::vector<int> coupleSkins;
    // The connections are declared after the vectors their handlers write to, so they are
    // destroyed first and no handler can outlive its vector.
    ScopedConnection money = game_->SetMoneySkinEvent.Connect(
        [&](GameManager&, const SetMoneySkinEventArgs& e) { moneySkins.push_back(static_cast<int>(e.moneySkin)); });
    ScopedConnection couple = game_->SetCharacterSkinEvent.Connect(
        [&](GameManager&, const SetCharacterSkinEventArgs& e) { coupleSkins.push_back(static_cast<int>(e.characterSkin)); });
    shop.Init();
    shop.OnMoneyTabSelected();
    shop.moneyButtons[3]->itemButton->Press();
    EXPECT_EQ(activeMoney()->Value(), 3);
    EXPECT_EQ(shop.moneyDisplayImage->sprite(), moneys_[3]->itemSprite);
    EXPECT_TRUE(shop.moneyButtons[3]->activeImage->activeSelf());
    EXPECT_FALSE(shop.moneyButtons[0]->activeImage->activeSelf());
    // A few extra frames show that the selection is held back, not merely sent a frame late.
    world_->Step(3);
    EXPECT_TRUE(moneySkins.empty());
    EXPECT_TRUE(coupleSkins.empty());
    // A locked skin's button takes no press.
    shop.OnCoupleTabSelected();
    shop.coupleButtons[4]->itemButton->Press();
    EXPECT_EQ(activeCouple()->Value(), 0);

    shop.CloseShop();
    // Closing sends both selections once each, including couple 0, which was never changed.
    EXPECT_EQ(moneySkins, std::vector<int>{3});
    EXPECT_EQ(coupleSkins, std::vector<int>{0});
    EXPECT_FALSE(CanvasShown());
}

}  // namespace
