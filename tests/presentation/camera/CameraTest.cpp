/*
 * Checks how cameras, markers, labels, billboards and canvases are placed in small worlds built by
 * hand. Each test creates its objects inside World::Build and keeps raw pointers to them. It then
 * either calls a static helper directly or steps the world so that the components move themselves.
 * The results are compared with numbers derived from the field of view, the aspect and the frame
 * time, so a change to an easing rate or a margin has to be matched here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/camera/Billboard.h"
#include "presentation/camera/CameraFit.h"
#include "presentation/camera/CanvasWorldCameraSetter.h"
#include "presentation/camera/TransformTracker.h"
#include "presentation/camera/UIWorldPositionBinder.h"
#include "support/World.h"

namespace {

using Ambergrid::Runtime::UI::CanvasWorldCameraSetter;
using Ambergrid::Runtime::UI::TransformTracker;
using Ambergrid::Runtime::Utility::Billboard;
using Ambergrid::Runtime::Utility::CameraFit;
using Ambergrid::Runtime::Utility::UIWorldPositionBinder;
using testing_support::World;

// The tracker, binder and billboard tests never hand this camera to their component, so the
// component has to find it by itself; the tag marks it as the main one.
engine::Camera* MainCamera(World& world, Vector3 position = Vector3(0.0f)) {
    GameObject* go = world.Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    return go->AddComponent<engine::Camera>();
}

// The position is in world space even with a parent: under a parent at x 100, a box placed at 99
// spans 98.5 to 99.5. The primitive has unit size, so the scale equals the edge lengths.
GameObject* Box(World& world, Vector3 position, Vector3 scale, Transform* parent = nullptr) {
    GameObject* go = world.Create("Box", parent);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>()->SetPrimitive(engine::PrimitiveMesh::Box);
    return go;
}

// The expected values follow one rule: join the renderers' bounds, take the larger of the
// distances that fit height and width, multiply it by the padding, raise it to the minimum
// distance, then step back that far from the centre against the view direction.
TEST(CameraFitTest, FramesTheBoundsOfEveryRendererBelowTheObjects) {
    World world;
    engine::Camera* cam = nullptr;
    GameObject* cube = nullptr;
    GameObject* pair = nullptr;
    GameObject* other = nullptr;
    world.Build([&] {
        cam = MainCamera(world);
        cube = Box(world, Vector3(0.0f), Vector3(2.0f));
        pair = world.Create("Pair");
        pair->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
        Box(world, Vector3(99.0f, 0.0f, 0.0f), Vector3(1.0f), &pair->transform());
        Box(world, Vector3(103.0f, 2.0f, 0.0f), Vector3(1.0f), &pair->transform());
        other = Box(world, Vector3(0.0f, 0.0f, 10.0f), Vector3(2.0f));
    });
    // Both values feed the expected distances. At aspect 0.5 a cube's width needs twice the
    // distance its height does, so the width decides in every case below.
    cam->SetFieldOfView(60.0f);
    cam->SetAspect(0.5f);
    const Quaternion identity(1.0f, 0.0f, 0.0f, 0.0f);
    const float tan30 = std::tan(30.0f * 0.017453292f);

    struct Case {
        const char* name;
        std::vector<GameObject*> objects;
        Quaternion rotation;
        float padding;
        float minDistance;
        Vector3 expected;
    };
    // The depth of the bounds moves the centre but adds nothing to the distance: two boxes
    // spanning z -1 to 11 put the camera at 5 - 3.4641 = 1.5359. The parent in the children case
    // has no renderer, so its own position at x 100 does not count; the centre is (98.5 + 103.5) /
    // 2 = 101.
    const Case cases[] = {
        // Width: 2 / 0.5 * 0.5 / tan 30 = 3.464 beats the height's 1.732.
        {"cube", {cube}, identity, 1.0f, 0.0f, Vector3(0.0f, 0.0f, -3.4641f)},
        {"padding", {cube}, identity, 2.0f, 0.0f, Vector3(0.0f, 0.0f, -6.9282f)},
        {"min distance", {cube}, identity, 1.0f, 10.0f, Vector3(0.0f, 0.0f, -10.0f)},
        // Looking along +x the box's depth (z) is what spans the width.
        {"turned",
         {cube},
         Euler(Vector3(0.0f, 90.0f, 0.0f)),
         1.0f,
         0.0f,
         Vector3(-3.4641f, 0.0f, 0.0f)},
        // Children from x 98.5 to 103.5 and y -0.5 to 2.5: width 5 wins.
        {"children",
         {pair},
         identity,
         1.0f,
         0.0f,
         Vector3(101.0f, 1.0f, -5.0f / 0.5f * 0.5f / tan30)},
        // Two objects: z from -1 to 11, centre 5; width still 2.
        {"two objects", {cube, other}, identity, 1.0f, 0.0f, Vector3(0.0f, 0.0f, 5.0f - 3.4641f)},
    };
    for (const Case& c : cases) {
        const Vector3 p =
            CameraFit::GetFitPosition(*cam, c.rotation, c.objects, c.padding, c.minDistance);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.name;
    }
    // The overload for a single object has to agree with a list holding just that object.
    const Vector3 single = CameraFit::GetFitPosition(*cam, identity, *cube, 1.0f, 0.0f);
    EXPECT_NEAR(single.z, -3.4641f, 1e-3f);
}

// Places a target 10 units straight ahead of the camera and a marker under a canvas that tracks
// it. The pointers belong to objects in the world and are valid only while it lives.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            cam = MainCamera(world);
            target = world.Create("Target");
            target->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
            GameObject* canvasGo = world.Create("Canvas");
            canvasGo->AddComponent<engine::RectTransform>();
            canvasGo->AddComponent<engine::Canvas>();
            GameObject* marker = world.Create("Marker", &canvasGo->transform());
            rect = marker->AddComponent<engine::RectTransform>();
            // This is the base size that the tracker scales by target scale over distance, so it
            // has to be set before the first frame runs.
            rect->SetSizeDelta(Vector2(100.0f, 50.0f));
            tracker = marker->AddComponent<TransformTracker>();
            tracker->target = &target->transform();
        });
    }
    // Turns the marker's screen position into viewport units, where 0.5 is the middle, so the
    // expectations don't depend on the resolution.
    Vector3 Viewport() const { return cam->ScreenToViewportPoint(rect->position()); }

    World world;
    engine::Camera* cam = nullptr;
    GameObject* target = nullptr;
    engine::RectTransform* rect = nullptr;
    TransformTracker* tracker = nullptr;
};

TEST_F(TrackerTest, FollowsTheTargetAndSizesByItsDistance) {
    target->transform().SetLocalScale(Vector3(5.0f));
    // Two seconds let the smoothing settle, so what is left is the resting position and size: 100
    // x 5 / 10 = 50 wide and 50 x 5 / 10 = 25 high.
    world.StepSeconds(2.0f);
    EXPECT_NEAR(Viewport().x, 0.5f, 1e-3f);
    EXPECT_NEAR(Viewport().y, 0.5f, 1e-3f);
    // Size: first-frame size x scale 5 / distance 10.
    EXPECT_NEAR(rect->sizeDelta().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta().y, 25.0f, 1e-3f);

    // To the right: the smoothed point moves there over time, not at once.
    target->transform().SetPosition(Vector3(2.0f, 0.0f, 10.0f));
    const float goal = cam->WorldToViewportPoint(target->transform().position()).x;
    world.Step();
    EXPECT_GT(Viewport().x, 0.5f);
    // The gap of 0.01 proves that one frame leaves the marker clearly short of the goal, rather
    // than off by rounding.
    EXPECT_LT(Viewport().x, goal - 0.01f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(Viewport().x, goal, 1e-3f);

    // Without smooth damping, the marker covers a fixed share of the remaining way in each frame.
    tracker->useSmoothdamp = false;
    target->transform().SetPosition(Vector3(-2.0f, 0.0f, 10.0f));
    world.Step();
    // Moving the target from x 2 to -2 mirrors its viewport point from goal to 1 - goal. One frame
    // of 1/60 s at rate 20 covers a third of that way: for a goal of 0.6 the new point is 0.4, and
    // the marker lands on 0.6 - 0.2 / 3 = 0.533.
    const float expected = goal + (1.0f - goal - goal) * (20.0f / 60.0f);
    EXPECT_NEAR(Viewport().x, expected, 1e-3f);
}

// Targets that are off screen, behind the camera or exactly at its position must still give a
// finite marker position inside the margins.
TEST_F(TrackerTest, KeepsTheMarkerInsideTheMarginBand) {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    struct Case {
        const char* name;
        Vector3 position;
        float x, y;
    };
    // Scaling the vertical margin by the aspect gives all edges the same margin in pixels, since
    // 0.05 x width / height x height is 0.05 x width.
    const float lowY = 0.05f * aspect;
    const Case cases[] = {
        {"far right", Vector3(100.0f, 0.0f, 10.0f), 0.95f, 0.5f},
        {"far up left", Vector3(-100.0f, 100.0f, 10.0f), 0.05f, 1.0f - lowY},
        {"behind, below", Vector3(0.0f, -3.0f, -10.0f), 0.5f, lowY},
        {"behind, right", Vector3(4.0f, 0.0f, -10.0f), 0.95f, 0.5f},
        {"in the camera's plane", Vector3(0.0f, 0.0f, 0.0f), 0.5f, lowY},
    };
    // The cases share one tracker, so each starts where the last one ended; three seconds are
    // enough to cross the screen and settle.
    for (const Case& c : cases) {
        target->transform().SetPosition(c.position);
        world.StepSeconds(3.0f);
        const Vector3 v = Viewport();
        // A target in the camera's plane has zero depth, where a plain perspective divide would
        // give infinity or NaN.
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.name;
        EXPECT_NEAR(v.x, c.x, 2e-3f) << c.name;
        EXPECT_NEAR(v.y, c.y, 2e-3f) << c.name;
        EXPECT_GE(v.y, lowY - 1e-4f) << c.name;
        EXPECT_LE(v.y, 1.0f - lowY + 1e-4f) << c.name;
    }
    // Pins the screen shape the cases rely on: 0.05 x 0.5625 = 0.028125, which means a 9:16
    // portrait screen.
    EXPECT_NEAR(lowY, 0.028125f, 1e-6f);
}

// The label starts at the origin and closes a fixed share of the gap each frame, so its first
// position is simply that share of the goal.
TEST(UIWorldPositionBinderTest, EasesTowardsTheTargetsScreenPoint) {
    World world;
    engine::Camera* cam = nullptr;
    GameObject* target = nullptr;
    UIWorldPositionBinder* binder = nullptr;
    world.Build([&] {
        cam = MainCamera(world);
        target = world.Create("Target");
        target->transform().SetPosition(Vector3(1.0f, 1.0f, 10.0f));
        binder = world.CreateWith<UIWorldPositionBinder>("Label");
        binder->targetWorldTransform = &target->transform();
    });
    const Vector3 goal = cam->WorldToScreenPoint(target->transform().position());
    world.Step();
    // Rate 15 over a 1/60 s frame gives 0.25, leaving 0.75 of the gap after each step; after two
    // more seconds the rest is far below the tolerance.
    const float share = 15.0f / 60.0f;
    EXPECT_NEAR(binder->transform().position().x, goal.x * share, 1e-2f);
    EXPECT_NEAR(binder->transform().position().y, goal.y * share, 1e-2f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(binder->transform().position().x, goal.x, 1e-2f);
}

TEST(BillboardTest, LooksAlongOrAgainstTheCameraKeepingItsUp) {
    // Both settings run in a world of their own, so the main camera of the first round can't be
    // found in the second.
    for (const bool along : {true, false}) {
        World world;
        engine::Camera* cam = nullptr;
        Billboard* board = nullptr;
        world.Build([&] {
            cam = MainCamera(world);
            // Turning the camera about two axes makes all three components of its forward vector
            // non-zero, so a wrong sign in one of them shows up.
            cam->transform().SetRotation(Euler(Vector3(20.0f, 30.0f, 0.0f)));
            board = world.CreateWith<Billboard>("Sign");
            board->switchDirection = along;
        });
        world.Step();
        const Vector3 f = board->transform().forward();
        const Vector3 camF = cam->transform().forward();
        // With switchDirection set, the board looks the same way as the camera; otherwise it looks
        // straight back against it.
        const Vector3 want = along ? camF : -camF;
        EXPECT_NEAR(f.x, want.x, 1e-4f);
        EXPECT_NEAR(f.y, want.y, 1e-4f);
        EXPECT_NEAR(f.z, want.z, 1e-4f);
    }
}

// A name that matches a camera object wins; when none matches, the main camera is used instead of
// leaving the canvas without one.
TEST(CanvasWorldCameraSetterTest, UsesTheNamedCameraOrElseTheMainOne) {
    World world;
    engine::Camera* main = nullptr;
    engine::Camera* ui = nullptr;
    std::vector<CanvasWorldCameraSetter*> setters;
    world.Build([&] {
        main = MainCamera(world);
        ui = world.CreateWith<engine::Camera>("UICamera");
        // The order of the names fixes the indices used in the checks at the end.
        for (const char* name : {"UICamera", "", "Missing"}) {
            GameObject* go = world.Create("Canvas");
            go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Canvas>()->SetRenderMode(
                engine::RenderMode::ScreenSpaceCamera);
            auto* s = go->AddComponent<CanvasWorldCameraSetter>();
            s->overrideCameraName = name;
            setters.push_back(s);
        }
    });
    world.Step();
    EXPECT_EQ(setters[0]->canvas->worldCamera(), ui);
    EXPECT_EQ(setters[1]->canvas->worldCamera(), main);
    EXPECT_EQ(setters[2]->canvas->worldCamera(), main);
}

}  // namespace
