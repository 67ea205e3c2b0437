/*
 * Checks when destroyed objects and components really go and what happens to references to them.
 * Destroy only schedules the removal: the target lives on until the end of a step, when its
 * callbacks run and a Ref to it turns null. The tests therefore look both before and after
 * stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/World.h"

using testing_support::World;

namespace {

std::vector<std::string> g_calls;

class Tracked : public Behaviour {
public:
    void OnDisable() override { g_calls.push_back(name() + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ":OnDestroy"); }
};

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrameAndNullsEveryRef) {
    GameObject* root = world.Create("Root");
    GameObject* child = world.Create("Child", &root->transform());
    GameObject* grandchild = world.Create("Grandchild", &child->transform());
    Ref<GameObject> rootRef = root;
    Ref<GameObject> grandchildRef = grandchild;
    Ref<Tracked> componentRef = child->AddComponent<Tracked>();
    // The components are added to child, root and grandchild in that order, so the deepest-first
    // order expected below cannot come from the order of creation.
    root->AddComponent<Tracked>();
    grandchild->AddComponent<Tracked>();

    GameObject::Destroy(root);
    EXPECT_NE(rootRef, nullptr) << "nothing happens before the end of the frame";
    EXPECT_TRUE(g_calls.empty());
    world.Step();
    EXPECT_EQ(rootRef, nullptr);
    EXPECT_EQ(grandchildRef, nullptr);
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    // Children first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Grandchild:OnDisable", "Grandchild:OnDestroy", "Child:OnDisable",
                                                 "Child:OnDestroy", "Root:OnDisable", "Root:OnDestroy"}));
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> go = world.Create("Later");
    GameObject::Destroy(go.Get(), 0.5f);
    // At 60 frames per second 0.5 s is 30 frames, so after 29 the object must remain.
    world.Step(29);
    EXPECT_NE(go, nullptr);
    world.Step(1);
    EXPECT_EQ(go, nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = world.Create("Holder");
    Ref<Tracked> tracked = go->AddComponent<Tracked>();
    Object::Destroy(tracked.Get());
    world.Step();
    EXPECT_EQ(tracked, nullptr);
    EXPECT_EQ(go->GetComponent<Tracked>(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Holder:OnDisable", "Holder:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Holder"), go);
}

TEST_F(DestroyTest, DestroyedObjectStopsUpdatingAndDerefThrows) {
    class Counter : public Behaviour {
    public:
        // Points at a local of the test, so the count can be read after the component is gone.
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    int updates = 0;
    auto* counter = world.CreateWith<Counter>();
    counter->updates = &updates;
    Ref<Counter> ref = counter;
    world.Step();
    GameObject::Destroy(&counter->gameObject());
    // Only the first of these three steps still updates: 1 before Destroy plus 1 makes 2.
    world.Step(3);
    EXPECT_EQ(updates, 2) << "updates in the frame of the Destroy call, then never";
    EXPECT_THROW((void)ref->enabled(), engine::MissingReferenceError);
}

TEST_F(DestroyTest, SlotReuseNeverRevivesAnOldRef) {
    Ref<GameObject> old = world.Create("Old");
    GameObject::Destroy(old.Get());
    world.Step();
    // Several new objects give the freed slot a chance to be taken again; the old Ref must not
    // match the newcomer.
    for (int i = 0; i < 8; ++i) world.Create("New");
    EXPECT_EQ(old, nullptr);
}

}  // namespace
