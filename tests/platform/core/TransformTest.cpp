/*
 * Checks that world and local values of a transform agree while it is moved, turned, scaled and
 * re-parented. Expected positions are worked out by hand, except in the matrix test, which
 * recomposes each child matrix from its parent and local fields. Yaw is positive from +z towards
 * +x throughout. The last test covers how a change of parent switches a behaviour on and off.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/World.h"

using testing_support::World;

namespace {

// Compares each axis on its own, so a failure names the axis; the tolerance absorbs rounding from
// the trigonometry.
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
    // A direction is turned but not scaled: the result has length 1 although the parent's scale is
    // 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});

    // The parent is rotated and scaled, so the setter must convert the world point into a local
    // one for the getter to return it.
    child.SetPosition({0, 5, 0});
    ExpectNear(child.position(), {0, 5, 0});
    // The step is one unit, from 10 to 11: the transform's own scale of 2 does not stretch it.
    parent.Translate({0, 0, 1});  // along its own forward (+x in the world)
    ExpectNear(parent.position(), {11, 0, 0});
}

// The world matrix is kept between reads; after any change to the child or a
// move of the parent it must equal a fresh composition of the local fields.
TEST(TransformTest, TheWorldMatrixFollowsEveryLocalWriteAndEveryParentMove) {
    World world;
    Transform& root = world.Create("Root")->transform();
    Transform& other = world.Create("Other")->transform();
    other.SetPosition({0, -3, 2});
    other.SetEulerAngles({10, 0, 30});
    Transform& child = world.Create("C", &root)->transform();
    struct Case {
        const char* write;
        std::function<void()> apply;
    };
    // The cases run in order on the same child, and each builds on the pose left by the one
    // before.
    const Case cases[] = {
        {"local position", [&] { child.SetLocalPosition({1, 2, 3}); }},
        {"local rotation", [&] { child.SetLocalEulerAngles({0, 45, 10}); }},
        {"local scale", [&] { child.SetLocalScale({2, 1, 0.5f}); }},
        {"local position and rotation", [&] { child.SetLocalPositionAndRotation({-1, 0, 4}, Euler(30, 0, 0)); }},
        {"world position", [&] { child.SetPosition({7, 7, 7}); }},
        {"world rotation", [&] { child.SetEulerAngles({0, 0, 90}); }},
        {"translate", [&] { child.Translate({0, 1, 0}); }},
        {"rotate", [&] { child.Rotate({0, 15, 0}); }},
        {"re-parent keeping the world pose", [&] { child.SetParent(&other, true); }},
        {"re-parent keeping the local pose", [&] { child.SetParent(&root, false); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        (void)child.localToWorldMatrix();  // read before, so a stale copy would be kept
        c.apply();
        // The first pass checks the write itself. The second checks that the parent's move at the
        // end of the first pass reached the child, which nothing has written to in between.
        for (int move = 0; move < 2; ++move) {
            // The parent is fetched anew each time because the last two cases change it.
            const Matrix4x4 expected = child.parent()->localToWorldMatrix() *
                                       engine::TRS(child.localPosition(), child.localRotation(), child.localScale());
            const Matrix4x4& actual = child.localToWorldMatrix();
            for (int col = 0; col < 4; ++col) {
                // Matrices are indexed by column first, then row.
                for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[col][row], expected[col][row], 1e-4f);
            }
            // Growing x gives the parent a new pose at each move, (1.5, 0, -1.5) with a yaw of 30
            // degrees at first, so a stale matrix cannot match by chance.
            x += 1.5f;
            child.parent()->SetPosition({x, 0, -x});
            child.parent()->SetEulerAngles({0, 20 * x, 0});
        }
    }
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    World world;
    Transform& parent = world.Create("P")->transform();
    parent.SetPosition({5, 0, 0});
    Transform& a = world.Create("A")->transform();
    a.SetPosition({1, 1, 1});
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 1, 1});
    // Keeping the world pose gives a local x of 1 - 5 = -4. Below, b keeps its local 1 instead and
    // lands at 5 + 1 = 6.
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
    // The refused call leaves the parent at the top level, where it was.
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "own descendant"));
}

TEST(TransformTest, LookAtRotateAndRotateAround) {
    World world;
    Transform& t = world.Create("T")->transform();
    t.LookAt({0, 0, -10});
    ExpectNear(t.forward(), {0, 0, -1});
    // Rotate adds to the current rotation, so the half turn left by LookAt has to be cleared
    // first.
    t.SetRotation(engine::QuaternionIdentity());
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about y takes +x to -z, in line with +z going to +x.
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
    // The first enable came when the object was created active, the second on leaving the hidden
    // parent.
    EXPECT_EQ(c->enables, 2);
}

}  // namespace
