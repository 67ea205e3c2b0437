/*
 * Checks how the areas around a house's items react to payment, purchase, unlocking and upgrade,
 * and how they come back after a restart. Most tests load the house through the fixture, find an
 * area with AreaOf and call its methods directly, in the order play would: pay or mark the item
 * first, then let the area react. The saved state of the items links the two halves of a restart
 * test, while the objects themselves are looked up again after Restart and Load. Remote settings
 * have to be in place before Load. Animations are followed by stepping the world for part of a
 * second and reading scales, colours and renderers.
 */
#include <gtest/gtest.h>

#include "arcade_idle/areas/ArcadeIdleItem.h"
#include "arcade_idle/houses/HouseFixture.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using housetest::HouseFixture;

// House 1 placed from its template: Fence (100) and Bench (225) priced, Tree
// rewarded, Cabin the main item (350).
class ItemAreaTest : public HouseFixture {
protected:
    // These look the item up in the loaded house on each call, so after a Restart and Load they
    // give the new objects. The order of sideItems is that of the template: fence, bench, tree.
    ArcadeIdleHouseItem* fence() { return house(0).sideItems[0]; }
    ArcadeIdleHouseItem* tree() { return house(0).sideItems[2]; }
    ArcadeIdleHouseItem* cabin() { return house(0).mainItem; }
    // A sign that is missing counts as hidden, the same as an inactive one.
    static bool Shown(const Ref<GameObject>& sign) { return sign != nullptr && sign->activeSelf(); }
    // Which of the four signs show, in the order locked, rewarded, default, upgrade.
    static std::string Signs(const ArcadeIdleItemArea& a) {
        // One digit per sign keeps the four states in a single comparison: "0010" means that only
        // the default sign shows, "0000" that none does.
        std::string s;
        for (const Ref<GameObject>* sign : {&a.lockedAreaUI, &a.rewardedUI, &a.defaultUI, &a.upgradeUI}) {
            s += Shown(*sign) ? '1' : '0';
        }
        return s;
    }
    static bool FrameShown(const ArcadeIdleItemArea& a) { return a.frameImage->gameObject().activeSelf(); }
    static engine::Material* ModelMaterial(const ArcadeIdleItemArea& a) {
        return a.itemObject->itemRenderer->sharedMaterial();
    }
    // Paid in full and marked bought, as the transfer leaves it.
    static void PayInFull(ArcadeIdleItemArea& a) {
        // UpdateSpentMoney adds to what is already paid, so passing the remaining amount also
        // completes a half-paid item. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        a.UpdateSpentMoney(a.GetRemainingAmount());
        ASSERT_TRUE(a.houseItem->CheckItemPurchased());
    }
};

TEST_F(ItemAreaTest, TheCutOffBlendsFromTheOffsetToTheFullHeight) {
    struct Case {
        float offset;
        float fullHeight;
        float ratio;
        float cutoff;
    };
    // The cutoff is offset + ratio * (fullHeight - offset). For the last case that is 1 + 0.25 *
    // (3 - 1) = 1.5, and for an offset of -0.5 with a height of 0.5, half way is 0.
    const Case cases[] = {{0.0f, 2.0f, 0.5f, 1.0f}, {0.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 1.0f, 2.0f},
                          {-0.5f, 0.5f, 0.5f, 0.0f}, {1.0f, 3.0f, 0.25f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // The height is given by the local y of a child transform, so each case builds a model
        // with its own top.
        ArcadeIdleItem* item = world_->Build([&] {
            GameObject* model = world_->Create("Model");
            model->AddComponent<engine::MeshRenderer>();
            auto* component = model->AddComponent<ArcadeIdleItem>();
            component->itemMat = engine::CreateInstance<engine::Material>();
            GameObject* top = world_->Create("Top", &model->transform());
            top->transform().SetLocalPosition({0.0f, c.fullHeight, 0.0f});
            component->itemHeightT = &top->transform();
            component->offset = c.offset;
            return component;
        });
        item->UpdateMaterialHeight(c.ratio);
        EXPECT_FLOAT_EQ(item->itemMat->GetFloat("_CutoffHeight"), c.cutoff);
        // The test never assigns itemRenderer; the component has to find the MeshRenderer by
        // itself.
        EXPECT_NE(item->itemRenderer, nullptr);
    }
}

TEST_F(ItemAreaTest, AFreshHouseOpensItsSideItemsAndKeepsItsMainItemLocked) {
    Load();
    struct Case {
        ArcadeIdleHouseItem* item;
        ItemAreaType type;
        std::string signs;
        bool collider;
        const char* spent;
        const char* target;
    };
    // The rewarded tree has no price, so both of its money texts are empty. The locked cabin
    // already shows its price of 350, but its collider is off and so it cannot be entered.
    const Case cases[] = {{fence(), ItemAreaType::Priced, "0010", true, "0", "100"},
                          {house(0).sideItems[1], ItemAreaType::Priced, "0010", true, "0", "225"},
                          {tree(), ItemAreaType::Buy, "0100", true, "", ""},
                          {cabin(), ItemAreaType::Locked, "1000", false, "0", "350"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->name());
        ArcadeIdleItemArea* a = AreaOf(c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->areaType, c.type);
        EXPECT_EQ(Signs(*a), c.signs);
        EXPECT_EQ(a->areaCol->enabled(), c.collider);
        EXPECT_EQ(a->spentMoneyText->text(), c.spent);
        EXPECT_EQ(a->targetMoneyText->text(), c.target);
        EXPECT_TRUE(FrameShown(*a));
    }
    // Nothing paid: the priced model is cut off at its bottom, only its silhouette shows.
    ArcadeIdleItemArea* a = AreaOf(fence());
    EXPECT_FLOAT_EQ(a->itemObject->CutoffHeight(), a->itemObject->offset);
    EXPECT_NE(ModelMaterial(*a), a->defaultMat);
    EXPECT_EQ(ModelMaterial(*a), a->itemObject->itemMat);
}

TEST_F(ItemAreaTest, MoneyPaidRaisesTheFillAndIsShownAgainAfterARestart) {
    Load();
    ArcadeIdleItemArea* a = AreaOf(fence());
    a->UpdateSpentMoney(50);
    EXPECT_EQ(a->spentMoneyText->text(), "50");
    EXPECT_EQ(a->GetRemainingAmount(), 50);
    // Half of a unit box, bottom -0.5 to top 0.5.
    EXPECT_FLOAT_EQ(a->itemObject->CutoffHeight(), 0.0f);
    // The second payment adds to the first: 75 of 100 is a ratio of 0.75, and -0.5 + 0.75 * 1
    // gives 0.25.
    a->UpdateSpentMoney(25);
    EXPECT_FLOAT_EQ(a->itemObject->CutoffHeight(), 0.25f);

    Restart();
    Load();
    a = AreaOf(fence());
    EXPECT_EQ(a->areaType, ItemAreaType::Priced);
    EXPECT_EQ(a->spentMoneyText->text(), "75");
    EXPECT_EQ(a->GetRemainingAmount(), 25);
    // The fill is worked out again from the stored 75, with no new payment after the load.
    EXPECT_FLOAT_EQ(a->itemObject->CutoffHeight(), 0.25f);
}

TEST_F(ItemAreaTest, WithUpgradesOffABoughtSideItemCompletesWithItsNormalMaterial) {
    Load();
    ArcadeIdleItemArea* a = AreaOf(fence());
    // Taken before the purchase, because the pulse changes the scale that the checks compare with.
    const Vector3 scale = a->itemT->localScale();
    PayInFull(*a);
    a->PurchaseItem();
    EXPECT_EQ(a->areaType, ItemAreaType::Completed);
    EXPECT_EQ(ModelMaterial(*a), a->defaultMat);
    // The purchase pulse: up by a quarter, then back.
    world_->StepSeconds(0.25f);
    EXPECT_NEAR(a->itemT->localScale().y, scale.y * 1.25f, scale.y * 0.05f);
    world_->StepSeconds(0.3f);
    EXPECT_NEAR(a->itemT->localScale().y, scale.y, 1e-4f);
    // The transfer completes a bought side item at once when upgrades are off.
    a->UpgradeWithComplete();
    EXPECT_EQ(Signs(*a), "0000");
    EXPECT_FALSE(a->areaCol->enabled());
    EXPECT_FALSE(FrameShown(*a));

    Restart();
    Load();
    a = AreaOf(fence());
    EXPECT_EQ(a->areaType, ItemAreaType::Completed);
    EXPECT_EQ(Signs(*a), "0000");
    EXPECT_EQ(ModelMaterial(*a), a->defaultMat);
    EXPECT_FALSE(a->areaCol->enabled());
    // Without an upgrade the ordinary model stays in view after a load and the upgraded one stays
    // hidden.
    EXPECT_FALSE(a->itemObject->itemUpgraded->activeSelf());
    EXPECT_TRUE(a->itemObject->itemRenderer->enabled());
}

TEST_F(ItemAreaTest, WithUpgradesOnABoughtSideItemWaitsForItsUpgradeThenShowsTheUpgradedModel) {
    // Set before Load, and again after the Restart below, so that each load builds its areas with
    // upgrades on.
    SetRemote("upgrades_on", 1);
    Load();
    ArcadeIdleItemArea* a = AreaOf(fence());
    PayInFull(*a);
    a->PurchaseItem();
    // Here the purchase is only half of the way: the area stays open with its upgrade sign, where
    // the same call with upgrades off ends in Completed.
    EXPECT_EQ(a->areaType, ItemAreaType::Upgrade);
    EXPECT_EQ(Signs(*a), "0001");
    EXPECT_TRUE(a->areaCol->enabled());

    Restart();
    SetRemote("upgrades_on", 1);
    Load();
    a = AreaOf(fence());
    EXPECT_EQ(a->areaType, ItemAreaType::Upgrade);
    EXPECT_EQ(Signs(*a), "0001");
    EXPECT_EQ(ModelMaterial(*a), a->defaultMat);

    GameObject* upgraded = a->itemObject->itemUpgraded.Get();
    // The authored size has to be read before UpgradeItem, which starts the upgraded model from a
    // scale of almost zero.
    const Vector3 upgradedScale = upgraded->transform().localScale();
    // The item is marked first and the area reacts second, the same order as a purchase.
    a->houseItem->SetUpgraded();
    a->UpgradeItem();
    EXPECT_EQ(a->areaType, ItemAreaType::Completed);
    EXPECT_EQ(Signs(*a), "0000");
    EXPECT_FALSE(a->areaCol->enabled());
    EXPECT_FALSE(FrameShown(*a));
    EXPECT_TRUE(upgraded->activeSelf());
    // The two models overlap during the change: the upgraded one begins tiny while the old one is
    // still drawn. After 0.3 seconds the old one has shrunk to nothing and is switched off, and
    // the new one has its full size.
    EXPECT_LT(upgraded->transform().localScale().x, 1e-3f);
    EXPECT_TRUE(a->itemObject->itemRenderer->enabled());
    world_->StepSeconds(0.3f);
    EXPECT_FALSE(a->itemObject->itemRenderer->enabled());
    EXPECT_NEAR(a->itemT->localScale().x, 0.0f, 1e-6f);
    EXPECT_NEAR(upgraded->transform().localScale().x, upgradedScale.x, 1e-4f);
}

TEST_F(ItemAreaTest, TheMainAreaOpensWhenUnlockedAndStaysOpenAfterARestart) {
    Load();
    ArcadeIdleItemArea* a = AreaOf(cabin());
    ASSERT_EQ(a->areaType, ItemAreaType::Locked);
    a->UnlockItem();
    EXPECT_EQ(a->areaType, ItemAreaType::Priced);
    EXPECT_TRUE(a->areaCol->enabled());
    EXPECT_EQ(Signs(*a), "0010");

    Restart();
    Load();
    a = AreaOf(cabin());
    // UnlockItem is not called again after the restart: the unlocked state was stored, and the
    // area must open from it alone.
    EXPECT_TRUE(cabin()->IsUnlocked());
    EXPECT_EQ(a->areaType, ItemAreaType::Priced);
    EXPECT_TRUE(a->areaCol->enabled());
}

TEST_F(ItemAreaTest, BoughtMainAndRewardedItemsCompleteTheirAreas) {
    SetRemote("upgrades_on", 1);
    Load();
    ArcadeIdleItemArea* main = AreaOf(cabin());
    main->UnlockItem();
    PayInFull(*main);
    main->PurchaseItem();
    // Upgrades are on, yet the main item skips the Upgrade state that a priced side item would
    // enter and closes its area at once.
    EXPECT_EQ(main->areaType, ItemAreaType::Completed);
    EXPECT_FALSE(main->areaCol->enabled());
    EXPECT_FALSE(FrameShown(*main));

    ArcadeIdleItemArea* video = AreaOf(tree());
    // A rewarded item has no price to pay off, so it is marked bought directly and PayInFull is
    // not used.
    video->houseItem->SetPurchased();
    video->PurchaseItem();
    EXPECT_EQ(video->areaType, ItemAreaType::Completed);
    EXPECT_EQ(Signs(*video), "0000");
    EXPECT_FALSE(video->areaCol->enabled());

    // Next load: the bought main item (a priced one) shows its upgraded model;
    // the rewarded one keeps the material it was authored with.
    Restart();
    SetRemote("upgrades_on", 1);
    Load();
    main = AreaOf(cabin());
    EXPECT_EQ(main->areaType, ItemAreaType::Completed);
    EXPECT_TRUE(main->itemObject->itemUpgraded->activeSelf());
    EXPECT_FALSE(main->itemObject->itemRenderer->enabled());
    // The dark model is checked after one step, by which time it must have been destroyed.
    world_->Step();
    EXPECT_EQ(main->itemObject->itemDark, nullptr);
    video = AreaOf(tree());
    EXPECT_EQ(video->areaType, ItemAreaType::Completed);
    EXPECT_FALSE(video->itemObject->itemUpgraded->activeSelf());
    EXPECT_EQ(ModelMaterial(*video), video->defaultMat);
}

TEST_F(ItemAreaTest, FramesEaseToTheLastColourAskedForAndACollectedPileGoes) {
    Load();
    ArcadeIdleItemArea* a = AreaOf(fence());
    const Color selected = kAreaSelectedColor;
    // The second colour is asked for 0.1 seconds into the first change. If the first went on
    // running beside it, the frame could still end on the selected colour after the 0.3 seconds.
    a->SwitchColor(selected);
    world_->StepSeconds(0.1f);
    // Turning back midway stops the first change.
    a->SwitchColor(kAreaDefaultColor);
    world_->StepSeconds(0.3f);
    EXPECT_NEAR(a->frameImage->color().g, kAreaDefaultColor.g, 1e-4f);
    EXPECT_NEAR(a->frameImage->color().r, kAreaDefaultColor.r, 1e-4f);

    auto piles = generator_->currentHouseObject->GetComponentsInChildren<ArcadeIdleMoneyPile>();
    ASSERT_EQ(piles.size(), 1u);
    // Held through a Ref, because it compares equal to null once the pile is destroyed; the raw
    // pointer would dangle at the last check.
    Ref<ArcadeIdleMoneyPile> pile(piles[0]);
    pile->SwitchColor(selected);
    world_->StepSeconds(0.3f);
    EXPECT_NEAR(pile->frameImage->color().r, selected.r, 1e-4f);
    pile->SetAmount(450);
    EXPECT_EQ(pile->amount, 450);
    pile->GetItem();
    // Collecting closes the pile at once, collider and frame together, but the object itself lives
    // on for a moment: it is still there after 0.1 seconds and gone by 0.35.
    EXPECT_FALSE(pile->areaCol->enabled());
    EXPECT_FALSE(pile->frameImage->gameObject().activeSelf());
    world_->StepSeconds(0.1f);
    EXPECT_NE(pile, nullptr);
    world_->StepSeconds(0.25f);
    EXPECT_EQ(pile, nullptr);
}

}  // namespace
