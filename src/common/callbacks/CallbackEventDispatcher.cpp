/*
 * Turns engine callbacks into bus events. Each override names an event type and its mask bit and
 * leaves the rest to Relay, which returns at once when the bit is not set. Otherwise Relay takes a
 * pooled event, SendEvent fills in target and context and sends it, and the scope gives it back.
 * The mask is read at each callback, so a change applies from the next one on.
 */
#include "common/callbacks/CallbackEventDispatcher.h"

#include "common/callbacks/BecameInvisibleEvent.h"
#include "common/callbacks/BecameVisibleEvent.h"
#include "common/callbacks/CollisionBeganEvent.h"
#include "common/callbacks/CollisionEndedEvent.h"
#include "common/callbacks/CreatedEvent.h"
#include "common/callbacks/DestroyedEvent.h"
#include "common/callbacks/DisabledEvent.h"
#include "common/callbacks/EnabledEvent.h"
#include "common/callbacks/FirstFrameEvent.h"
#include "common/callbacks/PointerEnteredEvent.h"
#include "common/callbacks/PointerExitedEvent.h"
#include "common/callbacks/PointerPressedEvent.h"
#include "common/callbacks/PointerReleasedEvent.h"
#include "common/callbacks/TriggerEnteredEvent.h"
#include "common/callbacks/TriggerExitedEvent.h"

namespace Events::CallbackBinding {

// The Created bit must be in the mask before this runs; set afterwards, it comes too late.
void CallbackEventDispatcher::Awake() {
    Relay<CreatedEvent>(CallbackEventType::Created);
}
void CallbackEventDispatcher::OnEnable() {
    Relay<EnabledEvent>(CallbackEventType::Enabled);
}
void CallbackEventDispatcher::Start() {
    Relay<FirstFrameEvent>(CallbackEventType::FirstFrame);
}

// The event holds a copy of the collision, but the pointers in it are good only during the send,
// so listeners must not keep them.
void CallbackEventDispatcher::OnCollisionEnter(const engine::Collision& collision) {
    Relay<CollisionBeganEvent>(CallbackEventType::CollisionBegan, collision);
}
void CallbackEventDispatcher::OnCollisionExit(const engine::Collision& collision) {
    Relay<CollisionEndedEvent>(CallbackEventType::CollisionEnded, collision);
}
// The payload is the other collider; this object is reached through the event's target.
void CallbackEventDispatcher::OnTriggerEnter(engine::Collider& other) {
    Relay<TriggerEnteredEvent>(CallbackEventType::TriggerEntered, other);
}
void CallbackEventDispatcher::OnTriggerExit(engine::Collider& other) {
    Relay<TriggerExitedEvent>(CallbackEventType::TriggerExited, other);
}

void CallbackEventDispatcher::OnDisable() {
    Relay<DisabledEvent>(CallbackEventType::Disabled);
}
void CallbackEventDispatcher::OnDestroy() {
    Relay<DestroyedEvent>(CallbackEventType::Destroyed);
}
void CallbackEventDispatcher::OnBecameVisible() {
    Relay<BecameVisibleEvent>(CallbackEventType::BecameVisible);
}
void CallbackEventDispatcher::OnBecameInvisible() {
    Relay<BecameInvisibleEvent>(CallbackEventType::BecameInvisible);
}

// The four pointer relays drop the engine's pointer data, so listeners learn which object was
// involved but not where.
void CallbackEventDispatcher::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    Relay<PointerEnteredEvent>(CallbackEventType::PointerEntered);
}
void CallbackEventDispatcher::OnPointerExit(const engine::PointerEventData& /*event*/) {
    Relay<PointerExitedEvent>(CallbackEventType::PointerExited);
}
void CallbackEventDispatcher::OnPointerDown(const engine::PointerEventData& /*event*/) {
    Relay<PointerPressedEvent>(CallbackEventType::PointerPressed);
}
void CallbackEventDispatcher::OnPointerUp(const engine::PointerEventData& /*event*/) {
    Relay<PointerReleasedEvent>(CallbackEventType::PointerReleased);
}

}  // namespace Events::CallbackBinding
