/*
 * Turns the mouse into pointer, drag, selection and typing callbacks on UI elements and colliders.
 * BeginFrame samples the mouse, raycasts the UI, tries the 3D scene only where no UI was hit, and
 * then runs hover, press, move, release and typing in that order. These steps share pointer_,
 * which carries the hovered objects, the pressed and dragged ones and the click count from frame
 * to frame. Send delivers the pointer and selection callbacks; objects are remembered as handles
 * because a handler may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

namespace {

bool Receives(const GameObject* go) {
    return go != nullptr && !go->isDestroying() && go->activeInHierarchy();
}

// A behaviour as the class a callback is sent to, or null.
template <class T>
T* As(Behaviour& b) {
    if constexpr (std::is_same_v<T, Behaviour>) {
        return &b;
    } else if constexpr (std::is_same_v<T, UIBehaviour>) {
        return b.AsUIBehaviour();
    } else {
        return dynamic_cast<T*>(&b);  // selection changes only, not per frame
    }
}

// The nearest object at or above `hit` with an enabled pointer handler;
// `scratch` is reused for each object's behaviours.
GameObject* FindHandler(GameObject* hit, std::vector<Behaviour*>& scratch) {
    // Walks up from the hit, so a press on a label inside a button resolves to the button.
    // Switched-off handlers are passed over and the search goes on above them.
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        scratch.clear();
        t->gameObject().GetComponents(scratch);
        for (Behaviour* behaviour : scratch) {
            const UIBehaviour* b = behaviour->AsUIBehaviour();
            if (b != nullptr && b->IsPointerHandler() && b->isActiveAndEnabled()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* FindSelectable(GameObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (const auto* s = t->gameObject().GetComponent<Selectable>();
            s != nullptr && s->isActiveAndEnabled()) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

template <class T, class F>
void EventSystem::Send(GameObject* go, const char* callback, F&& fn) {
    // Null is accepted here, so callers pass on emptied handles without a check of their own.
    if (!Receives(go)) return;
    const auto lease = sendTargets_.Take();
    std::vector<Ref<Behaviour>>& targets = *lease;
    // As handles, taken first: handlers may add, switch off or destroy components.
    sendFound_.clear();
    go->GetComponents(sendFound_);
    // After this copy sendFound_ is no longer read. A handler may cause another Send, which
    // overwrites that shared list while this loop is still running.
    targets.assign(sendFound_.begin(), sendFound_.end());
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* behaviour = ref.Get();
        T* target = behaviour != nullptr ? As<T>(*behaviour) : nullptr;
        // Tested just before each call, since an earlier handler in this loop may have switched
        // this one off.
        if (target == nullptr || !target->isActiveAndEnabled()) continue;
        Engine::Guard(*target, callback, [&] { fn(*target); });
    }
    targets.clear();
}

EventSystem::EventSystem() {
    // Systems made while the frame walks the system list would upset its
    // order, so the input this one reads exists before it does.
    Engine::Current().System<InputSystem>();
    Engine::Current().System<CanvasSystem>();
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->FindSystem<EventSystem>() : nullptr;
}

// Ids -1 and 0 both mean the one pointer tracked here; any other id gets false. The answer dates
// from the last routed frame and covers UI hits only, not colliders.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return (pointerId == -1 || pointerId == 0) && overUI_;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    if (auto* canvases = Engine::Current().FindSystem<CanvasSystem>())
        canvases->Raycast(screenPoint, out);
}

// A snapshot of pointer_ at the time of the call: later changes to pointer_ do not reach an event
// already made. The 3D callbacks use it too, so their press and drag fields still describe the UI
// press.
PointerEventData EventSystem::MakeEvent(const RaycastResult& raycast) const {
    PointerEventData e;
    e.pointerId = 0;
    e.position = pointer_.position;
    e.pressPosition = pointer_.pressPosition;
    e.delta = pointer_.delta;
    e.pointerEnter = raycast.gameObject;
    e.pointerPress = pointer_.press.Get();
    e.rawPointerPress = pointer_.rawPress.Get();
    e.pointerDrag = pointer_.drag.Get();
    e.pointerCurrentRaycast = raycast;
    e.pointerPressRaycast = pointer_.pressRaycast;
    e.eligibleForClick = pointer_.eligibleForClick;
    e.dragging = pointer_.dragging;
    e.clickCount = pointer_.clickCount;
    e.clickTime = pointer_.clickTime;
    return e;
}

void EventSystem::BeginFrame() {
    // A system made by a handler below shifts the frame's walk of the system
    // list; never route one frame's pointer twice.
    if (Time::frameCount() == routedFrame_) return;
    routedFrame_ = Time::frameCount();
    const Vector2 position(Input::mousePosition());
    // The first sample has no earlier position, so its delta is zero rather than a jump from the
    // starting value.
    pointer_.delta = pointer_.sampled ? position - pointer_.position : Vector2(0.0f);
    pointer_.position = position;
    pointer_.sampled = true;
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    const bool up = Input::GetMouseButtonUp(0);

    hits_.clear();
    RaycastAll(position, hits_);
    // Hits come top-most first, so the front one is what the pointer touches.
    pointer_.current = hits_.empty() ? RaycastResult{} : hits_.front();
    pointer_.current.screenPosition = position;
    GameObject* uiHit = pointer_.current.gameObject;
    overUI_ = uiHit != nullptr;

    // UI in front of a collider hides it from the pointer; with nobody in the
    // scene to hear a pointer event, the ray is not cast at all.
    pointer_.current3D = sendPointerEventsToColliders && uiHit == nullptr && Engine::Current().worldPointerListenerCount() > 0
                             ? Raycast3D(position)
                             : RaycastResult{};

    // Hover goes before press, so an object gets its enter before its down. Press3D also depends
    // on this order: it takes its target from hovered3D, which UpdateHover3D has just set.
    UpdateHover(uiHit);
    UpdateHover3D(pointer_.current3D.gameObject);
    if (down) {
        const Vector2 pressAt = Engine::Current().System<InputSystem>().mousePressPosition(0);
        if (pressAt != position) {
            // A flick pressed and moved within the frame: the press goes where
            // it happened, and the move below carries it to where it is now.
            const RaycastResult now = pointer_.current;
            hits_.clear();
            RaycastAll(pressAt, hits_);
            pointer_.current = hits_.empty() ? RaycastResult{} : hits_.front();
            pointer_.current.screenPosition = pressAt;
            pointer_.position = pressAt;
            Press(pointer_.current.gameObject);
            // Put back before Move, which measures from the press to here: pressed at x 100 and
            // now at x 160 counts as 60 pixels of travel.
            pointer_.position = position;
            pointer_.current = now;
        } else {
            Press(uiHit);
        }
        Press3D();
    }
    // Also runs in the frame of the release, so a drag that passes the threshold only then still
    // gets OnBeginDrag before its OnEndDrag.
    if (pointer_.pressed && (held || up)) Move(held);
    if (up) {
        Release(uiHit);
        Release3D();
    }
    // Comes last, so a press that changed the selection this frame already decides which field
    // receives the keys.
    ProcessTyping();
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* was = pointer_.hovered.empty() ? nullptr : pointer_.hovered.front().Get();
    // The front entry is the innermost object. When it reads null though the list is not empty,
    // that object is gone, and the work below must still run so that its surviving parents get
    // their exit.
    if (hit == was && (hit != nullptr || pointer_.hovered.empty())) return;
    // Lists kept between calls: the pointer moving over the UI allocates nothing.
    std::vector<Ref<GameObject>>& now = hoverNow_;
    now.clear();
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        now.emplace_back(&t->gameObject());
    }
    std::vector<Ref<GameObject>>& before = hoverBefore_;
    before.swap(pointer_.hovered);
    // The new chain is stored before any callback runs, so a handler that asks for the hover state
    // does not meet the old one.
    pointer_.hovered.assign(now.begin(), now.end());
    const PointerEventData e = MakeEvent(pointer_.current);
    // Only the difference between the chains is told. Moving from button A to its sibling B under
    // panel P sends an exit to A and an enter to B, and nothing to P, which is in both lists.
    for (const Ref<GameObject>& left : before) {
        if (std::find(now.begin(), now.end(), left) != now.end()) continue;
        Send<Behaviour>(left.Get(), "OnPointerExit", [&](Behaviour& b) { b.OnPointerExit(e); });
    }
    for (const Ref<GameObject>& entered : now) {
        if (std::find(before.begin(), before.end(), entered) != before.end()) continue;
        Send<Behaviour>(entered.Get(), "OnPointerEnter",
                        [&](Behaviour& b) { b.OnPointerEnter(e); });
    }
}

// Records the press even when nothing was hit, so that Release can tell a press on empty space
// from no press at all. One handler serves as both press and drag target.
void EventSystem::Press(GameObject* hit) {
    pointer_.pressed = true;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.pressRaycast = pointer_.current;
    pointer_.rawPress = hit;
    GameObject* handler = FindHandler(hit, sendFound_);
    pointer_.press = handler;
    pointer_.drag = handler;
    // A press away from the selected control ends its selection (and an
    // input field's edit); the pressed control selects itself.
    if (FindSelectable(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    const PointerEventData e = MakeEvent(pointer_.current);
    // Sent after the old selection was ended, so a control that selects itself in this callback
    // stays selected.
    Send<Behaviour>(handler, "OnPointerDown", [&](Behaviour& b) { b.OnPointerDown(e); });
}

void EventSystem::Move(bool held) {
    GameObject* drag = pointer_.drag.Get();
    if (drag == nullptr) return;
    if (!pointer_.dragging) {
        // Small jitter does not start a drag; a distance equal to the threshold does. Once
        // dragging, this test is not made again, so coming back to the press point does not end
        // the drag.
        if (Distance(pointer_.position, pointer_.pressPosition) < pixelDragThreshold) return;
        pointer_.dragging = true;
        const PointerEventData e = MakeEvent(pointer_.current);
        Send<UIBehaviour>(drag, "OnBeginDrag", [&](UIBehaviour& b) { b.OnBeginDrag(e); });
    }
    // A pointer held still sends no OnDrag, and neither does the frame of the release, where held
    // is false.
    if (held && pointer_.delta != Vector2(0.0f)) {
        const PointerEventData e = MakeEvent(pointer_.current);
        Send<UIBehaviour>(drag, "OnDrag", [&](UIBehaviour& b) { b.OnDrag(e); });
    }
}

// The order for the pressed object is up, click, end of drag.
void EventSystem::Release(GameObject* hit) {
    if (!pointer_.pressed) return;
    GameObject* press = pointer_.press.Get();
    GameObject* drag = pointer_.drag.Get();
    // Compares handlers, not the objects hit: pressing a button's label and letting go over its
    // icon is still a click. Dragging does not clear eligibleForClick, so a drag released over the
    // same handler clicks too.
    const bool click = press != nullptr && pointer_.eligibleForClick && FindHandler(hit, sendFound_) == press;
    if (click) {
        const float now = Time::unscaledTime();
        // Counts clicks less than 0.3 seconds after the previous one. Following a pause, clicks at
        // 10.0, 10.2 and 10.6 give 1, 2 and 1. Unscaled time keeps this independent of the game's
        // time scale.
        pointer_.clickCount = now - pointer_.clickTime < 0.3f ? pointer_.clickCount + 1 : 1;
        pointer_.clickTime = now;
    }
    const PointerEventData e = MakeEvent(pointer_.current);
    Send<Behaviour>(press, "OnPointerUp", [&](Behaviour& b) { b.OnPointerUp(e); });
    if (click)
        Send<UIBehaviour>(press, "OnPointerClick", [&](UIBehaviour& b) { b.OnPointerClick(e); });
    if (pointer_.dragging)
        Send<UIBehaviour>(drag, "OnEndDrag", [&](UIBehaviour& b) { b.OnEndDrag(e); });
    // Cleared only after the callbacks, and the handles are dropped so that a later Move finds no
    // drag target.
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pointer_.press.Reset();
    pointer_.rawPress.Reset();
    pointer_.drag.Reset();
}

RaycastResult EventSystem::Raycast3D(Vector2 screenPoint) const {
    // Without colliders there is no physics world, and none is made here.
    const Camera* camera = Camera::main();
    if (camera == nullptr || Engine::Current().FindSystem<PhysicsWorld>() == nullptr) return {};
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    const float reach = camera->farClipPlane() - camera->nearClipPlane();
    // A collider's layer must be both drawn by this camera and among the default raycast layers.
    const std::uint32_t mask = camera->cullingMask() & Physics::kDefaultRaycastLayers;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, mask) || hit.collider == nullptr)
        return {};
    RaycastResult result;
    result.gameObject = &hit.collider->gameObject();
    result.collider = hit.collider;
    result.distance = hit.distance;
    result.screenPosition = screenPoint;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    return result;
}

// Unlike UpdateHover, this tells only the object that holds the collider; its parents get no enter
// or exit.
void EventSystem::UpdateHover3D(GameObject* hit) {
    GameObject* before = pointer_.hovered3D.Get();
    if (hit == before) return;
    pointer_.hovered3D = hit;
    const PointerEventData e = MakeEvent(pointer_.current3D);
    Send<Behaviour>(before, "OnPointerExit", [&](Behaviour& b) { b.OnPointerExit(e); });
    Send<Behaviour>(hit, "OnPointerEnter", [&](Behaviour& b) { b.OnPointerEnter(e); });
}

void EventSystem::Press3D() {
    GameObject* target = pointer_.hovered3D.Get();
    pointer_.pressed3D = target;
    const PointerEventData e = MakeEvent(pointer_.current3D);
    Send<Behaviour>(target, "OnPointerDown", [&](Behaviour& b) { b.OnPointerDown(e); });
}

void EventSystem::Release3D() {
    // The up goes to the object that was pressed, even if the pointer has since left it, while the
    // event carries the raycast of the current frame.
    GameObject* target = pointer_.pressed3D.Get();
    pointer_.pressed3D.Reset();
    const PointerEventData e = MakeEvent(pointer_.current3D);
    Send<Behaviour>(target, "OnPointerUp", [&](Behaviour& b) { b.OnPointerUp(e); });
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A handler that changes the selection from inside OnDeselect or OnSelect is ignored, not
    // queued, which stops the two callbacks from nesting.
    if (selecting_ || selected == selected_.Get()) return;
    selecting_ = true;
    GameObject* before = selected_.Get();
    // Stored before the callbacks, so both already see the new selection. An inactive object is
    // still recorded here, though Send skips its OnSelect.
    selected_ = selected;
    Send<Selectable>(before, "OnDeselect", [](Selectable& s) { s.OnDeselect(); });
    Send<Selectable>(selected, "OnSelect", [](Selectable& s) { s.OnSelect(); });
    selecting_ = false;
}

void EventSystem::ProcessTyping() {
    GameObject* selected = selected_.Get();
    if (!Receives(selected)) return;
    auto* field = selected->GetComponent<InputField>();
    // Being selected is not enough: the field must also be in focus to take keys.
    if (field == nullptr || !field->isFocused()) return;
    Engine::Guard(*field, "ProcessTyping", [field] {
        field->ProcessTyping(Input::inputString(), Input::GetKeyDown(KeyCode::Backspace),
                             Input::GetKeyDown(KeyCode::Return));
    });
}

}  // namespace engine
