/*
 * Gives UI tests a ready screen, a canvas and helpers that place images and buttons on it and
 * drive a virtual pointer. Elements are built under a parent transform, usually the one from
 * root(), and input is set on the engine's virtual input and then takes effect as the world is
 * stepped. The world is shared by all helpers and lives as long as the fixture, so the raw
 * pointers they return are to be used within one test.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/World.h"

namespace ui_test {

// A 1080 x 1920 screen with one overlay canvas at the reference resolution,
// so canvas units are pixels; elements are placed by their centre in pixels.
class UiFixture : public ::testing::Test {
protected:
    // The screen is set and one step is run before the canvas is made, so the canvas and its
    // scaler are created with the size already in place.
    UiFixture() {
        input().SetScreen(1080, 1920, 400.0f);
        world.Step();
        canvas = MakeCanvas("Canvas", 0);
    }

    // Goes through the current engine instead of the world member, which lets it be static but
    // requires that an engine is running.
    static engine::VirtualInput& input() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }

    // Wiring happens inside Build so that the sorting order and scaler are in place when the
    // creation callbacks run. Further calls add independent root canvases, for tests of
    // overlapping ones.
    engine::Canvas* MakeCanvas(const char* name, int sortingOrder) {
        return world.Build([&] {
            GameObject* go = world.Create(name);
            go->AddComponent<engine::RectTransform>();
            auto* c = go->AddComponent<engine::Canvas>();
            c->SetSortingOrder(sortingOrder);
            go->AddComponent<engine::CanvasScaler>();
            return c;
        });
    }

    // A rect anchored at the parent's bottom-left corner, centred at `centre`.
    static engine::RectTransform* Place(GameObject* go, Vector2 centre, Vector2 size) {
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Equal anchors have no span, so the size delta is the full size and the position counts
        // from the corner: (540, 960) is the middle of a 1080 x 1920 parent.
        rt->SetAnchorMin(Vec2::zero);
        rt->SetAnchorMax(Vec2::zero);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }

    engine::Image* MakeImage(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
        return world.Build([&] {
            GameObject* go = world.Create(name, parent);
            Place(go, centre, size);
            return go->AddComponent<engine::Image>();
        });
    }

    // The counter is borrowed: the listener keeps the pointer, so the int must live as long as the
    // button can be clicked. Null gives a button without a listener.
    engine::Button* MakeButton(const char* name, Transform* parent, Vector2 centre, Vector2 size,
                               int* clicks) {
        return world.Build([&] {
            GameObject* go = world.Create(name, parent);
            Place(go, centre, size);
            auto* image = go->AddComponent<engine::Image>();
            auto* button = go->AddComponent<engine::Button>();
            button->targetGraphic = image;
            if (clicks != nullptr) button->onClick.AddListener([clicks] { ++*clicks; });
            return button;
        });
    }

    Transform* root() { return &canvas->transform(); }

    bool OverUI() { return engine::EventSystem::current()->IsPointerOverGameObject(); }

    // Press and release each get their own step, so one frame runs with the pointer down and the
    // next with it up. Without the step in between, no frame would see the press.
    void Tap(Vector2 at) {
        input().Press(at);
        world.Step();
        input().Release();
        world.Step();
    }

    testing_support::World world;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
