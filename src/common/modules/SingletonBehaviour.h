#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace Ambergrid::Singletons {

// A behaviour with one registered instance per type T (deriving
// SingletonBehaviour<T>). The first read of Instance() searches the scene once
// (creating a persistent object when there is none) and is cached for the run;
// later instances register through SetupInstance from their Awake.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // May be null once the cached instance was destroyed: nothing is searched again.
    static T* Instance() {
        State& s = state();
        if (s.didCacheInstance) return s.instance.Get();
        if (s.instance == nullptr) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            T* pick = nullptr;
            for (T* candidate : found) {
                if (static_cast<SingletonBehaviour*>(candidate)->wasInstance) {
                    pick = candidate;
                    break;
                }
            }
            if (pick == nullptr && !found.empty()) pick = found.front();
            if (pick != nullptr) {
                s.instance = pick;
            } else {
                engine::Debug::Log("Instance of type " + engine::TypeName<T>() +
                                   " does not exist, creating new");
                CreateSingletonInstance();
            }
        }
        s.didCacheInstance = true;
        return s.instance.Get();
    }

    // Whether a live instance is registered; never searches or creates.
    static bool HasInstance() { return state().instance != nullptr; }

    // A new object "<T>_Instance" with a T on it (persistent while playing).
    static T* CreateSingletonInstance() {
        GameObject* go =
            engine::GameObject::Create(engine::ShortTypeName(engine::TypeName<T>()) + "_Instance");
        if (engine::Application::isPlaying()) engine::Object::DontDestroyOnLoad(go);
        T* created = go->template AddComponent<T>();
        state().instance = created;
        return created;
    }

protected:
    using GameObject = engine::GameObject;

    static T* I() { return Instance(); }
    static void SetInstance(T* value) { state().instance = value; }

    // Call first in Awake: false (and the whole object destroyed) when another
    // live instance is already registered.
    bool SetupInstance(bool persistOnLoad) {
        State& s = state();
        T* self = static_cast<T*>(this);
        T* current = s.instance.Get();
        if (current != nullptr && current != self) {
            engine::Debug::Log(
                fmt::format("An instance of type {0} already exists. Destroying duplicate.",
                            engine::DemangledName(typeid(*this))));
            engine::Object::Destroy(&gameObject());
            return false;
        }
        s.instance = self;
        wasInstance = true;
        if (persistOnLoad) engine::Object::DontDestroyOnLoad(&gameObject());
        return true;
    }

    // This object registered itself as the instance at some time.
    bool wasInstance = false;

private:
    struct State {
        bool didCacheInstance = false;
        engine::Ref<T> instance;
    };

    // Per engine, so a second engine neither sees nor wipes this one's.
    static State& state() { return engine::EngineLocal<State>(); }
};

// Lookups that bypass the cache of SingletonBehaviour<T>.
class SingletonBehaviourLookup {
public:
    // The first active T; when there is none, a persistent object named after
    // the full type name + "_Instance" with a new T.
    template <class T>
    static T* GetInstance() {
        if (T* found = engine::FindObjectOfType<T>()) return found;
        engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>() + "_Instance");
        engine::Object::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }
};

}  // namespace Ambergrid::Singletons
