/*
 * Tests how simulated pointer input reaches buttons, toggles, listeners on UI objects and
 * colliders in the scene. Input is set first and takes effect when the world steps, so a gesture
 * is a press, a move and a release with steps between them. Draw order, raycast settings and
 * canvas groups decide what is hit, and the pointer goes on to colliders only when no UI is in the
 * way. Results are read from click counters, recorded call lists and the event system's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using engine::Button;
using engine::EventSystem;
using engine::PointerEventData;

namespace {

using EventSystemTest = ui_test::UiFixture;

const Vector2 kCentre{540.0f, 960.0f};
// Around the centre this covers x from 390 to 690 and y from 900 to 1020.
const Vector2 kButtonSize{300.0f, 120.0f};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksItOnce) {
    int clicks = 0;
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    world.Step();
    EXPECT_FALSE(OverUI());  // the pointer starts at the corner

    // (640, 1000) is off the centre but inside the button. The press alone changes the state; the
    // click belongs to the release.
    input().Press(kCentre + Vector2(100.0f, 40.0f));
    world.Step();
    EXPECT_TRUE(OverUI());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    world.Step(3);  // held
    EXPECT_EQ(clicks, 0);

    input().Release();
    world.Step();
    EXPECT_EQ(clicks, 1);
    // Further steps after the release check that the click is not delivered again.
    world.Step(3);
    EXPECT_EQ(clicks, 1);

    input().Move(kCentre + Vector2(0.0f, 400.0f));
    world.Step();
    EXPECT_FALSE(OverUI());
}

// A press and a release position on the screen, and the number of clicks they should give.
struct Gesture {
    const char* name;
    Vector2 press;
    Vector2 release;
    int clicks;
};

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    int clicks = 0;
    MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    const Vector2 outside = kCentre + Vector2(0.0f, 200.0f);
    // This is (689, 1019), one unit inside the button's top right corner on both axes.
    const Vector2 edge = kCentre + kButtonSize * 0.5f - Vector2(1.0f);
    const Gesture gestures[] = {
        {"inside, inside", kCentre, kCentre + Vector2(20.0f, 0.0f), 1},
        {"just inside the corner", edge, edge, 1},
        {"inside, then off it", kCentre, outside, 0},
        {"off it, then onto it", outside, kCentre, 0},
        {"off it", outside, outside, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The cases share one button, so the counter restarts for each.
        clicks = 0;
        input().Press(g.press);
        world.Step();
        // The move gets a step of its own while the pointer is down, so the release is judged at
        // the new place.
        input().Move(g.release);
        world.Step();
        input().Release();
        world.Step();
        EXPECT_EQ(clicks, g.clicks);
    }
}

TEST_F(EventSystemTest, ANonInteractableButtonIsNotClickedButStillCoversThePointer) {
    int clicks = 0;
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    button->SetInteractable(false);
    input().Press(kCentre);
    world.Step();
    EXPECT_TRUE(OverUI());
    // The press is still held here, and disabled takes precedence over pressed.
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    input().Release();
    world.Step();
    EXPECT_EQ(clicks, 0);

    // A canvas group above it that is not interactable does the same.
    button->SetInteractable(true);
    // The button's own flag is on again, so this group, higher up in the tree, is the only thing
    // that stops the click.
    auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopMostOfOverlappingButtonsGetsTheClick) {
    int below = 0;
    int above = 0;
    MakeButton("Below", root(), kCentre, kButtonSize, &below);
    // Shifted by 50, this one covers 440 to 740, so the centre lies in both buttons and only the
    // order decides.
    Button* top = MakeButton("Above", root(), kCentre + Vector2(50.0f, 0.0f), kButtonSize, &above);
    Tap(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Drawn first, so under the other one.
    top->transform().SetAsFirstSibling();
    Tap(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A canvas with a higher sorting order is on top whatever the creation order.
    engine::Canvas* lower = MakeCanvas("Lower", -5);
    int hidden = 0;
    MakeButton("Hidden", &lower->transform(), kCentre, kButtonSize, &hidden);
    engine::Canvas* popup = MakeCanvas("Popup", 10);
    int onPopup = 0;
    MakeButton("Ok", &popup->transform(), kCentre, kButtonSize, &onPopup);
    // 20 beats the popup's 10, so this tap goes to one of the first two buttons and brings their
    // sum from 2 to 3. Back at 0, the popup is in front.
    canvas->SetSortingOrder(20);
    Tap(kCentre);
    EXPECT_EQ(below + above, 3);
    canvas->SetSortingOrder(0);
    Tap(kCentre);
    EXPECT_EQ(onPopup, 1);
    EXPECT_EQ(hidden, 0);
}

TEST_F(EventSystemTest, ALabelOnAButtonPassesTheClickToIt) {
    int clicks = 0;
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    world.Build([&] {
        GameObject* label = world.Create("Label", &button->transform());
        auto* rt = label->AddComponent<engine::RectTransform>();
        // As large as the button and drawn after it, the label lies over the tapped point. The
        // click still has to arrive at the button, its parent.
        rt->SetSizeDelta(kButtonSize);
        label->AddComponent<engine::Text>()->SetText("PLAY");
    });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatDoesNotTakeRaycastsLetsThePointerThrough) {
    int clicks = 0;
    MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    // Made after the button, so drawn over it, and large enough to cover the whole screen.
    engine::Image* cover = MakeImage("Fade", root(), kCentre, {1080.0f, 1920.0f});
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(OverUI());

    cover->SetRaycastTarget(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // The image takes raycasts again, so it is the group alone that lets this tap through.
    cover->SetRaycastTarget(true);
    cover->gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);

    cover->SetEnabled(false);
    // The button reaches only 60 above the centre, so at 500 there is nothing but the switched-off
    // image.
    Tap(kCentre + Vector2(0.0f, 500.0f));
    EXPECT_FALSE(OverUI());
}

TEST_F(EventSystemTest, ASwitchedOffCanvasOrInactiveButtonTakesNothing) {
    int clicks = 0;
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, &clicks);
    canvas->SetEnabled(false);
    // Press and release are spelled out instead of using Tap, so that OverUI can be read while the
    // pointer is down.
    input().Press(kCentre);
    world.Step();
    EXPECT_FALSE(OverUI());
    input().Release();
    world.Step();
    EXPECT_EQ(clicks, 0);

    canvas->SetEnabled(true);
    // Here the whole object goes, image included; further down only the button component is
    // switched off.
    button->gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    button->gameObject().SetActive(true);
    button->SetEnabled(false);  // the image still covers, nothing clicks
    Tap(kCentre);
    EXPECT_TRUE(OverUI());
    EXPECT_EQ(clicks, 0);
}

// Records pointer callbacks in the order they arrive, so a test can compare whole sequences. The
// press position and the pressed object are kept to be read after the event is over.
struct PointerLog : engine::UIBehaviour {
    std::vector<std::string> calls;
    void OnPointerEnter(const PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { calls.push_back("exit"); }
    void OnPointerDown(const PointerEventData& e) override {
        calls.push_back("down");
        pressPosition = e.pressPosition;
    }
    void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(const PointerEventData& e) override {
        calls.push_back("click");
        clickedObject = e.pointerPress;
    }
    void OnBeginDrag(const PointerEventData&) override { calls.push_back("begin drag"); }
    void OnDrag(const PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { calls.push_back("end drag"); }
    Vector2 pressPosition{0.0f};
    GameObject* clickedObject = nullptr;
};

TEST_F(EventSystemTest, HandlersHearEnterPressClickDragAndExitInOrder) {
    engine::Image* image = MakeImage("Pad", root(), kCentre, {400.0f, 400.0f});
    auto* log = image->gameObject().AddComponent<PointerLog>();
    // No hover comes before this press, so the same step has to deliver the enter and then the
    // down.
    input().Press(kCentre);
    world.Step();
    input().Release();
    world.Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter", "down", "up", "click"}));
    EXPECT_EQ(log->pressPosition, kCentre);
    EXPECT_EQ(log->clickedObject, &image->gameObject());

    // The pointer still rests on the pad, so there is no second enter. The move to 4 adds nothing,
    // the move to 40 gives begin drag and the first drag together, and the move to 80 gives the
    // second drag.
    log->calls.clear();
    input().Press(kCentre);
    world.Step();
    input().Move(kCentre + Vector2(4.0f, 0.0f));  // under the drag threshold
    world.Step();
    input().Move(kCentre + Vector2(40.0f, 0.0f));
    world.Step();
    input().Move(kCentre + Vector2(80.0f, 0.0f));
    world.Step();
    // 80 out is still within the pad's half width of 200, so the release gives a click in spite of
    // the drag, between up and end drag.
    input().Release();
    world.Step();
    input().Move(kCentre + Vector2(0.0f, 600.0f));
    world.Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"down", "begin drag", "drag", "drag", "up",
                                                    "click", "end drag", "exit"}));
}

TEST_F(EventSystemTest, PressingAControlSelectsItAndPressingElsewhereDeselects) {
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, nullptr);
    Tap(kCentre);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &button->gameObject());
    EXPECT_TRUE(button->hasSelection());
    // This point is off the button, and pressing there clears the selection in the event system
    // and in the button alike.
    Tap(kCentre + Vector2(0.0f, 500.0f));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(button->hasSelection());
}

TEST_F(EventSystemTest, ColorTintShowsTheStateWithoutTouchingTheColour) {
    Button* button = MakeButton("Play", root(), kCentre, kButtonSize, nullptr);
    engine::Image* image = button->image();
    // The tint goes to the renderer colour. Red differs from the tints, so overwriting the image's
    // own colour would show in the last check.
    image->SetColor(Color::red());
    world.Step();
    EXPECT_EQ(image->rendererColor(), button->colors.normalColor);
    input().Press(kCentre);
    world.Step();
    EXPECT_EQ(image->rendererColor(), button->colors.pressedColor);
    // The result is read without a step, so the setter itself has to update the tint, even with
    // the press still held.
    button->SetInteractable(false);
    EXPECT_EQ(image->rendererColor(), button->colors.disabledColor);
    EXPECT_EQ(image->color(), Color::red());
}

TEST_F(EventSystemTest, TogglesFlipOnClickAndCanBeSetSilently) {
    std::vector<bool> heard;
    engine::Toggle* toggle = world.Build([&] {
        GameObject* go = world.Create("Vibration", root());
        Place(go, kCentre, kButtonSize);
        auto* t = go->AddComponent<engine::Toggle>();
        t->targetGraphic = go->AddComponent<engine::Image>();
        GameObject* mark = world.Create("Check", &go->transform());
        mark->AddComponent<engine::RectTransform>();
        t->graphic = mark->AddComponent<engine::Image>();
        t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
        return t;
    });
    // A new toggle starts on, so the two taps report false and then true.
    EXPECT_TRUE(toggle->isOn());
    Tap(kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic->rendererColor().a, 0.0f);
    Tap(kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // The silent setter turns it off without a call. SetIsOn(false) then finds nothing to change
    // and stays quiet too, so the count remains 2.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(heard.size(), 2u);
    toggle->SetInteractable(false);
    Tap(kCentre);
    EXPECT_FALSE(toggle->isOn());
}

// Derives from Behaviour, not UIBehaviour, so it is reached through its object's collider and
// counts as a world pointer listener.
struct ColliderProbe : Behaviour {
    std::vector<std::string> calls;
    void OnPointerEnter(const PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { calls.push_back("exit"); }
    void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
};

TEST_F(EventSystemTest, ThePointerReachesCollidersUnlessUIIsInTheWay) {
    auto* camera = world.CreateWith<engine::Camera>("Main Camera");
    camera->gameObject().SetTag("MainCamera");
    GameObject* item = world.Create("Sofa");
    item->transform().SetPosition({0.0f, 0.0f, 10.0f});
    item->AddComponent<engine::BoxCollider>();
    auto* probe = item->AddComponent<ColliderProbe>();

    input().Press(kCentre);
    world.Step();
    input().Move(kCentre + Vector2(0.0f, 700.0f));  // off the box, still held
    world.Step();
    input().Release();
    world.Step();
    // The release happens off the box, yet the up still goes to the object that was pressed, after
    // its exit.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_FALSE(OverUI());

    probe->calls.clear();
    MakeButton("Cover", root(), kCentre, kButtonSize, nullptr);
    Tap(kCentre);
    EXPECT_TRUE(probe->calls.empty());
}

// The ray into the scene is cast only while some behaviour outside the UI
// listens; one that arrives while the pointer rests on its collider hears
// the enter at once, and the count follows it when it goes.
TEST_F(EventSystemTest, AColliderListenerArrivingUnderTheRestingPointerHearsItEnter) {
    auto* camera = world.CreateWith<engine::Camera>("Main Camera");
    camera->gameObject().SetTag("MainCamera");
    GameObject* item = world.Create("Lamp");
    item->transform().SetPosition({0.0f, 0.0f, 10.0f});
    item->AddComponent<engine::BoxCollider>();
    MakeButton("Elsewhere", root(), kCentre + Vector2(0.0f, 600.0f), kButtonSize, nullptr);
    const int uiListeners = world.engine().worldPointerListenerCount();
    EXPECT_EQ(uiListeners, 0) << "the button hears the pointer through the canvas, not the scene";

    input().Press(kCentre);
    world.Step(2);
    auto* probe = item->AddComponent<ColliderProbe>();
    EXPECT_EQ(world.engine().worldPointerListenerCount(), 1);
    // One step is enough for the enter. No down follows, since the press came before the probe was
    // there to hear it.
    world.Step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter"}));
    input().Release();
    world.Step();
    // Only the component is destroyed; the object and its collider stay, so the drop to 0 is due
    // to the probe.
    engine::Object::Destroy(probe);
    world.Step();
    EXPECT_EQ(world.engine().worldPointerListenerCount(), 0);
}

TEST(EventSystemCreationTest, ThereIsNoEventSystemUntilUIAppears) {
    // A bare world is used because the fixture already holds a canvas, and a canvas brings an
    // event system with it.
    testing_support::World world;
    EXPECT_EQ(EventSystem::current(), nullptr);
    world.Build([&] { world.Create("Canvas")->AddComponent<engine::Canvas>(); });
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
