#include <gtest/gtest.h>

#include <set>

#include "common/pooling/Pooler.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Ref;

const engine::Prefab& Bill() {
    static const engine::Prefab prefab("PoolerGrowthBill", [] { return GameObject::Create("PoolerGrowthBill"); });
    return prefab;
}

// Bills handed to a holder of the level scene, as the hands hold them: they
// leave with the scene, and the persistent pool has to make up for them.
TEST(PoolerGrowth, AnExpandablePoolServesPastItsSizeBeforeAndAfterEachSceneReload) {
    testing_support::World world;
    world.AddScene("Level", [](engine::Scene&) { GameObject::Create("Couple"); });
    world.LoadScene("Level");
    Pooler* pool = world.Build([&] {
        Pooler* p = world.CreateWith<Pooler>("Pooler");
        p->templateObject = &Bill();
        p->poolSize = 8;
        p->expandable = true;
        return p;
    });
    for (int level = 0; level < 3; ++level) {
        GameObject* couple = GameObject::Find("Couple");
        ASSERT_NE(couple, nullptr);
        std::set<GameObject*> served;
        for (int i = 0; i < 20; ++i) {
            GameObject* bill = pool->GetObject();
            ASSERT_NE(bill, nullptr) << "level " << level << ", bill " << i;
            EXPECT_TRUE(bill->activeSelf());
            bill->transform().SetParent(&couple->transform(), true);
            served.insert(bill);
        }
        EXPECT_EQ(served.size(), 20u) << "level " << level;
        // A few come back before the level ends; they are served again.
        for (auto it = served.begin(); it != std::next(served.begin(), 3); ++it) pool->ReturnObject(*it);
        EXPECT_EQ(pool->myQueue.Count(), 3);
        world.LoadScene("Level");
        world.Step();
        ASSERT_EQ(Pooler::Instance(), pool) << "the pool survives the reload";
        EXPECT_EQ(pool->myQueue.Count(), 3) << "the returned bills are still idle";
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << world.log().Dump();
}

}  // namespace
