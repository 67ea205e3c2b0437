/*
 * Tests how a canvas turns its tree of graphics into screen pixels, a draw list and pointer hits.
 * The fixture supplies a world, a root canvas and simulated input; a test builds objects, changes
 * the screen or the tree, and reads the result from the canvas, the canvas system or a click
 * counter. Screen and camera changes get a world step before they are read, while most changes to
 * the tree are read back at once, so the system has to notice them by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"

using engine::Canvas;
using engine::CanvasScaler;
using engine::CanvasSystem;
using engine::Graphic;
using engine::UIDrawItem;

namespace {

using CanvasTest = ui_test::UiFixture;

// One screen size and match setting with the scale they should give. The reference resolution is
// 1080 x 1920: a match of 0 gives width / 1080, a match of 1 gives height / 1920.
struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

// Values between 0 and 1 blend the two ratios geometrically. At 1080 x 1080 they are 1 and 0.5625,
// and halfway gives sqrt(1 * 0.5625) = 0.75, where a plain average would give 0.78125.
TEST_F(CanvasTest, TheScalerFitsTheReferenceResolutionToTheScreen) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    auto& rt = canvas->rectTransform();
    const ScaleCase cases[] = {
        {1080, 1920, 0.0f, 1.0f},
        {540, 960, 0.0f, 0.5f},
        {1080, 1080, 0.0f, 1.0f},
        {1080, 1080, 1.0f, 0.5625f},
        {1080, 1080, 0.5f, 0.75f},  // halfway in log space
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        scaler->matchWidthOrHeight = c.match;
        input().SetScreen(c.width, c.height, 400.0f);
        world.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // The rect is in reference units, so it grows as the scale shrinks: at 1080 x 1080 and a
        // scale of 0.5625 it is 1920 x 1920, which comes back to 1080 pixels.
        EXPECT_NEAR(rt.rect().width * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(rt.rect().height * c.scale, static_cast<float>(c.height), 1e-2f);
        // The canvas covers the screen in pixels.
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
    }
}

// With anchors and pivot at (1, 1), the anchored position is the offset between the top right
// corners of element and canvas, so negative values move it inwards.
TEST_F(CanvasTest, ElementsAnchoredToCornersStayInThemOnAnyScreen) {
    GameObject* go = world.Create("Coins", root());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({1.0f, 1.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetPivot({1.0f, 1.0f});
    rt->SetSizeDelta({200.0f, 100.0f});
    rt->SetAnchoredPosition({-20.0f, -20.0f});
    // The scale follows the width here, 540 / 1080 = 0.5; by height it would be 1200 / 1920 =
    // 0.625.
    input().SetScreen(540, 1200, 160.0f);
    world.Step();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // 20 reference pixels at a scale of 0.5 are 10 screen pixels.
    EXPECT_NEAR(corners[2].x, 530.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1190.0f, 1e-2f);
    EXPECT_NEAR(corners[0].x, 430.0f, 1e-2f);
}

// Lets the base class scale once and ignores later updates, so its canvas keeps the first scale it
// was given.
struct OnceScaler : CanvasScaler {
    bool didScale = false;

protected:
    void Handle() override {
        if (didScale) return;
        CanvasScaler::Handle();
        didScale = true;
    }
};

// The fixture's canvas is the control: the screen change that takes it to 0.5 leaves the frozen
// one at 1, which shows that the step did run the scalers.
TEST_F(CanvasTest, ADerivedScalerMayHoldBackLaterUpdates) {
    Canvas* frozen = world.Build([&] {
        GameObject* go = world.Create("Frozen");
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        go->AddComponent<OnceScaler>();
        return c;
    });
    EXPECT_NEAR(frozen->scaleFactor(), 1.0f, 1e-6f);
    input().SetScreen(540, 960, 160.0f);
    world.Step();
    EXPECT_NEAR(frozen->scaleFactor(), 1.0f, 1e-6f);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
}

// Reads the names through the pointers in the items, so the graphics must still exist when this is
// called.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
    std::vector<std::string> names;
    for (const UIDrawItem& item : items) names.push_back(item.graphic->name());
    return names;
}

// Canvases are drawn by sorting order, and within a canvas the walk is depth first, parents before
// children. BackChild therefore precedes Front although it was made later.
TEST_F(CanvasTest, DrawListFollowsCanvasOrderAndHierarchy) {
    const Vector2 c{540.0f, 960.0f};
    engine::Image* back = MakeImage("Back", root(), c, {100.0f, 100.0f});
    MakeImage("Front", root(), c, {100.0f, 100.0f});
    MakeImage("BackChild", &back->transform(), c, {10.0f, 10.0f});
    Canvas* popup = MakeCanvas("Popup", 5);
    MakeImage("PopupImage", &popup->transform(), c, {10.0f, 10.0f});
    // Overriding the sorting takes this canvas out of its place under the root: its order of 10
    // puts it after the popup's 5.
    Canvas* nested = world.Build([&] {
        GameObject* go = world.Create("Nested", root());
        go->AddComponent<engine::RectTransform>();
        auto* n = go->AddComponent<Canvas>();
        n->SetOverrideSorting(true);
        n->SetSortingOrder(10);
        return n;
    });
    MakeImage("NestedImage", &nested->transform(), c, {10.0f, 10.0f});
    // Without the override a nested canvas keeps its place among its siblings, after Front and
    // ahead of the popup.
    Canvas* inline_ = world.Build([&] {
        GameObject* go = world.Create("Inline", root());
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<Canvas>();
    });
    MakeImage("InlineImage", &inline_->transform(), c, {10.0f, 10.0f});

    auto& system = engine::Engine::Current().System<CanvasSystem>();
    std::vector<UIDrawItem> items;
    system.CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Back", "BackChild", "Front", "InlineImage",
                                                      "PopupImage", "NestedImage"}));

    // Switching off the inline canvas drops its image, and deactivating Back drops BackChild with
    // it. No step runs before the next read.
    inline_->SetEnabled(false);
    back->gameObject().SetActive(false);
    items.clear();
    system.CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Front", "PopupImage", "NestedImage"}));

    canvas->SetEnabled(false);  // a switched-off root hides its nested canvases too
    items.clear();
    system.CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"PopupImage"}));
}

// The canvas system keeps each canvas's graphics between frames; every kind
// of change to the tree must reach what it draws and what the pointer hits.
TEST_F(CanvasTest, TheKeptDrawListsAndRaycastTargetsFollowEveryChangeToTheTree) {
    // The three images share one centre and size, so draw order alone decides the hit: it is the
    // last one drawn that still takes raycasts.
    const Vector2 c{540.0f, 960.0f};
    struct Case {
        const char* name;
        void (*change)(testing_support::World& w, engine::Image& a, engine::Image& b, Canvas& other);
        std::vector<std::string> drawn;
        const char* hit;  // top-most raycast target under the centre, or null
    };
    const Case cases[] = {
        {"as built", [](testing_support::World&, engine::Image&, engine::Image&, Canvas&) {}, {"A", "B", "Other"}, "Other"},
        {"a sibling moved to the back",
         [](testing_support::World&, engine::Image&, engine::Image& b, Canvas&) { b.transform().SetAsFirstSibling(); },
         {"B", "A", "Other"}, "Other"},
        {"moved to the other canvas",
         [](testing_support::World&, engine::Image& a, engine::Image&, Canvas& other) { a.transform().SetParent(&other.transform(), false); },
         {"B", "Other", "A"}, "A"},
        {"switched off, and the other's object inactive",
         [](testing_support::World&, engine::Image& a, engine::Image&, Canvas& other) {
             a.SetEnabled(false);
             // Child 0 is the image named Other, the only child of that canvas at this point.
             other.transform().GetChild(0)->gameObject().SetActive(false);
         },
         {"B"}, "B"},
        {"no raycast target",
         [](testing_support::World&, engine::Image&, engine::Image& b, Canvas& other) {
             // B stays in the draw list and only stops taking hits. The other canvas has to go, or
             // its image would be hit first and hide the difference.
             b.SetRaycastTarget(false);
             other.gameObject().SetActive(false);
         },
         {"A", "B"}, "A"},
        {"a group added that lets the pointer through",
         [](testing_support::World&, engine::Image&, engine::Image& b, Canvas& other) {
             other.gameObject().SetActive(false);
             b.gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         {"A", "B"}, "A"},
        {"destroyed",
         [](testing_support::World& w, engine::Image&, engine::Image& b, Canvas& other) {
             other.SetEnabled(false);
             engine::Object::Destroy(&b.gameObject());
             w.Step();
         },
         {"A"}, "A"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Image* a = MakeImage("A", root(), c, {100.0f, 100.0f});
        engine::Image* b = MakeImage("B", root(), c, {100.0f, 100.0f});
        Canvas* other = MakeCanvas("OtherCanvas", 5);
        MakeImage("Other", &other->transform(), c, {100.0f, 100.0f});
        auto& system = engine::Engine::Current().System<CanvasSystem>();
        std::vector<UIDrawItem> items;
        std::vector<engine::RaycastResult> hits;
        // Read once before the change, so the lists are kept from then on.
        system.CollectDrawList(items);
        system.Raycast(c, hits);
        k.change(world, *a, *b, *other);
        items.clear();
        hits.clear();
        system.CollectDrawList(items);
        system.Raycast(c, hits);
        EXPECT_EQ(Names(items), k.drawn);
        if (k.hit == nullptr) {
            EXPECT_TRUE(hits.empty());
        } else {
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front().gameObject->name(), k.hit);
        }
        // Clears the other canvas and the root's children, so the next case builds its images in
        // an empty tree.
        engine::Object::Destroy(&other->gameObject());
        for (Transform* child : root()->children()) engine::Object::Destroy(&child->gameObject());
        world.Step();
    }
}

// Where the pointer hits a target follows every change to where it is drawn:
// its own place and size, its parent's, and the screen's. The target fills the
// right half of a 400 x 400 panel centred on the screen.
TEST_F(CanvasTest, TheKeptTargetCornersFollowEveryMoveOfTheTargetItsParentAndTheScreen) {
    struct Case {
        const char* name;
        void (*change)(engine::VirtualInput& screen, engine::RectTransform& panel, engine::RectTransform& target);
        Vector2 hit;     // inside the target after the change
        Vector2 missed;  // inside it before, outside after
    };
    using engine::RectTransform;
    // The target first covers x from 540 to 740. Moving it gives 340 to 540, narrowing it 590 to
    // 690, narrowing the panel 540 to 640, and moving the panel 240 to 440. Doubling the screen
    // doubles the scale, giving 1080 to 1480.
    const Case cases[] = {
        {"the target moved", [](engine::VirtualInput&, RectTransform&, RectTransform& t) { t.SetAnchoredPosition({-200.0f, 0.0f}); },
         {440.0f, 960.0f}, {640.0f, 960.0f}},
        {"the target narrowed", [](engine::VirtualInput&, RectTransform&, RectTransform& t) { t.SetSizeDelta({-100.0f, 0.0f}); },
         {640.0f, 960.0f}, {720.0f, 960.0f}},
        {"the panel narrowed", [](engine::VirtualInput&, RectTransform& p, RectTransform&) { p.SetSizeDelta({200.0f, 400.0f}); },
         {600.0f, 960.0f}, {700.0f, 960.0f}},
        {"the panel moved", [](engine::VirtualInput&, RectTransform& p, RectTransform&) { p.SetAnchoredPosition({240.0f, 960.0f}); },
         {340.0f, 960.0f}, {640.0f, 960.0f}},
        {"the screen doubled", [](engine::VirtualInput& in, RectTransform&, RectTransform&) { in.SetScreen(2160, 3840, 400.0f); },
         {1280.0f, 1920.0f}, {640.0f, 960.0f}},
    };
    auto& system = engine::Engine::Current().System<CanvasSystem>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Image* panel = MakeImage("Panel", root(), {540.0f, 960.0f}, {400.0f, 400.0f});
        // The panel lies under the target and would be hit too, which would spoil both the count
        // of one and the empty result.
        panel->SetRaycastTarget(false);
        // With stretched anchors the size is added to the anchored area, so zero means exactly
        // half the panel, and the -100 case leaves 100 of its 200 units.
        engine::Image* target = MakeImage("Target", &panel->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
        auto& rt = static_cast<RectTransform&>(target->transform());
        rt.SetAnchorMin({0.5f, 0.0f});
        rt.SetAnchorMax({1.0f, 1.0f});
        rt.SetAnchoredPosition({0.0f, 0.0f});
        world.Step();
        std::vector<engine::RaycastResult> hits;
        system.Raycast(k.missed, hits);
        ASSERT_EQ(hits.size(), 1u);  // read before the change, so the corners are kept from here

        k.change(input(), static_cast<RectTransform&>(panel->transform()), rt);
        world.Step();
        hits.clear();
        system.Raycast(k.hit, hits);
        EXPECT_EQ(hits.size(), 1u);
        hits.clear();
        system.Raycast(k.missed, hits);
        EXPECT_TRUE(hits.empty());

        // Undoes the doubled screen, since the other positions in the table assume a scale of 1.
        input().SetScreen(1080, 1920, 400.0f);
        engine::Object::Destroy(&panel->gameObject());
        world.Step();
    }
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    engine::Image* panel = MakeImage("Panel", root(), {540.0f, 960.0f}, {100.0f, 100.0f});
    engine::Image* icon = MakeImage("Icon", &panel->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    canvas->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = panel->gameObject().AddComponent<engine::CanvasGroup>();
    inner->SetAlpha(0.5f);
    std::vector<UIDrawItem> items;
    engine::Engine::Current().System<CanvasSystem>().CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_EQ(items[1].graphic, icon);
    // Cuts the chain at the inner group: the canvas's 0.5 no longer counts, and the icon goes from
    // 0.5 * 0.5 = 0.25 to the inner 0.5.
    inner->SetIgnoreParentGroups(true);
    items.clear();
    engine::Engine::Current().System<CanvasSystem>().CollectDrawList(items);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
}

TEST_F(CanvasTest, ACameraCanvasFillsTheViewAndTakesThePointerThroughTheCamera) {
    auto* camera = world.CreateWith<engine::Camera>("UI Camera");
    // The camera is moved and turned so that world coordinates and screen pixels differ, and
    // mixing them up could not pass by luck.
    camera->transform().SetPositionAndRotation({5.0f, 2.0f, -3.0f},
                                               engine::Euler(10.0f, 30.0f, 0.0f));
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    int clicks = 0;
    MakeButton("Corner", root(), {150.0f, 150.0f}, {200.0f, 200.0f}, &clicks);
    world.Step();
    Vector3 corners[4];
    canvas->rectTransform().GetWorldCorners(corners);
    // Projecting the world corner back must land on the screen's own corner, with z as its
    // distance in front of the camera, the plane distance of 10.
    const Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(topRight.x, 1080.0f, 0.5f);
    EXPECT_NEAR(topRight.y, 1920.0f, 0.5f);
    EXPECT_NEAR(topRight.z, 10.0f, 1e-3f);
    // The button covers 50 to 250 on both axes, so this tap hits and the one at 300 misses.
    Tap({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1);
    Tap({300.0f, 300.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, FilledImagesClampTheirFillAmount) {
    engine::Image* bar = MakeImage("Bar", root(), {540.0f, 960.0f}, {400.0f, 40.0f});
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    const struct {
        float set;
        float expected;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_EQ(bar->fillAmount(), c.expected) << "set " << c.set;
    }
    // The table ended on 0, so setting 0.25 is a real change and has to raise the version.
    const auto version = bar->version();
    bar->SetFillAmount(0.25f);
    EXPECT_GT(bar->version(), version);
    engine::Rect uv;
    // The full rect runs from -200 to 200. A quarter of its 400 units is 100, taken from the left
    // edge, and the texture width shrinks by the same fraction.
    engine::Rect shown = bar->FilledRect(&uv);
    EXPECT_FLOAT_EQ(shown.x, -200.0f);
    EXPECT_FLOAT_EQ(shown.width, 100.0f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    // From the right the shown part starts at 200 - 100 = 100, and the texture at 1 - 0.25 = 0.75.
    bar->SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Right));
    shown = bar->FilledRect(&uv);
    EXPECT_FLOAT_EQ(shown.x, 100.0f);
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
}

}  // namespace
