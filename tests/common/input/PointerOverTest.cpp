/*
 * Checks when a press counts as a press on the game world and when the UI or the lack of a camera
 * blocks it. The first test places a button under the pointer and then presses beside it. The
 * second aims the pointer at a box collider through the main camera. Both need a UI event system
 * for a press to count, and MakeButton is what brings one into the world.
 */
#include <gtest/gtest.h>

#include "common/input/ColliderExtensions.h"
#include "common/input/InputUtility.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::Utility::ColliderExtensions;
using Ambergrid::Utilities::InputUtility;
using engine::Vector2;

class PointerOverTest : public ::testing::Test {
protected:
    PointerOverTest() {
        input().SetScreen(1080, 1920, 400.0f);
        world.Step();
    }
    static engine::VirtualInput& input() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    // A button of 200 x 200 pixels centred at `centre` on an overlay canvas.
    void MakeButton(Vector2 centre) {
        world.Build([&] {
            GameObject* canvas = world.Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            GameObject* go = world.Create("Button", &canvas->transform());
            auto* rt = go->AddComponent<engine::RectTransform>();
            // With both anchors on the parent's lower left corner, the anchored position is an
            // offset from that corner, so the centre can be given in the same pixels as the
            // pointer. A centre of (540, 960) covers x from 440 to 640 and y from 860 to 1060.
            rt->SetAnchorMin(engine::Vec2::zero);
            rt->SetAnchorMax(engine::Vec2::zero);
            rt->SetSizeDelta({200.0f, 200.0f});
            rt->SetAnchoredPosition(centre);
            go->AddComponent<engine::Button>()->targetGraphic = go->AddComponent<engine::Image>();
        });
    }

    testing_support::World world;
};

TEST_F(PointerOverTest, PressesOnTheUIDoNotCount) {
    input().Press({540.0f, 960.0f});
    world.Step();
    // Without an event system the press is refused, not let through, although the release that
    // follows is still reported.
    EXPECT_FALSE(InputUtility::GetMouseDown()) << "no UI event system at all";
    input().Release();
    world.Step();
    EXPECT_TRUE(InputUtility::GetMouseUp());

    MakeButton({540.0f, 960.0f});
    input().Press({540.0f, 960.0f});
    world.Step();
    EXPECT_FALSE(InputUtility::GetMouseDown()) << "on the button";
    EXPECT_FALSE(InputUtility::GetMouseHold());
    input().Release();
    world.Step();
    EXPECT_TRUE(InputUtility::GetMouseUp()) << "release has no UI test";

    input().Press({100.0f, 100.0f});
    world.Step();
    EXPECT_TRUE(InputUtility::GetMouseDown()) << "beside the button";
    EXPECT_TRUE(InputUtility::GetMouseHold());
}

TEST_F(PointerOverTest, ColliderTestsRayFromTheMainCamera) {
    GameObject* box = world.Create("Box");
    auto* collider = box->AddComponent<engine::BoxCollider>();
    // This button covers 0 to 200 on both axes, well away from the pointer positions used below,
    // so it can't block the presses on the box.
    MakeButton({100.0f, 100.0f});  // an event system, away from the box
    EXPECT_FALSE(ColliderExtensions::GetMouseOver(*collider)) << "no main camera";

    auto* camera = world.CreateWith<engine::Camera>("Main Camera");
    // The collider test looks for the main camera, and the tag is what makes this camera the main
    // one.
    camera->gameObject().SetTag("MainCamera");
    struct Case {
        float distance;
        Vector2 pointer;
        bool over;
    };
    // The screen centre looks straight at the box, while a pointer near the top edge sends the ray
    // over it. The last two rows differ only in distance and bracket how far the ray reaches,
    // between 999 and 1001.
    const Case cases[] = {
        {10.0f, {540.0f, 960.0f}, true},
        {10.0f, {540.0f, 1900.0f}, false},
        {999.0f, {540.0f, 960.0f}, true},
        {1001.0f, {540.0f, 960.0f}, false},
    };
    for (const Case& c : cases) {
        box->transform().SetPosition({0.0f, 0.0f, c.distance});
        input().Press(c.pointer);
        world.Step();
        EXPECT_EQ(ColliderExtensions::GetMouseOver(*collider), c.over) << c.distance;
        EXPECT_EQ(ColliderExtensions::GetMouseDown(*collider), c.over) << c.distance;
        EXPECT_EQ(ColliderExtensions::GetMouseHold(*collider), c.over) << c.distance;
        // Each case needs a release, or the next Press would continue a hold and GetMouseDown
        // would have no new press to report. The pointer is still over the box here, so the hold
        // is false because of the button alone.
        input().Release();
        world.Step();
        EXPECT_FALSE(ColliderExtensions::GetMouseHold(*collider));
    }
}

}  // namespace
