#include <gtest/gtest.h>

#include "support/World.h"

using testing_support::World;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldValuesComposeThroughTheHierarchy) {
    World world;
    Transform& parent = world.Create("P")->transform();
    Transform& child = world.Create("C", &parent)->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // +z turned to +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});

    child.SetPosition({0, 5, 0});
    ExpectNear(child.position(), {0, 5, 0});
    parent.Translate({0, 0, 1});  // along its own forward (+x in the world)
    ExpectNear(parent.position(), {11, 0, 0});
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    World world;
    Transform& parent = world.Create("P")->transform();
    parent.SetPosition({5, 0, 0});
    Transform& a = world.Create("A")->transform();
    a.SetPosition({1, 1, 1});
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 1, 1});
    ExpectNear(a.localPosition(), {-4, 1, 1});
    Transform& b = world.Create("B")->transform();
    b.SetPosition({1, 1, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.position(), {6, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    EXPECT_EQ(parent.Find("A"), &a);
    parent.SetParent(&a);  // would make a cycle
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "own descendant"));
}

TEST(TransformTest, LookAtRotateAndRotateAround) {
    World world;
    Transform& t = world.Create("T")->transform();
    t.LookAt({0, 0, -10});
    ExpectNear(t.forward(), {0, 0, -1});
    t.SetRotation(engine::QuaternionIdentity());
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.position(), {0, 0, -1});
}

TEST(TransformTest, ReparentingIntoAnInactiveParentDisablesAndBack) {
    World world;
    class Counter : public Behaviour {
    public:
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = world.Create("Hidden");
    hidden->SetActive(false);
    auto* c = world.CreateWith<Counter>("C");
    c->transform().SetParent(&hidden->transform());
    EXPECT_EQ(c->disables, 1);
    c->transform().SetParent(nullptr);
    EXPECT_EQ(c->enables, 2);
}

}  // namespace
