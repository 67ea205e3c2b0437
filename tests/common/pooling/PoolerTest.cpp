/*
 * Exercises a pool that makes clones of a template up front, lends them out and takes them back.
 * Each test builds its pool in a fresh world, then drives GetObject and ReturnObject and reads the
 * idle queue, the pool's children and the active flags. The queue counts idle objects only, so
 * lending one lowers it and returning one raises it.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/pooling/Pooler.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Ref;

const engine::Prefab& BillPrefab() {
    // The pool keeps this object's address, so it is a function static: one prefab that outlives
    // each test's pool.
    static const engine::Prefab prefab("PoolerTestBill",
                                       [] { return GameObject::Create("PoolerTestBill"); });
    return prefab;
}

class PoolerTest : public ::testing::Test {
protected:
    Pooler* MakePooler(int size, bool expandable) {
        // The fields are set inside the callback so that the pool has its template and size when
        // it makes its clones; they exist once Build returns.
        return world.Build([&] {
            Pooler* pooler = world.CreateWith<Pooler>("Pooler");
            pooler->templateObject = &BillPrefab();
            pooler->poolSize = size;
            pooler->expandable = expandable;
            return pooler;
        });
    }

    testing_support::World world;
};

TEST_F(PoolerTest, MakesItsClonesUpFrontAsInactiveChildren) {
    Pooler* pooler = MakePooler(3, false);
    ASSERT_EQ(pooler->transform().childCount(), 3);
    EXPECT_EQ(pooler->myQueue.Count(), 3);
    for (engine::Transform* child : pooler->transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        EXPECT_EQ(child->gameObject().name(), "PoolerTestBill(Clone)");
    }
}

TEST_F(PoolerTest, AFixedPoolHandsOutItsObjectsThenNothingUntilOneComesBack) {
    Pooler* pooler = MakePooler(3, false);
    engine::Transform* elsewhere = &world.Create("Stack")->transform();

    // A set, so a clone handed out twice would leave the size below 3.
    std::set<GameObject*> handedOut;
    for (int i = 0; i < 3; ++i) {
        GameObject* bill = pooler->GetObject();
        ASSERT_NE(bill, nullptr);
        EXPECT_TRUE(bill->activeSelf());
        handedOut.insert(bill);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(pooler->GetObject(), nullptr);
    EXPECT_EQ(pooler->transform().childCount(), 3) << "no clone was made";

    // The caller moved and scaled it; coming back resets the scale and the parent.
    GameObject* bill = *handedOut.begin();
    bill->transform().SetParent(elsewhere);
    bill->transform().SetPosition({4.0f, 5.0f, 6.0f});
    bill->transform().SetLocalScale({2.0f, 3.0f, 0.5f});
    pooler->ReturnObject(bill);
    EXPECT_FALSE(bill->activeSelf());
    EXPECT_EQ(bill->transform().parent(), &pooler->transform());
    EXPECT_EQ(bill->transform().position(), engine::Vector3(4.0f, 5.0f, 6.0f))
        << "world position kept";

    // One object came back, so a fixed pool gives exactly that one and is then dry again.
    EXPECT_EQ(pooler->GetObject(), bill);
    EXPECT_TRUE(bill->activeSelf());
    EXPECT_EQ(bill->transform().localScale(), engine::Vec3::one);
    EXPECT_EQ(pooler->GetObject(), nullptr);
}

TEST_F(PoolerTest, AnExpandablePoolClonesWhenItRunsDry) {
    Pooler* pooler = MakePooler(3, true);
    for (int i = 0; i < 3; ++i) ASSERT_NE(pooler->GetObject(), nullptr);
    GameObject* fourth = pooler->GetObject();
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->activeSelf());
    // The extra clone is parented to the pool like the first three, which takes the child count
    // from 3 to 4.
    EXPECT_EQ(pooler->transform().childCount(), 4);
}

TEST_F(PoolerTest, ObjectsComeBackOutInTheOrderTheyWereReturned) {
    Pooler* pooler = MakePooler(3, false);
    GameObject* a = pooler->GetObject();
    GameObject* b = pooler->GetObject();
    GameObject* c = pooler->GetObject();
    // The order c, a, b differs both from the order of lending and from last-in-first-out, which
    // would give b, a, c.
    pooler->ReturnObject(c);
    pooler->ReturnObject(a);
    pooler->ReturnObject(b);
    EXPECT_EQ(pooler->GetObject(), c);
    EXPECT_EQ(pooler->GetObject(), a);
    EXPECT_EQ(pooler->GetObject(), b);
}

TEST_F(PoolerTest, AnIdleCloneDestroyedByOthersIsSkipped) {
    Pooler* pooler = MakePooler(2, false);
    // A Ref compares equal to null once its object is destroyed, which a raw pointer cannot show.
    Ref<GameObject> first(&pooler->transform().GetChild(0)->gameObject());
    engine::Object::Destroy(first.Get());
    world.Step();
    ASSERT_EQ(first, nullptr);
    GameObject* survivor = pooler->GetObject();
    ASSERT_NE(survivor, nullptr);
    // One of two clones is gone and the pool is fixed, so nothing replaces it.
    EXPECT_EQ(pooler->GetObject(), nullptr);
}

TEST_F(PoolerTest, ThePoolAndItsIdleClonesSurviveASceneLoad) {
    world.AddScene("Level", [](engine::Scene&) {});
    Pooler* pooler = MakePooler(2, false);
    Ref<GameObject> handedOut(pooler->GetObject());
    world.LoadScene("Level");
    world.Step();
    ASSERT_EQ(Pooler::Instance(), pooler);
    EXPECT_EQ(pooler->myQueue.Count(), 1);
    GameObject* idle = pooler->GetObject();
    ASSERT_NE(idle, nullptr);
    EXPECT_NE(idle, handedOut.Get());
}

TEST_F(PoolerTest, ASecondPoolerLeavesAndMakesNothing) {
    Pooler* first = MakePooler(2, false);
    Pooler* second = MakePooler(5, false);
    // Read before the step, because the second pooler is gone afterwards and its pointer must not
    // be used.
    EXPECT_EQ(second->myQueue.Count(), 0);
    world.Step();
    EXPECT_EQ(Pooler::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Pooler>().size(), 1u);
}

TEST_F(PoolerTest, APoolerWithoutTemplateReportsIt) {
    // Built by hand because MakePooler sets a template.
    Pooler* pooler = world.Build([&] {
        Pooler* p = world.CreateWith<Pooler>("Pooler");
        p->poolSize = 2;
        return p;
    });
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "has no template object"));
    EXPECT_EQ(pooler->GetObject(), nullptr);
}

}  // namespace
