/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position turn into a local rect
 * and world corners, and how those values react to resizing, moving, reparenting and transform
 * replacement. The tests share one fixture whose parent spans x -200 to 200 and y -100 to 100, so
 * expected numbers can be worked out from those edges. Layout is read back straight after the
 * setters, without stepping the world. Comparisons use a small tolerance where a value is computed
 * and exact equality where a stored value must come back untouched.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "support/World.h"

using engine::Rect;
using engine::RectTransform;
using testing_support::World;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

void ExpectNear2(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// A 400 x 200 parent rect, centred on the origin of a root object.
class RectTransformTest : public ::testing::Test {
protected:
    // With the pivot in the middle and no offset, a size delta of 400 x 200 puts the parent's
    // bottom-left corner at (-200, -100). The expected numbers in the tests build on that corner,
    // so changing this size invalidates them.
    RectTransformTest() {
        parent = world.Create("Panel")->AddComponent<RectTransform>();
        parent->SetSizeDelta({400.0f, 200.0f});
    }

    // The child starts with default anchors, pivot and position; tests set just what they depend
    // on. Attaching it to the parent comes first, because anchors are fractions of the parent's
    // rect.
    RectTransform* MakeChild(const char* name = "Child") {
        return world.Create(name, parent)->AddComponent<RectTransform>();
    }

    World world;
    RectTransform* parent = nullptr;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Measured from the pivot, so x and y are minus pivot times size: pivot (1, 1) with size 60 x
    // 40 gives (-60, -40).
    Rect rect;           // local
    Vector2 bottomLeft;  // world corner
};

// Size is the anchor span plus the size delta, and the pivot lands at the anchor point plus the
// anchored position. In the second case the anchor is (200, 100), the pivot goes to (190, 80), and
// the 60 x 40 rect hangs down and left from there to (130, 40). In the strip case the span is 400
// x 0, so the delta (0, 30) gives 400 x 30, lifted 10 above the parent's bottom edge to y -90.
const LayoutCase kLayouts[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.0f, 0.0f},
     {100.0f, 50.0f},
     {-50.0f, -25.0f, 100.0f, 50.0f},
     {-50.0f, -25.0f}},
    {"top-right corner, pivot at its corner",
     {1.0f, 1.0f},
     {1.0f, 1.0f},
     {1.0f, 1.0f},
     {-10.0f, -20.0f},
     {60.0f, 40.0f},
     {-60.0f, -40.0f, 60.0f, 40.0f},
     {130.0f, 40.0f}},
    {"stretched with margins",
     {0.0f, 0.0f},
     {1.0f, 1.0f},
     {0.5f, 0.5f},
     {0.0f, 0.0f},
     {-20.0f, -40.0f},
     {-190.0f, -80.0f, 380.0f, 160.0f},
     {-190.0f, -80.0f}},
    {"bottom strip",
     {0.0f, 0.0f},
     {1.0f, 0.0f},
     {0.5f, 0.0f},
     {0.0f, 10.0f},
     {0.0f, 30.0f},
     {-200.0f, 0.0f, 400.0f, 30.0f},
     {-200.0f, -90.0f}},
};

TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndSize) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        RectTransform* child = MakeChild();
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        ExpectRect(child->rect(), c.rect);
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        ExpectNear2(Vector2(corners[0]), c.bottomLeft);
        // Corner 0 is bottom-left and corner 2 is the one diagonally opposite. Nothing is scaled
        // or rotated here, so the two differ by exactly the rect's size.
        ExpectNear2(Vector2(corners[2]), c.bottomLeft + c.rect.size());
        ExpectNear2(child->anchoredPosition(), c.anchored);
    }
}

// A parent resize has to reach direct children and, through a stretched child, a grandchild whose
// own parent was never touched directly.
TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectChanges) {
    RectTransform* stretched = MakeChild("Stretched");
    stretched->SetAnchorMin({0.0f, 0.0f});
    stretched->SetAnchorMax({1.0f, 1.0f});
    stretched->SetSizeDelta({0.0f, 0.0f});
    RectTransform* corner = MakeChild("Corner");
    corner->SetAnchorMin({1.0f, 1.0f});
    corner->SetAnchorMax({1.0f, 1.0f});
    corner->SetAnchoredPosition({-5.0f, -5.0f});
    auto* grandchild = world.Create("Inner", stretched)->AddComponent<RectTransform>();
    grandchild->SetAnchorMin({0.0f, 0.0f});
    grandchild->SetAnchorMax({0.0f, 0.0f});

    // Read before the resize, since the check is that the number grows, not that it has a
    // particular value.
    const auto version = stretched->layoutVersion();
    parent->SetSizeDelta({800.0f, 600.0f});
    EXPECT_GT(stretched->layoutVersion(), version);
    ExpectRect(stretched->rect(), {-400.0f, -300.0f, 800.0f, 600.0f});
    // The offset from the anchor is an input and stays as set; the world position is what changes.
    // The parent's top-right corner moves to (400, 300), so the child lands at (395, 295).
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5.0f, -5.0f));
    ExpectNear2(Vector2(corner->position()), {395.0f, 295.0f});
    // The stretched child now starts at (-400, -300), and the grandchild sits on that corner with
    // no offset.
    ExpectNear2(Vector2(grandchild->position()), {-400.0f, -300.0f});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* child = MakeChild();
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({0.0f, 0.0f});
    child->SetPosition({0.0f, 0.0f, 0.0f});
    // The anchor is the parent's corner at (-200, -100), so a child placed at the origin is (200,
    // 100) away from it.
    ExpectNear2(child->anchoredPosition(), {200.0f, 100.0f});
    parent->transform().SetPosition({1000.0f, 0.0f, 0.0f});  // a parent move is not a layout change
    ExpectNear2(child->anchoredPosition(), {200.0f, 100.0f});
    ExpectNear2(Vector2(child->position()), {1000.0f, 0.0f});
}

TEST_F(RectTransformTest, ReparentingKeepsTheLayoutOrTheWorldPosition) {
    auto* other = world.Create("Other")->AddComponent<RectTransform>();
    other->SetSizeDelta({100.0f, 100.0f});
    other->SetPosition({500.0f, 500.0f, 0.0f});
    RectTransform* child = MakeChild();
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({0.0f, 0.0f});
    child->SetAnchoredPosition({10.0f, 10.0f});

    // With false the layout values win: the new parent is 100 x 100 around (500, 500), its corner
    // is (450, 450), and the offset of 10 gives 460.
    child->SetParent(other, false);
    EXPECT_EQ(child->anchoredPosition(), Vector2(10.0f, 10.0f));
    ExpectNear2(Vector2(child->position()), {460.0f, 460.0f});

    // With true the world position wins and the offset is recomputed: 460 - (-200) = 660 and 460 -
    // (-100) = 560.
    child->SetParent(parent, true);
    ExpectNear2(Vector2(child->position()), {460.0f, 460.0f});
    ExpectNear2(child->anchoredPosition(), {660.0f, 560.0f});
}

TEST_F(RectTransformTest, OffsetsAndSizingHelpers) {
    RectTransform* child = MakeChild();
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({1.0f, 1.0f});
    child->SetOffsetMin({10.0f, 20.0f});
    child->SetOffsetMax({-30.0f, -40.0f});
    // The offsets move the edges inward from the parent's: left -190, bottom -80, right 170, top
    // 60. That leaves 360 x 140, and the centred pivot puts the local corner at half of it,
    // negated.
    ExpectRect(child->rect(), {-180.0f, -70.0f, 360.0f, 140.0f});
    ExpectNear2(child->offsetMin(), {10.0f, 20.0f});
    ExpectNear2(child->offsetMax(), {-30.0f, -40.0f});

    // The anchors still span 400, so a width of 100 needs a horizontal size delta of -300 rather
    // than 100.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_NEAR(child->rect().width, 100.0f, 1e-4f);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15.0f, 50.0f);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 100.0f - 15.0f, 1e-4f);  // top edge 15 below the parent's
    EXPECT_NEAR(corners[0].y, 100.0f - 65.0f, 1e-4f);
}

// Adding a RectTransform to an existing object swaps out its plain transform. Links in both
// directions must then lead to the new one, and the old local position must carry over as layout.
TEST_F(RectTransformTest, ReplacingTheTransformKeepsHierarchyAndRebuildReappliesLayout) {
    GameObject* go = world.Create("Late", parent);
    GameObject* kid = world.Create("Kid", &go->transform());
    go->transform().SetLocalPosition({30.0f, 40.0f, 5.0f});
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(&go->transform(), rt);
    EXPECT_EQ(rt->parent(), parent);
    EXPECT_EQ(kid->transform().parent(), rt);
    // The default anchors sit at the parent's centre, which is also its pivot, so the local x and
    // y become the anchored position unchanged. Depth has no place in the layout and is kept
    // separately.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30.0f, 40.0f));
    EXPECT_EQ(rt->localPosition().z, 5.0f);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    // A rebuild recomputes positions from layout values, so this would fail if the earlier local
    // position had not been taken into them.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30.0f, 40.0f));
}

}  // namespace
