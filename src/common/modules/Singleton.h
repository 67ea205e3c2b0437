#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The run's scene singletons (one per scene, found anew on every read). After
// any instance is destroyed Instance() returns null, and creates nothing, until
// the next instance's Awake has run; callers tolerate null.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        State& s = state();
        if (s.applicationIsQuitting) return nullptr;
        if (T* found = engine::FindObjectOfType<T>()) {
            s.instance = found;
        } else {
            s.instance = engine::GameObject::Create()->AddComponent<T>();
        }
        return s.instance.Get();
    }

protected:
    // Subclasses that override these call them first.
    void Awake() override {
        State& s = state();
        s.applicationIsQuitting = false;
        s.instance = static_cast<T*>(this);
    }
    void OnDestroy() override { state().applicationIsQuitting = true; }

private:
    struct State {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };

    // Per engine, so a second engine neither sees nor wipes this one's.
    static State& state() { return engine::EngineLocal<State>(); }
};
