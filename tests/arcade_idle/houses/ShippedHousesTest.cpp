/*
 * Checks the six shipped houses in two ways: the authored data (order, item kinds, prices and
 * starting flags) and the object that each house template builds. The price tests and the resume
 * test call the fixture's Load, which returns the generator that picks and places the current
 * house. The first and last tests read the house assets directly, without Load. The last one
 * instantiates each template and runs the walker's own kind of sphere query against it, so layout,
 * layers and trigger states are covered together.
 */
#include <gtest/gtest.h>

#include "arcade_idle/houses/HouseFixture.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "arcade_idle/piles/ArcadeIdleSpawnPoint.h"
#include "arcade_idle/houses/ArcadeIdleHouseBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

using housetest::HouseFixture;
using ShippedHousesTest = HouseFixture;

TEST_F(ShippedHousesTest, SixHousesInMapOrderEachWithPricedAndRewardedSideItemsAndALockedMain) {
    // This has to be an assertion that stops the test, because the loop below indexes six houses.
    ASSERT_EQ(houses_.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ArcadeIdleHouse& h = house(i);
        EXPECT_EQ(h.index, i);
        EXPECT_FALSE(h.houseTitle.empty());
        ASSERT_NE(h.houseTemplate, nullptr);
        ASSERT_NE(h.mainItem, nullptr);
        EXPECT_FALSE(h.mainItem->IsUnlocked());
        int priced = 0;
        int rewarded = 0;
        for (ArcadeIdleHouseItem* item : h.sideItems) {
            EXPECT_TRUE(item->IsUnlocked());
            EXPECT_NE(item->itemSprite, nullptr);
            EXPECT_NE(item->upgradedItemSprite, nullptr);
            (item->itemType == HouseItemType::Priced ? priced : rewarded) += 1;
        }
        EXPECT_EQ(priced, 2);
        EXPECT_EQ(rewarded, 1);
        EXPECT_FALSE(h.houseCompleted->Value());
        EXPECT_FALSE(h.houseSold->Value());
    }
}

TEST_F(ShippedHousesTest, PricesRiseAcrossHousesAndRewardedItemsKeepTheirAuthoredPrice) {
    Load();
    ArcadeIdleHouse& first = house(0);
    EXPECT_EQ(first.sideItems[0]->price, 100);
    EXPECT_EQ(first.sideItems[1]->price, 225);
    EXPECT_EQ(first.mainItem->price, 350);
    // Authored 0, so a house's bar can fill without the video items.
    EXPECT_EQ(first.sideItems[2]->price, 0);
    // The cheapest item of the second house, 500, costs more than the main item of the first, 350,
    // so prices never dip when the player moves on.
    EXPECT_EQ(house(1).sideItems[0]->price, 500);
    EXPECT_EQ(house(1).sideItems[1]->price, 675);
    EXPECT_EQ(house(1).mainItem->price, 875);
}

TEST_F(ShippedHousesTest, DefaultSellPricesOfTheFirstAndLastHouse) {
    Load();
    EXPECT_EQ(house(0).sellPrice, 1500);
    // The rewarded price is one and a half times the plain one: 1500 gives 2250 here, and 9000
    // gives 13500 for the last house.
    EXPECT_EQ(house(0).sellPriceRW, 2250);
    EXPECT_EQ(house(5).sellPrice, 9000);
    EXPECT_EQ(house(5).sellPriceRW, 13500);
}

TEST_F(ShippedHousesTest, ACompleteUnsoldHouseIsPaidAtLoadAndTheNextOpenOneIsPlaced) {
    // House 0 is finished and sold, house 1 is finished but not sold, and house 2 is untouched, so
    // one load has to handle all three states.
    house(0).SetRoomCompleted();
    house(0).SetHouseSold();
    house(1).SetRoomCompleted();
    // As in a later session: the flags come back from the store.
    Restart();
    ArcadeIdleGenerator& generator = Load({.houseCount = 3, .finish = {0.0f, 0.0f, 40.0f}});
    EXPECT_EQ(generator.currentHouse, &house(2));
    ASSERT_NE(generator.currentHouseObject, nullptr);
    EXPECT_EQ(generator.currentHouseObject->name(), "House3");
    // The house stands 2 units beyond the finish along z: 40 + 2 = 42.
    EXPECT_EQ(generator.currentHouseObject->transform().position(), Vector3(0.0f, 0.0f, 42.0f));
    EXPECT_TRUE(house(1).IsSold());
    EXPECT_EQ(generator.lastMapPointIndex->Value(), 1);
    // Only house 1 is paid out. Paying house 0 a second time would add its 1500 and give 4500.
    EXPECT_EQ(wallet_->TotalDollars(), 3000);
}

TEST_F(ShippedHousesTest, EveryTemplateHasItsAreasPileAndSpawnPointAndTheWalkerFindsOneAtATime) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ArcadeIdleHouse& h = house(i);
        GameObject* root = world_->Build([&] { return engine::Instantiate(*h.houseTemplate); });
        EXPECT_NE(root->GetComponent<ArcadeIdleHouseBehaviour>(), nullptr);
        EXPECT_EQ(root->GetComponentsInChildren<ArcadeIdleSpawnPoint>().size(), 1u);
        const auto areas = root->GetComponentsInChildren<ArcadeIdleItemArea>();
        // There is one area for each side item plus one for the main item.
        ASSERT_EQ(areas.size(), h.sideItems.size() + 1);
        int mains = 0;
        for (std::size_t k = 0; k < areas.size(); ++k) {
            const bool isMain = areas[k]->houseItem == h.mainItem;
            EXPECT_EQ(areas[k]->main, isMain);
            mains += isMain ? 1 : 0;
            if (!isMain) {
                // The side areas come in the order of sideItems with the main area last, so k
                // indexes both lists.
                EXPECT_EQ(areas[k]->houseItem, h.sideItems[k]);
            }
        }
        EXPECT_EQ(mains, 1);
        // A frame passes before the queries, so they meet a running house and not one that was
        // only just built.
        world_->Step();
        // The walker's check: 2.5 units about each area or pile on the Area layer.
        std::vector<Component*> targets(areas.begin(), areas.end());
        for (ArcadeIdleMoneyPile* pile : root->GetComponentsInChildren<ArcadeIdleMoneyPile>()) targets.push_back(pile);
        EXPECT_EQ(targets.size(), areas.size() + 1);
        for (Component* target : targets) {
            SCOPED_TRACE(target->gameObject().name());
            EXPECT_EQ(target->gameObject().layer(), content::layers::kArea);
            // The query takes a bit mask, so the layer number is shifted into its bit.
            const auto found = engine::Physics::OverlapSphere(target->transform().position(), 2.5f,
                                                              1u << content::layers::kArea);
            // A locked main area has its trigger off and is not found at all.
            auto* area = dynamic_cast<ArcadeIdleItemArea*>(target);
            if (area != nullptr && area->areaType == ItemAreaType::Locked) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            // Exactly one hit means that no other area or pile lies within reach of this one. The
            // walker reports everything it finds in a test, so closer spacing would trigger two at
            // once.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(&found[0]->gameObject(), &target->gameObject());
        }
        Object::Destroy(root);
        // The step lets the destruction take effect. Otherwise this house's colliders could still
        // be found around the next template, which is built in the same place.
        world_->Step();
    }
}

}  // namespace
