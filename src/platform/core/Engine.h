#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/NestedScratch.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Signal.h"
#include "platform/core/Time.h"
#include "platform/core/TypeIndex.h"

namespace engine {

// An engine-wide service that takes part in the frame (input, physics, tweens,
// the renderer). Created on first use through Engine::System<T>() and destroyed
// with its engine, in reverse order of creation.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}  // after time advanced: sample input
    virtual void FixedStep() {}   // after FixedUpdate: integrate, detect contacts
    virtual void AfterUpdate() {} // after routines: tweens
    virtual void LateFrame() {}   // after LateUpdate callbacks
    virtual void Render() {}
    virtual void EndOfFrame() {}  // before pending destroys
    // Lower runs first within a phase.
    virtual int phaseOrder() const { return 0; }
};

// Frame clocks: a virtual one for tests, headless runs and benchmarks, and the
// real one for the window.
class VirtualClock {
public:
    explicit VirtualClock(float step = 1.0f / 60.0f) : step_(step) {}
    float Next() const { return step_; }
    float step() const { return step_; }
    void SetStep(float step) { step_ = step; }

private:
    float step_;
};

class RealClock {
public:
    RealClock() : last_(std::chrono::steady_clock::now()) {}
    float Next() {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    std::chrono::steady_clock::time_point last_;
};

struct EngineOptions {
    std::uint32_t seed = 0x5eed;
};

// Owns the objects, scenes, routines and systems of one running game and steps
// them in the fixed frame order. One engine is current at a time; the static
// facades (Time, SceneManager, Input, ...) reach it through Current().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        if (current_ == nullptr) NoEngineRunning();
        return *current_;
    }
    static Engine* TryCurrent() { return current_; }

    // One frame: time and input, fixed steps, Start/Update, routines, tweens,
    // LateUpdate, render, end of frame (destroys, then a requested scene load).
    void Tick(float unscaledDeltaTime);

    template <class T>
    T& System() {
        static_assert(std::is_base_of_v<EngineSystem, T>);
        const std::size_t index = detail::TypeIndex<EngineSystem, T>::Get();
        if (index < systemsByIndex_.size() && systemsByIndex_[index] != nullptr) {
            return static_cast<T&>(*systemsByIndex_[index]);
        }
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(index, std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const std::size_t index = detail::TypeIndex<EngineSystem, T>::Get();
        return index < systemsByIndex_.size() ? static_cast<T*>(systemsByIndex_[index]) : nullptr;
    }

    // State that a library piece keeps for one engine (the event bus, a
    // singleton's registration): made on first use, destroyed with the engine
    // after its objects and systems, so engines never see each other's.
    template <class T>
    T& Local() {
        const std::size_t index = detail::TypeIndex<LocalBase, T>::Get();
        if (index < localsByIndex_.size() && localsByIndex_[index] != nullptr) {
            return static_cast<LocalHolder<T>*>(localsByIndex_[index])->value;
        }
        auto owned = std::make_unique<LocalHolder<T>>();
        T& ref = owned->value;
        AddLocal(index, std::move(owned));
        return ref;
    }

    // This engine's generator behind Random.
    Rng& random() { return random_; }

    // The live components that are a T, in scene-walk order (see FindObjectOfType).
    template <class T>
    const ComponentRegistry& Registry() {
        const std::size_t index = detail::TypeIndex<ComponentRegistry, T>::Get();
        if (index < registriesByIndex_.size() && registriesByIndex_[index] != nullptr) {
            return *registriesByIndex_[index];
        }
        return AddRegistry(index, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
    }

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Objects of the loaded scenes in creation order (includes pending destroys).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t behaviourCount() const { return behaviours_.size(); }
    // Live behaviours, in every scene, that override a visibility callback.
    int visibilityListenerCount() const { return visibilityListeners_; }
    // Live behaviours outside the UI that override a pointer callback.
    int worldPointerListenerCount() const { return worldPointerListeners_; }

    // scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    int AddToBuild(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const;
    void RequestSceneLoad(int buildIndex);
    bool isLoadPending() const { return pendingScene_ >= 0; }
    Signal<Scene&>& sceneLoaded() { return sceneLoaded_; }
    // Bumped by every re-parenting, so caches of what lies up a hierarchy (a
    // collider's rigid body) know when to look again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Bumped whenever a game object changes layer.
    std::uint64_t layerVersion() const { return layerVersion_; }
    // Bumped when a re-parenting or a sibling move involves a RectTransform
    // (the one moved or a parent on either side), so the UI's caches of its
    // trees look again only then.
    std::uint64_t rectHierarchyVersion() const { return rectHierarchyVersion_; }

    // Calls a component callback, logging anything it throws.
    template <class F>
    static void Guard(const Object& where, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogCallbackError(where, callback, e.what());
        } catch (...) {
            LogCallbackError(where, callback, "unknown exception");
        }
    }
    static void LogCallbackError(const Object& where, const char* callback, const char* what);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class Object;
    friend class BuildScope;
    friend class Prefab;

    struct SystemEntry {
        std::size_t index;
        std::unique_ptr<EngineSystem> system;
    };
    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <class T>
    struct LocalHolder final : LocalBase {
        T value{};
    };
    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    void AddSystem(std::size_t index, std::unique_ptr<EngineSystem> system);
    void AddLocal(std::size_t index, std::unique_ptr<LocalBase> local);
    const ComponentRegistry& AddRegistry(std::size_t index, void* (*cast)(Component&));
    // Files a new component with the registries of its class; a Transform
    // keeps the first place on its object, as it has in its component list.
    void RegisterComponent(Component& component, bool isTransform);
    void RefreshMembership(ComponentMembership& membership, Component& sample);
    // Walks a copy, so a system created during a phase joins from the next
    // phase instead of shifting the walk (and running a neighbour twice).
    template <class F>
    void ForEachSystem(F&& fn) {
        systemWalk_.assign(systemOrder_.begin(), systemOrder_.end());
        for (EngineSystem* system : systemWalk_) fn(*system);
    }

    GameObject* CreateObject(std::string_view name, Transform* parent);
    void OnComponentAttached(Component& component);
    void AwakeNow(Behaviour& behaviour);
    void EnableNow(Behaviour& behaviour);
    void DisableNow(Behaviour& behaviour);
    void ActivateTree(GameObject& root);    // the subtree became active in the hierarchy
    void DeactivateTree(GameObject& root);  // ... became inactive
    void QueueDestroy(Object& object, float delay);
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    // A destroyed behaviour leaves the listener counts.
    void ForgetListeners(Behaviour& b);
    void ProcessDestroys();
    void FreeDestroyed();
    void LoadPendingScene();
    void MoveTreeToScene(GameObject& root, Scene* scene);
    void RunStarts();
    void OpenBuildScope();
    void CloseBuildScope();

    EngineOptions options_;
    TimeState time_;
    RoutineScheduler routines_;
    std::vector<SystemEntry> systems_;
    std::vector<EngineSystem*> systemsByIndex_;
    std::vector<EngineSystem*> systemOrder_;
    std::vector<std::unique_ptr<LocalBase>> locals_;  // in creation order
    std::vector<LocalBase*> localsByIndex_;
    Rng random_;
    // Find-by-type registries; declared before the objects so that they
    // outlive every component that could still erase itself from them.
    std::vector<std::unique_ptr<ComponentRegistry>> registries_;  // in creation order
    std::vector<ComponentRegistry*> registriesByIndex_;
    std::unordered_map<std::type_index, ComponentMembership> memberships_;
    std::uint64_t nextComponentOrder_ = 1;
    std::vector<EngineSystem*> systemWalk_;
    // Reused by (de)activation walks, so toggling pooled objects does not allocate.
    struct TreeWalk {
        std::vector<Ref<GameObject>> tree;
        std::vector<Behaviour*> behaviours;
    };
    NestedScratch<TreeWalk> treeWalks_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // sorted by (execution order, creation)
    // The same order, holding only those that override each frame callback.
    std::vector<Behaviour*> updateList_;
    std::vector<Behaviour*> lateUpdateList_;
    std::vector<Behaviour*> fixedUpdateList_;
    std::vector<Behaviour*> incoming_;    // created since the last merge
    std::vector<Behaviour*> startQueue_;
    std::size_t startSorted_ = 0;  // the front of startQueue_ that is in frame order
    bool startScanNeeded_ = false;  // a queued behaviour may have become ready to start
    template <class Gone>
    void CompactStartQueue(std::size_t sortedEnd, Gone gone);
    std::vector<std::vector<Behaviour*>> buildScopes_;
    std::vector<PendingDestroy> destroyQueue_;
    bool freePending_ = false;
    // Destroyed since the last free: behaviours, whole objects, and objects
    // that lost a single component.
    std::vector<Behaviour*> destroyedBehaviours_;
    std::vector<GameObject*> dyingObjects_;
    std::vector<GameObject*> trimmedObjects_;
    struct Freeing {  // FreeDestroyed's working lists, kept so it allocates only to grow them
        std::vector<Behaviour*> behaviours;
        std::vector<GameObject*> trimmed;
        std::vector<GameObject*> objects;
        std::vector<std::unique_ptr<GameObject>> owned;
    };
    Freeing freeing_;
    std::uint64_t nextSequence_ = 1;
    int visibilityListeners_ = 0;
    int worldPointerListeners_ = 0;
    double fixedAccumulator_ = 0.0;

    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int pendingScene_ = -1;
    int nextSceneHandle_ = 1;
    Signal<Scene&> sceneLoaded_;

    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t rectHierarchyVersion_ = 0;
    std::uint64_t layerVersion_ = 0;
    bool quitRequested_ = false;
    // The newest engine alive (one made while another runs stands in for it
    // until destroyed).
    static inline Engine* current_ = nullptr;
    [[noreturn]] static void NoEngineRunning();
    int targetFrameRate_ = -1;
    Engine* previous_ = nullptr;
};

// The running engine's Local<T>(); code that runs with no engine at all
// (tools, plain unit tests) shares one detached T.
template <class T>
T& EngineLocal() {
    if (Engine* engine = Engine::TryCurrent()) return engine->Local<T>();
    static T detached{};
    return detached;
}

// Static state of the library and the game (singleton caches, shared lists,
// pools) registers a reset here; every engine shutdown runs them, so tests in
// one process start as clean as a fresh launch.
void RegisterStaticReset(std::function<void()> reset);
void RunStaticResets();

// The first component that is a T on an object of the loaded scenes, in the
// objects' creation order (then the components' order on it); only active
// objects unless `includeInactive`. Answered from the engine's registry of T,
// so the cost follows the number of Ts, not the size of the scene.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const ComponentRegistry::Entry& entry : Engine::Current().Registry<T>().entries()) {
        const GameObject& go = entry.component->gameObject();
        if (go.isDestroying() || (!includeInactive && !go.activeInHierarchy())) continue;
        return static_cast<T*>(entry.typed);
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const ComponentRegistry::Entry& entry : Engine::Current().Registry<T>().entries()) {
        const GameObject& go = entry.component->gameObject();
        if (go.isDestroying() || (!includeInactive && !go.activeInHierarchy())) continue;
        out.push_back(static_cast<T*>(entry.typed));
    }
    return out;
}

}  // namespace engine
