#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/NestedScratch.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Behaviour;
class GameObject;

// Routes the pointer each frame, right after input is sampled, so Update
// sees this frame's answers:
// - UI: the top-most raycast target under the pointer (canvas order, then
//   hierarchy order) gets enter/exit; a press goes to the nearest pointer
//   handler at or above it (down, up, drag), and a release over the same
//   handler clicks it once. A press also moves the selection (focusing input
//   fields) and typing goes to the focused input field.
// - 3D: with no UI element in the way, a ray from the main camera through the
//   pointer finds a collider, whose object's behaviours get
//   OnPointerEnter/Exit/Down, and OnPointerUp after such a press.
// Created with the first canvas or selectable (or by asking for it); without
// one, current() is null.
class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The current engine's event system, or null when it has none.
    static EventSystem* current();

    int phaseOrder() const override { return 10; }
    void BeginFrame() override;

    // Pointer 0 (or the mouse, -1) is over a raycast-target UI element.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* selected);
    // The UI raycast targets under a screen point, top-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;

    // Pixels the pointer must travel from the press before a drag begins.
    float pixelDragThreshold = 10.0f;
    // Whether the pointer also reaches 3D colliders.
    bool sendPointerEventsToColliders = true;

private:
    struct Pointer {
        Vector2 position{0.0f, 0.0f};
        Vector2 pressPosition{0.0f, 0.0f};
        Vector2 delta{0.0f, 0.0f};
        bool sampled = false;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        int clickCount = 0;
        float clickTime = 0.0f;
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        RaycastResult current;
        RaycastResult pressRaycast;
        std::vector<Ref<GameObject>> hovered;  // under the pointer, deepest first
        Ref<GameObject> hovered3D;
        Ref<GameObject> pressed3D;
        RaycastResult current3D;
    };

    // Calls `fn` on every enabled behaviour of T on the object.
    template <class T, class F>
    void Send(GameObject* go, const char* callback, F&& fn);
    PointerEventData MakeEvent(const RaycastResult& raycast) const;
    void UpdateHover(GameObject* hit);
    void UpdateHover3D(GameObject* hit);
    void Press(GameObject* hit);
    void Move(bool held);
    void Release(GameObject* hit);
    void Press3D();
    void Release3D();
    RaycastResult Raycast3D(Vector2 screenPoint) const;
    void ProcessTyping();

    Pointer pointer_;
    // Scratch of UpdateHover: what is under the pointer now, and what was.
    std::vector<Ref<GameObject>> hoverNow_;
    std::vector<Ref<GameObject>> hoverBefore_;
    bool overUI_ = false;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int routedFrame_ = -1;
    std::vector<RaycastResult> hits_;  // this frame's pointer hits, then a flick's press hits
    // Send's lists, kept between calls (a handler may send again).
    NestedScratch<std::vector<Ref<Behaviour>>> sendTargets_;
    std::vector<Behaviour*> sendFound_;
};

}  // namespace engine
