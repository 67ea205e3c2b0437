#pragma once
#include "common/callbacks/CallbackEventType.h"
#include "common/events/Event.h"
#include "common/events/EventManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace Events::CallbackBinding {

// Relays the selected engine callbacks of its object as pooled bus events on
// the default channel, with the object (or an explicit context) as context and
// the object as the event's target:
//   Events::EventExtensions::AddListener(gate, this, &Counter::OnTriggerEntered);  // TriggerEnteredEvent&
class CallbackEventDispatcher : public engine::Behaviour {
public:
    CallbackEventType m_EventMask = CallbackEventType::None;
    bool m_UseExplicitEventContext = false;
    engine::Ref<engine::Object> m_ExplicitEventContext;

    BILLFOLD_REFLECT(CallbackEventDispatcher, m_EventMask, m_UseExplicitEventContext,
                     m_ExplicitEventContext)

    CallbackEventType EventMask() const { return m_EventMask; }
    void SetEventMask(CallbackEventType mask) { m_EventMask = mask; }
    bool ShouldSendEvent(CallbackEventType type) const {
        return (m_EventMask & type) != CallbackEventType::None;
    }

    // Sets the target and sends to this dispatcher's context.
    template <class T>
    void SendEvent(T* evt) {
        evt->target = &gameObject();
        const Context context =
            m_UseExplicitEventContext ? Context(m_ExplicitEventContext) : Context(&gameObject());
        EventManager::SendEvent(evt, context, EventManager::DefaultChannel);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

private:
    // A pooled E (with the payload, if any), sent and given back, also when
    // the send throws.
    template <class E, class... Payload>
    void Relay(CallbackEventType type, Payload&... payload) {
        if (!ShouldSendEvent(type)) return;
        const PooledEventScope<E> evt(E::Get(payload...));
        SendEvent(evt.get());
    }
};

}  // namespace Events::CallbackBinding
