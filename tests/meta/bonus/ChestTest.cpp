/*
 * Plays the bonus chest panel through spending keys, refilling them and closing. The fixture sets
 * the key count, builds the panel and keeps its handler and chests; a test then opens chests and
 * steps the clock through the animation. Counts, key icons and the refill button are checked right
 * after a press, the chest pictures once enough time has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/variables/Variable.h"
#include "content/ContentUi.h"
#include "content/meta/BonusPrefabs.h"
#include "meta/bonus/ChestButton.h"
#include "meta/bonus/ChestHandler.h"
#include "platform/prefs/PlayerPrefs.h"
#include "run/RunFixture.h"
#include "shop/ShopItem.h"

namespace {

using runtest::RunFixture;

// The chest panel prefab, opened with a number of keys held.
class ChestTest : public RunFixture {
protected:
    ChestTest() {
        RegisterBonusPrefabs();
        // The key count is a bound variable: saving it needs the variable table, as at start-up.
        Ambergrid::Variables::Variable::Initialize();
    }

    // The count is set before the prefab is instantiated, so the panel wakes with it in place. The
    // chests are collected after the panel is active, because that lookup goes without the `true`
    // used to find the handler.
    ChestHandler& Open(int keys) {
        keyCount()->SetValue(keys);
        GameObject* root = world().Build(
            [] { return engine::Instantiate(*engine::Prefab::Find(kChestPanelPrefab)); });
        handler_ = root->GetComponentInChildren<ChestHandler>(true);
        handler_->gameObject().SetActive(true);
        chests_ = handler_->gameObject().GetComponentsInChildren<ChestButton>();
        world().Step();
        return *handler_;
    }
    Ambergrid::Variables::IntVariable* keyCount() {
        return engine::Resources::Load<Ambergrid::Variables::IntVariable>(
            "Variables/ChestKeyCount");
    }
    std::vector<bool> KeysShown() const {
        std::vector<bool> shown;
        for (const auto& key : handler_->keys) shown.push_back(key->activeSelf());
        return shown;
    }
    // The end state of the animation: the chest picture has shrunk to nothing and the prize has
    // grown to its full scale, give or take a rounding error.
    bool Opened(const ChestButton& chest) const {
        return chest.chestImageTr->sizeDelta() == Vector2{0.0f, 0.0f} &&
               std::abs(chest.prizeImageTr->localScale().x - ChestButton::kPrizeScale) < 1e-4f;
    }
    // A shut chest must match its recorded starting size and scale exactly and take presses again,
    // so the remains of a half-run animation fail here.
    bool Closed(const ChestButton& chest) const {
        return chest.chestImageTr->sizeDelta() == chest.chestImageInitSize &&
               chest.prizeImageTr->localScale() == Vector3{chest.moneyImageInitScale, 0.0f} &&
               chest.button->interactable();
    }

    ChestHandler* handler_ = nullptr;
    std::vector<ChestButton*> chests_;
};

// Half a second outlasts the 0.4 s opening animation, so a chest that opened without a key would
// show it by then.
TEST_F(ChestTest, WithoutKeysAChestStaysShutAndTheRefillIsOffered) {
    ChestHandler& handler = Open(0);
    ASSERT_EQ(chests_.size(), 3u);
    EXPECT_TRUE(handler.rewardButton->activeSelf());
    chests_[0]->OpenChest();
    world().StepSeconds(0.5f);
    EXPECT_TRUE(Closed(*chests_[0]));
    EXPECT_EQ(keyCount()->Value(), 0);
}

TEST_F(ChestTest, EachKeyOpensOneChestAndTheLastShowsTheRefill) {
    ChestHandler& handler = Open(3);
    EXPECT_FALSE(handler.rewardButton->activeSelf());
    const std::vector<std::vector<bool>> keysAfter = {
        {true, true, false}, {true, false, false}, {false, false, false}};
    // From 3 keys, i = 0, 1, 2 leaves 2, 1, 0. The checks before the first time step require the
    // press itself to spend and save the key, not the end of the animation.
    for (std::size_t i = 0; i < chests_.size(); ++i) {
        SCOPED_TRACE(i);
        chests_[i]->button->Press();
        EXPECT_FALSE(chests_[i]->button->interactable());
        EXPECT_EQ(chests_[i]->prizeImage->sprite(), handler.money);
        EXPECT_EQ(keyCount()->Value(), static_cast<int>(2 - i));
        EXPECT_EQ(engine::PlayerPrefs::GetString(keyCount()->PrefsKey(), "unset"),
                  std::to_string(2 - i));
        EXPECT_EQ(KeysShown(), keysAfter[i]);
        EXPECT_EQ(handler.rewardButton->activeSelf(), i == 2);
        // Shake 0.2 s, shrink 0.1 s, prize 0.1 s.
        world().StepSeconds(0.35f);
        // At 0.35 s the shake and shrink are over but the prize is only half grown; at 0.45 s the
        // full 0.4 s has passed.
        EXPECT_FALSE(Opened(*chests_[i]));
        world().StepSeconds(0.1f);
        EXPECT_TRUE(Opened(*chests_[i]));
        EXPECT_FLOAT_EQ(chests_[i]->prizeImageTr->localScale().z, 0.0f);
    }
    // An opened chest does not take a second key.
    handler.ClaimKeys();
    // With three keys back in hand, a count still at 3 means the chest refused the press, not that
    // the keys had run out.
    chests_[0]->button->Press();
    EXPECT_EQ(keyCount()->Value(), 3);
}

TEST_F(ChestTest, ARefillGivesThreeKeysAndTheShopSkinAsThePrize) {
    ChestHandler& handler = Open(1);
    auto* skin = engine::CreateInstance<ShopItem>();
    skin->itemButtonSprite = content::ui::PatternSprite("ChestTestSkin", Color::green());
    // The skin is in place before the first chest opens, yet that chest shows money: the skin
    // becomes the prize only after the refill is claimed.
    handler.shopItem = skin;
    chests_[0]->OpenChest();
    EXPECT_EQ(chests_[0]->prizeImage->sprite(), handler.money);
    ASSERT_TRUE(handler.rewardButton->activeSelf());
    handler.ClaimKeys();
    EXPECT_EQ(keyCount()->Value(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString(keyCount()->PrefsKey(), "unset"), "3");
    EXPECT_EQ(KeysShown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(handler.isAddWatched);
    chests_[1]->OpenChest();
    EXPECT_EQ(chests_[1]->prizeImage->sprite(), skin->itemButtonSprite);
}

TEST_F(ChestTest, ClosingThePanelShutsEveryChestAndShowsEveryKey) {
    ChestHandler& handler = Open(2);
    chests_[0]->OpenChest();
    world().StepSeconds(0.5f);
    chests_[1]->OpenChest();
    world().StepSeconds(0.05f);  // mid-shake
    handler.gameObject().SetActive(false);
    world().Step();
    // Three different states must end alike: chest 0 fully open, chest 1 a quarter into its shake,
    // chest 2 untouched. The position check catches an offset left by the shake.
    for (ChestButton* chest : chests_) {
        EXPECT_TRUE(Closed(*chest));
        EXPECT_EQ(chest->chestImageTr->anchoredPosition(), Vector2(0.0f, 0.0f));
    }
    EXPECT_EQ(KeysShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(keyCount()->Value(), 0);
}

// The icon to hide is the one whose index equals the keys left. Going from 5 to 4 and 4 to 3
// points past slots 0 to 2 and changes nothing; going from 3 to 2 hides slot 2.
TEST_F(ChestTest, MoreKeysThanSlotsAreSpentWithoutTouchingMissingSlots) {
    ChestHandler& handler = Open(5);
    EXPECT_TRUE(handler.UseKey());
    EXPECT_TRUE(handler.UseKey());
    EXPECT_EQ(KeysShown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(handler.UseKey());
    EXPECT_EQ(KeysShown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(keyCount()->Value(), 2);
}

}  // namespace
