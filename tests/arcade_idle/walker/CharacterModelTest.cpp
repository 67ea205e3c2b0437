/*
 * Tests the two model holders, man and woman, which show one character model according to a shared
 * couple skin number. A holder hides itself on its first frame, and SetPlayer makes it visible and
 * activates the model at the chosen index. The tests change the skin variable, call SetPlayer and
 * read which models are active, including for a number out of range and for a holder whose first
 * frame comes late.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/WalkerFixture.h"
#include "common/variables/IntVariable.h"
#include "platform/data/DataAsset.h"

namespace {

using walkertest::WalkerFixture;

class CharacterModelTest : public WalkerFixture {
protected:
    CharacterModelTest() {
        skin_ = engine::CreateInstance<Ambergrid::Variables::IntVariable>();
        // Both holders read the same variable, so one SetValue changes the skin for the pair.
        for (ArcadeIdleCharacterBehaviour* holder : {parts_.man, parts_.woman}) holder->activeCoupleIndex = skin_;
    }
    static std::vector<int> Shown(const ArcadeIdleCharacterBehaviour& holder) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < holder.characters.size(); ++i) {
            // Looks at the model's own flag, so the result does not depend on whether the holder
            // is visible.
            if (holder.characters[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    Ambergrid::Variables::IntVariable* skin_ = nullptr;
};

TEST_F(CharacterModelTest, TheHoldersHideOnTheirFirstFrameAndShowTheChosenCoupleSkin) {
    for (ArcadeIdleCharacterBehaviour* holder : {parts_.man, parts_.woman}) {
        ASSERT_NE(holder, nullptr);
        EXPECT_FALSE(holder->gameObject().activeSelf());
        EXPECT_EQ(holder->characters.size(), static_cast<std::size_t>(kCoupleSkinCount));
    }
    // The numbers go down as well as up, so each change must also switch off the model shown
    // before.
    for (int skin : {3, 0, 5, 1}) {
        SCOPED_TRACE(skin);
        skin_->SetValue(skin);
        for (ArcadeIdleCharacterBehaviour* holder : {parts_.man, parts_.woman}) {
            holder->SetPlayer();
            EXPECT_TRUE(holder->gameObject().activeInHierarchy());
            EXPECT_EQ(Shown(*holder), std::vector<int>{skin});
        }
    }
    // More frames must not hide the holder again, since its first frame is already behind it.
    world_->Step(2);
    EXPECT_TRUE(parts_.man->gameObject().activeSelf());
}

TEST_F(CharacterModelTest, AnUnknownSkinShowsTheHolderWithoutAModelAndSaysSo) {
    // The valid indexes are 0 to 5, so the count itself, 6, is the first one without a model.
    skin_->SetValue(kCoupleSkinCount);
    parts_.man->SetPlayer();
    EXPECT_TRUE(parts_.man->gameObject().activeSelf());
    EXPECT_TRUE(Shown(*parts_.man).empty());
    EXPECT_EQ(world_->log().Count(engine::LogLevel::Warning, "No character model for couple skin 6"), 1);
}

TEST_F(CharacterModelTest, AHolderFirstShownBySetPlayerStaysShown) {
    // Built inactive, its first frame comes only once SetPlayer shows it.
    ArcadeIdleCharacterBehaviour* holder = world_->Build([&] {
        GameObject* go = world_->Create("Holder");
        auto* h = go->AddComponent<ArcadeIdleCharacterBehaviour>();
        GameObject* model = world_->Create("Model", &go->transform());
        h->characters.emplace_back(model);
        h->activeCoupleIndex = skin_;
        go->SetActive(false);
        return h;
    });
    // These frames pass while the holder is inactive and do not count as its first.
    world_->Step(2);
    holder->SetPlayer();
    // The first frame runs here, after SetPlayer, and must not hide what was just shown.
    world_->Step(2);
    EXPECT_TRUE(holder->gameObject().activeSelf());
    EXPECT_EQ(Shown(*holder), std::vector<int>{0});
}

}  // namespace
