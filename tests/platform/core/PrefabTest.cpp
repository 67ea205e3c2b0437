/*
 * Clones a registered prefab twice and checks that building, parenting, placement and Awake are
 * all done when Instantiate returns. CoinPrefab registers its builder on the first call and hands
 * back the same prefab afterwards, so both clones come from one registration.
 */
#include <gtest/gtest.h>

#include "support/World.h"

using testing_support::World;

namespace {

class Coin : public Behaviour {
public:
    int value = 1;
    int valueAtAwake = -1;
    Ref<Transform> pivot;
    void Awake() override { valueAtAwake = value; }
};

const Prefab& CoinPrefab() {
    static const Prefab& prefab = Prefab::Register("TestCoin", [] {
        GameObject* root = GameObject::Create("TestCoin");
        GameObject* pivot = GameObject::Create("Pivot", &root->transform());
        pivot->transform().SetLocalPosition({0, 1, 0});
        auto* coin = root->AddComponent<Coin>();
        coin->value = 5;
        coin->pivot = &pivot->transform();
        return root;
    });
    return prefab;
}

TEST(PrefabTest, InstantiateBuildsWiresAndAwakesInsideTheCall) {
    World world;
    Transform& holder = world.Create("Holder")->transform();
    holder.SetPosition({0, 0, 10});
    Coin* coin = Instantiate<Coin>(CoinPrefab(), Vector3{1, 0, 0}, Euler(0, 90, 0), &holder);
    ASSERT_NE(coin, nullptr);
    // Awake must run after the builder has assigned 5; had it run inside AddComponent, it would
    // have copied the default 1.
    EXPECT_EQ(coin->valueAtAwake, 5);
    EXPECT_EQ(coin->name(), "TestCoin(Clone)");
    EXPECT_EQ(coin->transform().parent(), &holder);
    EXPECT_NEAR(coin->transform().position().x, 1.0f, 1e-5f);
    // The 90 degree yaw leaves the pivot's upward offset of 1 unchanged.
    EXPECT_NEAR(coin->pivot->position().y, 1.0f, 1e-5f);
    EXPECT_EQ(Prefab::Find("TestCoin"), &CoinPrefab());

    Coin* second = Instantiate<Coin>(CoinPrefab());
    EXPECT_NE(second, coin);
    EXPECT_NE(second->pivot, coin->pivot) << "refs point into their own copy";
}

}  // namespace
