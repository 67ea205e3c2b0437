/*
 * Runs the frame loop and the life of objects and components. An attached behaviour is woken and
 * enabled at once, or later if its object is inactive or a build scope is open, and gets Start in
 * a following RunStarts. Newcomers wait in incoming_ until then, so the sorted frame lists do not
 * grow while Tick walks them. Destruction has two stages: callbacks run and things are marked,
 * then FreeDestroyed drops the pointers and releases the memory. Scene loads wait for the end of
 * the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/TypeName.h"
#include "platform/data/FieldOverrides.h"

namespace engine {

namespace {

// Built on first use and never destroyed, so static initialisers in other files can register in
// whatever order they run, and an engine ending during exit still finds the list.
std::vector<std::function<void()>>& StaticResets() {
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}

// The behaviours of one object subtree, parents first; taken before callbacks
// run so a callback that reshapes the hierarchy cannot upset the walk.
void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out, bool stopAtInactive) {
    // A switched-off object is left out with its whole subtree, including children that are
    // themselves switched on.
    if (stopAtInactive && !root.activeSelf()) return;
    out.emplace_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out, stopAtInactive);
}

// Children come before their parent, so when a child hears OnDestroy the behaviours above it have
// not been torn down yet.
void CollectPostOrder(GameObject& root, std::vector<GameObject*>& out) {
    for (Transform* child : root.transform().children()) CollectPostOrder(child->gameObject(), out);
    out.push_back(&root);
}

// Creation breaks ties: order -10 created seventh runs before order 0 created third, but two of
// order 0 run as they were attached.
bool BehaviourBefore(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->creationSequence() < b->creationSequence();
}

// Merges the sorted newcomers that take part in `callbacks` (any of them for
// the full list) into a sorted frame list.
void MergeSorted(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& incoming, std::uint8_t callbacks) {
    const std::size_t middle = list.size();
    for (Behaviour* b : incoming) {
        if (callbacks == Behaviour::kAllFrameCallbacks || (b->frameCallbacks() & callbacks) != 0) list.push_back(b);
    }
    if (list.size() == middle) return;
    // Both halves must already be sorted: the front by earlier merges, the newcomers by the sort
    // in RunStarts.
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle), list.end(), BehaviourBefore);
}

}  // namespace

void RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

// The list is kept, so the same resets run again when a later engine ends.
void RunStaticResets() {
    for (auto& reset : StaticResets()) reset();
}

// previous_ is read in the initialiser list, before current_ is overwritten, so engines can nest
// and the destructor can hand back the outer one.
Engine::Engine(EngineOptions options) : options_(options), random_(options.seed), previous_(current_) {
    current_ = this;
    InstallFieldOverrides();
    // Build index -1 marks a scene that did not come from the build list. This one is kept apart
    // from activeScene_, so its objects survive a scene load.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++));
    persistentScene_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
}

// Tears down in order of dependence: objects first, while their callbacks can still use routines,
// systems and locals, then those three in turn, with the static resets run just before the locals
// go.
Engine::~Engine() {
    // Another engine may have ticked last; callbacks run during teardown must find this one as
    // current.
    current_ = this;
    // Roots are gathered first because OnDestroy may create objects, which would change objects_
    // during the loop.
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go->transform().parent() == nullptr) roots.push_back(go.get());
    }
    for (GameObject* root : roots) DestroyTreeNow(*root);
    FreeDestroyed();
    routines_.Clear();
    while (!systems_.empty()) {
        // Systems go newest first, so a later one can still use an earlier one in its destructor.
        // The pointers to it are cleared before it is destroyed, so a lookup made meanwhile finds
        // null instead of a half-destroyed system.
        SystemEntry last = std::move(systems_.back());
        systems_.pop_back();
        systemOrder_.erase(std::remove(systemOrder_.begin(), systemOrder_.end(), last.system.get()),
                           systemOrder_.end());
        systemsByIndex_[last.index] = nullptr;
        last.system.reset();
    }
    RunStaticResets();
    while (!locals_.empty()) {
        std::unique_ptr<LocalBase> last = std::move(locals_.back());
        locals_.pop_back();
        // The slot is emptied, not removed, because the other locals are found by their position.
        std::replace(localsByIndex_.begin(), localsByIndex_.end(), last.get(), static_cast<LocalBase*>(nullptr));
        last.reset();
    }
    current_ = previous_;
}

void Engine::NoEngineRunning() { throw std::logic_error("no engine is running"); }

void Engine::AddSystem(std::size_t index, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    // Slots below a new index are filled with null: index 5 in an empty table makes six slots, the
    // first five null.
    if (systemsByIndex_.size() <= index) systemsByIndex_.resize(index + 1, nullptr);
    systemsByIndex_[index] = raw;
    systems_.push_back(SystemEntry{index, std::move(system)});
    // upper_bound places a system after those with an equal phase order, so ties keep the order in
    // which they were added.
    auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), raw,
                               [](EngineSystem* a, EngineSystem* b) { return a->phaseOrder() < b->phaseOrder(); });
    systemOrder_.insert(at, raw);
}

void Engine::AddLocal(std::size_t index, std::unique_ptr<LocalBase> local) {
    if (localsByIndex_.size() <= index) localsByIndex_.resize(index + 1, nullptr);
    localsByIndex_[index] = local.get();
    locals_.push_back(std::move(local));
}

const ComponentRegistry& Engine::AddRegistry(std::size_t index, void* (*cast)(Component&)) {
    registries_.push_back(std::make_unique<ComponentRegistry>(cast));
    ComponentRegistry& registry = *registries_.back();
    if (registriesByIndex_.size() <= index) registriesByIndex_.resize(index + 1, nullptr);
    registriesByIndex_[index] = &registry;
    // One walk of the scene per registry; from here on it is kept as components come and go.
    for (const auto& go : objects_) {
        for (const auto& component : go->components_) {
            // A component not registered yet is passed over here; RegisterComponent will put it
            // into this registry itself.
            if (component->membership_ == nullptr) continue;
            // The membership must learn of the new registry now, because ~Component erases from
            // the registries listed there. An entry appended without this would outlive its
            // component.
            RefreshMembership(*component->membership_, *component);
            // Append is enough because objects_ is in creation order and components are visited by
            // their place on the object, which is the registry's own order.
            if (void* typed = registry.Cast(*component)) registry.Append(*component, typed);
        }
    }
    return registry;
}

void Engine::RegisterComponent(Component& component, bool isTransform) {
    // These two numbers are the sort key for Insert and later for Erase, so they are set before
    // the component enters a registry.
    component.registryObjectSequence_ = component.gameObject().sequence_;
    // A transform takes 0, so nothing on its object sorts ahead of it. The counter is shared
    // between objects, which does no harm since the object's sequence is compared first.
    component.registryOrder_ = isTransform ? 0 : nextComponentOrder_++;
    // typeid on the reference gives the concrete class, so components of one class share one
    // membership.
    ComponentMembership& membership = memberships_[std::type_index(typeid(component))];
    component.membership_ = &membership;
    RefreshMembership(membership, component);
    for (ComponentRegistry* registry : membership.registries) registry->Insert(component, registry->Cast(component));
}

void Engine::RefreshMembership(ComponentMembership& membership, Component& sample) {
    // Whether a class is a T does not depend on the instance: test each registry once per class.
    for (; membership.checked < registries_.size(); ++membership.checked) {
        ComponentRegistry* registry = registries_[membership.checked].get();
        if (registry->Cast(sample) != nullptr) membership.registries.push_back(registry);
    }
}

void Engine::LogCallbackError(const Object& where, const char* callback, const char* what) {
    Debug::LogError(fmt::format("Exception in {}.{} of '{}': {}", ShortTypeName(DemangledName(typeid(where))),
                                callback, where.name(), what));
}

// --- the frame ---------------------------------------------------------------

void Engine::Tick(float unscaledDeltaTime) {
    current_ = this;

    // Time does not run backwards; a negative step counts as zero.
    const float unscaled = std::max(0.0f, unscaledDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    // The cap comes before the scale: with a maximum of 0.1 and a timeScale of 0.5, a hitch of 0.3
    // s gives 0.05, while the unscaled clocks still advance by 0.3.
    time_.deltaTime = std::min(unscaled, time_.maximumDeltaTime) * time_.timeScale;
    // The first frame sets the value; later ones move it a fifth of the way: from 0.020, a frame
    // of 0.030 gives 0.022.
    time_.smoothDeltaTime = time_.frameCount == 0 ? time_.deltaTime
                                                  : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += unscaled;
    ++time_.frameCount;
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });

    // Scaled time is saved up and spent in whole steps: with a step of 0.02, a balance of 0.05
    // runs two steps and carries 0.01 into the next frame.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // The small tolerance lets a step run when rounding leaves the balance a hair short. The test
    // for a positive step prevents an endless loop.
    while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        for (std::size_t i = 0; i < fixedUpdateList_.size(); ++i) {
            Behaviour* b = fixedUpdateList_[i];
            // Checked at the moment of the call, as an earlier callback may have disabled or
            // destroyed this behaviour. Starts run after the fixed steps, so a new behaviour gets
            // its first FixedUpdate in a later frame.
            if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) {
                Guard(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
            }
        }
        ForEachSystem([](EngineSystem& s) { s.FixedStep(); });
        routines_.ResumeFixedStep();
        time_.inFixedTimeStep = false;
    }

    // Comes before the Update loop, so a behaviour started here also gets Update in this frame.
    RunStarts();
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) Guard(*b, "Update", [b] { b->Update(); });
    }
    routines_.ResumeFrame();
    ForEachSystem([](EngineSystem& s) { s.AfterUpdate(); });
    for (std::size_t i = 0; i < lateUpdateList_.size(); ++i) {
        Behaviour* b = lateUpdateList_[i];
        if (b->started_ && !b->destroyed_ && b->isActiveAndEnabled()) Guard(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    ForEachSystem([](EngineSystem& s) { s.LateFrame(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });

    ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
    // Destruction waits until after rendering, so what was queued during the frame is still drawn.
    // The scene change comes last, when the frame lists are no longer being walked.
    ProcessDestroys();
    FreeDestroyed();
    LoadPendingScene();
    // Picks up anything marked for destruction during the load; it returns at once if nothing was.
    FreeDestroyed();
}

void Engine::RunStarts() {
    // Newcomers join the frame lists even while inactive; the loops in Tick check their state
    // before calling them.
    if (!incoming_.empty()) {
        std::sort(incoming_.begin(), incoming_.end(), BehaviourBefore);
        MergeSorted(behaviours_, incoming_, Behaviour::kAllFrameCallbacks);
        MergeSorted(updateList_, incoming_, Behaviour::kUpdate);
        MergeSorted(lateUpdateList_, incoming_, Behaviour::kLateUpdate);
        MergeSorted(fixedUpdateList_, incoming_, Behaviour::kFixedUpdate);
        incoming_.clear();
    }
    // Only those queued before this point start now; Start may create more.
    // They start in the frame order (execution order, then creation), so a
    // component that others read on their first frame can be told to go first.
    // What waits from earlier frames (pooled objects kept inactive) is in
    // order already, as the keys never change once queued: only newcomers are
    // sorted and merged in, not the whole queue every frame.
    const std::size_t count = startQueue_.size();
    // What still waits was looked at already: it can only become ready by
    // waking, being switched on or its build ending, which ask for a new look.
    if (!startScanNeeded_ && startSorted_ == count) return;
    // Cleared before the Start calls, so a behaviour woken or enabled by one of them asks for
    // another look next frame.
    startScanNeeded_ = false;
    // With 3 sorted out of 5, the last two are sorted by themselves and then merged into the first
    // three.
    if (startSorted_ < count) {
        const auto begin = startQueue_.begin();
        const auto middle = begin + static_cast<std::ptrdiff_t>(startSorted_);
        const auto end = begin + static_cast<std::ptrdiff_t>(count);
        std::sort(middle, end, BehaviourBefore);
        std::inplace_merge(begin, middle, end, BehaviourBefore);
    }
    // Goes by index because a Start that attaches behaviours grows the queue and may move its
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = startQueue_[i];
        if (b == nullptr || b->destroyed_ || b->started_) continue;
        // Those not ready stay in the queue and are looked at again when startScanNeeded_ is set
        // or newcomers arrive.
        if (!b->awoken_ || b->pendingBuild_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->started_ = true;
        Guard(*b, "Start", [b] { b->Start(); });
    }
    // Behaviours queued during the Start calls lie beyond count and stay unsorted. The queue is
    // then longer than startSorted_, which makes the next frame look at them.
    CompactStartQueue(count, [](const Behaviour* b) { return b == nullptr || b->destroyed_ || b->started_; });
}

template <class Gone>
void Engine::CompactStartQueue(std::size_t sortedEnd, Gone gone) {
    // Drops what is gone keeping the order, and remembers how much of the
    // front is still the sorted part (entries after sortedEnd are newcomers).
    std::size_t kept = 0;
    std::size_t sortedKept = 0;
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (gone(b)) continue;
        startQueue_[kept++] = b;
        // With five entries, sortedEnd 3 and the second one gone, four are kept and the first two
        // of those count as sorted.
        if (i < sortedEnd) sortedKept = kept;
    }
    startQueue_.resize(kept);
    startSorted_ = sortedKept;
}

// --- objects and components ---------------------------------------------------

GameObject* Engine::CreateObject(std::string_view name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* go = owned.get();
    // Has to be set before the transform is registered, since RegisterComponent copies it into the
    // sort key.
    go->sequence_ = nextSequence_++;
    // A child is born into its parent's scene, even when that is not the active one.
    go->scene_ = parent != nullptr ? parent->gameObject().scene() : activeScene_;
    objects_.push_back(std::move(owned));
    RegisterComponent(go->transform(), true);
    if (parent != nullptr) go->transform().SetParent(parent, false);
    return go;
}

void Engine::OnComponentAttached(Component& component) {
    RegisterComponent(component, false);
    auto* b = dynamic_cast<Behaviour*>(&component);
    component.behaviour_ = b;
    if (b == nullptr) return;
    if (b->listensForVisibility_) ++visibilityListeners_;
    // UI behaviours hear the pointer through the canvases' raycast.
    if (b->listensForPointer_ && b->AsUIBehaviour() == nullptr) {
        // Remembered on the behaviour, so ForgetListeners takes back exactly what was counted
        // here.
        b->countedAsWorldPointerListener_ = true;
        ++worldPointerListeners_;
    }
    b->sequence_ = nextSequence_++;
    incoming_.push_back(b);
    startQueue_.push_back(b);
    // Inside a build scope Awake waits until the scope closes, so the objects being built can be
    // completed first. The behaviour is already queued for Start, but pendingBuild_ holds that
    // back.
    if (!buildScopes_.empty()) {
        b->pendingBuild_ = true;
        buildScopes_.back().push_back(b);
        return;
    }
    // On an inactive object Awake waits until ActivateTree reaches it.
    if (!b->gameObject().activeInHierarchy()) return;
    AwakeNow(*b);
    // Checked after Awake, which may have disabled the behaviour, destroyed it or switched its
    // object off.
    if (b->enabled_ && !b->destroyed_ && b->gameObject().activeInHierarchy()) EnableNow(*b);
}

void Engine::AwakeNow(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the call, so an Awake that activates its own object does not run twice.
    b.awoken_ = true;
    startScanNeeded_ = true;
    Guard(b, "Awake", [&b] { b.Awake(); });
}

// live_ pairs the two callbacks: OnEnable runs when it turns true and OnDisable when it turns
// false, so repeated calls do nothing and a behaviour that was not enabled gets no OnDisable.
void Engine::EnableNow(Behaviour& b) {
    if (b.live_ || b.destroyed_) return;
    b.live_ = true;
    startScanNeeded_ = true;
    Guard(b, "OnEnable", [&b] { b.OnEnable(); });
}

void Engine::DisableNow(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    Guard(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Engine::ActivateTree(GameObject& root) {
    // The buffers are leased for this call because a callback may activate or deactivate another
    // tree while this walk is under way.
    const auto lease = treeWalks_.Take();
    TreeWalk& walk = *lease;
    walk.tree.clear();
    CollectTree(root, walk.tree, true);
    for (const Ref<GameObject>& ref : walk.tree) {
        GameObject* go = ref.Get();
        // Callbacks earlier in the walk may have destroyed this object or switched it off again.
        if (go == nullptr || go->destroying_ || !go->activeInHierarchy()) continue;
        walk.behaviours.clear();
        go->GetComponents(walk.behaviours);
        for (Behaviour* b : walk.behaviours) {
            if (b->pendingBuild_ || b->destroyed_) continue;
            AwakeNow(*b);
            if (b->enabled_ && go->activeInHierarchy()) EnableNow(*b);
        }
    }
}

void Engine::DeactivateTree(GameObject& root) {
    const auto lease = treeWalks_.Take();
    TreeWalk& walk = *lease;
    walk.tree.clear();
    // Here inactive children are included, because their behaviours may still have routines to
    // stop.
    CollectTree(root, walk.tree, false);
    for (const Ref<GameObject>& ref : walk.tree) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        walk.behaviours.clear();
        go->GetComponents(walk.behaviours);
        for (Behaviour* b : walk.behaviours) {
            if (b->routineCount_ > 0) routines_.StopAll(b);
            // An OnDisable earlier in the walk may have switched the object back on; its
            // behaviours then stay enabled.
            if (!go->activeInHierarchy()) DisableNow(*b);
        }
    }
}

void Engine::QueueDestroy(Object& object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(&object); go != nullptr && go->destroying_) return;
    if (auto* c = dynamic_cast<Component*>(&object); c != nullptr && c->destroying_) return;
    // Delays count in scaled time: at timeScale 0.5 a delay of 1 takes about 2 real seconds, and a
    // negative delay is due at once. Queuing an object twice does no harm, as the second destroy
    // finds it marked and returns.
    destroyQueue_.push_back(PendingDestroy{Ref<Object>(&object), time_.time + std::max(0.0f, delay)});
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; those due now go in the same frame.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        bool any = false;
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            if (destroyQueue_[i].at > time_.time + 1e-9) continue;
            Object* object = destroyQueue_[i].object.Get();
            // Marks the entry as handled for the erase below. It happens before the destroy call,
            // whose callbacks may add to the queue and move its storage.
            destroyQueue_[i].object.Reset();
            any = true;
            if (object == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyTreeNow(*go);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
        std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return p.object.index() == 0; });
        if (!any) break;
    }
}

void Engine::DestroyTreeNow(GameObject& root) {
    if (root.destroying_) return;
    std::vector<GameObject*> order;
    CollectPostOrder(root, order);
    // The whole tree is marked before the first callback, so an OnDestroy that destroys another
    // object of the same tree has no further effect.
    for (GameObject* go : order) go->destroying_ = true;
    dyingObjects_.insert(dyingObjects_.end(), order.begin(), order.end());
    std::vector<Behaviour*> behaviours;
    for (GameObject* go : order) {
        behaviours.clear();
        go->GetComponents(behaviours);
        for (Behaviour* b : behaviours) {
            // A behaviour destroyed singly stays on its object until FreeDestroyed, so it can
            // still turn up here.
            if (b->destroyed_) continue;
            if (b->routineCount_ > 0) routines_.StopAll(b);
            // OnDisable comes before OnDestroy, and OnDestroy goes only to behaviours that were
            // awoken, so it has an Awake to undo.
            DisableNow(*b);
            if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
            b->destroyed_ = true;
            destroyedBehaviours_.push_back(b);
            ForgetListeners(*b);
        }
        for (const auto& c : go->components_) c->destroying_ = true;
    }
    // Only the root is unlinked, since its parent lives on; links inside the tree can stay because
    // its objects are freed together.
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
        root.transform().parent_ = nullptr;
    }
    freePending_ = true;
}

// Clearing the flags along with the counters keeps a second call from subtracting twice.
void Engine::ForgetListeners(Behaviour& b) {
    if (b.listensForContacts_) {
        b.listensForContacts_ = false;
        --b.gameObject().contactListeners_;
    }
    if (b.listensForVisibility_) {
        b.listensForVisibility_ = false;
        --visibilityListeners_;
        --b.gameObject().visibilityListeners_;
    }
    if (b.countedAsWorldPointerListener_) {
        b.countedAsWorldPointerListener_ = false;
        --worldPointerListeners_;
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (component.destroying_) return;
    // An object cannot do without its transform, so this is refused with a logged error and
    // nothing is marked.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Debug::LogError("Can't destroy Transform component of '" + component.name() +
                        "'. If you want to destroy the game object, please call Destroy on the game object instead.");
        return;
    }
    if (Behaviour* b = component.asBehaviour()) {
        if (b->routineCount_ > 0) routines_.StopAll(b);
        DisableNow(*b);
        if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
        b->destroyed_ = true;
        destroyedBehaviours_.push_back(b);
        ForgetListeners(*b);
    }
    component.destroying_ = true;
    // Noted so FreeDestroyed need not search the whole scene. An object listed twice is harmless:
    // the second pass finds nothing left to free.
    trimmedObjects_.push_back(&component.gameObject());
    freePending_ = true;
}

void Engine::FreeDestroyed() {
    if (!freePending_) return;
    // Cleared before the sweep, so anything marked by a destructor during it asks for another one.
    freePending_ = false;
    // What went is told apart by address, from sorted lists of what was
    // destroyed: the sweep reads the engine's lists, not every behaviour and
    // object in them (the scene holds thousands). The lists are swapped out
    // first, as destructors may destroy more; their storage is kept for the next time.
    std::vector<Behaviour*>& destroyed = freeing_.behaviours;
    destroyed.swap(destroyedBehaviours_);
    std::sort(destroyed.begin(), destroyed.end());
    auto gone = [&destroyed](const Behaviour* b) {
        // Most addresses fall outside the range of the few destroyed at once.
        return !destroyed.empty() && b >= destroyed.front() && b <= destroyed.back() &&
               std::binary_search(destroyed.begin(), destroyed.end(), b);
    };
    std::erase_if(behaviours_, gone);
    std::erase_if(updateList_, gone);
    std::erase_if(lateUpdateList_, gone);
    std::erase_if(fixedUpdateList_, gone);
    std::erase_if(incoming_, gone);
    // The pointers must leave the queues and lists before the memory goes below, or the next frame
    // would read freed behaviours.
    CompactStartQueue(startSorted_, gone);
    for (auto& scope : buildScopes_) std::erase_if(scope, gone);
    destroyed.clear();
    // Single components first, then whole objects (which free their own).
    std::vector<GameObject*>& trimmed = freeing_.trimmed;
    trimmed.swap(trimmedObjects_);
    for (GameObject* go : trimmed) {
        // Dying objects free their components themselves. They still exist at this point, which is
        // why this loop must run before they are released.
        if (go->destroying_) continue;
        std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroying_; });
    }
    trimmed.clear();
    std::vector<GameObject*>& doomed = freeing_.objects;
    doomed.swap(dyingObjects_);
    if (doomed.empty()) return;
    std::sort(doomed.begin(), doomed.end());
    // Freed in creation order, as the object list holds them.
    std::vector<std::unique_ptr<GameObject>>& dying = freeing_.owned;
    for (auto& go : objects_) {
        const GameObject* at = go.get();
        if (at >= doomed.front() && at <= doomed.back() && std::binary_search(doomed.begin(), doomed.end(), at)) {
            // The move leaves a null in objects_, which the erase below removes, so the objects
            // are out of the list before their destructors run.
            dying.push_back(std::move(go));
        }
    }
    doomed.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go == nullptr; });
    dying.clear();  // a destructor that destroys more only queues it for the next time
}

// The scene is stored on every object, so a move has to reach the whole subtree.
void Engine::MoveTreeToScene(GameObject& root, Scene* scene) {
    root.scene_ = scene;
    for (Transform* child : root.transform().children()) MoveTreeToScene(child->gameObject(), scene);
}

// --- build scopes ----------------------------------------------------------------

void Engine::OpenBuildScope() { buildScopes_.emplace_back(); }

// Closes the innermost scope and wakes what was attached in it, even if an outer scope is still
// open.
void Engine::CloseBuildScope() {
    if (buildScopes_.empty()) return;
    // Held as Refs because an Awake in the loop below may destroy behaviours that come later.
    std::vector<Ref<Behaviour>> created;
    created.reserve(buildScopes_.back().size());
    for (Behaviour* b : buildScopes_.back()) created.emplace_back(b);
    // Removed before the callbacks, so what Awake attaches goes to the outer scope or, if there is
    // none, wakes at once.
    buildScopes_.pop_back();
    for (const Ref<Behaviour>& ref : created) {
        // Cleared for the whole group before the first Awake; otherwise an Awake that activates a
        // sibling would have ActivateTree pass it over.
        if (Behaviour* b = ref.Get()) b->pendingBuild_ = false;
    }
    startScanNeeded_ = true;
    for (const Ref<Behaviour>& ref : created) {
        Behaviour* b = ref.Get();
        if (b == nullptr || b->destroyed_ || !b->gameObject().activeInHierarchy()) continue;
        AwakeNow(*b);
        if (b->enabled_ && !b->destroyed_ && b->gameObject().activeInHierarchy()) EnableNow(*b);
    }
}

BuildScope::BuildScope() { Engine::Current().OpenBuildScope(); }

// Both ends act on the current engine, so the same engine must be current when the scope opens and
// when it closes.
BuildScope::~BuildScope() { Engine::Current().CloseBuildScope(); }

// --- scenes ----------------------------------------------------------------------

int Engine::AddToBuild(std::string name, SceneBuilder builder) {
    buildList_.emplace_back(std::move(name), std::move(builder));
    // The first scene added gets index 0.
    return static_cast<int>(buildList_.size()) - 1;
}

// When a name was added twice, the first one is found; -1 means it is unknown.
int Engine::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

void Engine::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError(fmt::format(
            "Scene with build index: {} couldn't be loaded because it has not been added to the build settings.",
            buildIndex));
        return;
    }
    // Only noted here and carried out at the end of Tick, so the last valid request in a frame
    // wins.
    pendingScene_ = buildIndex;
}

void Engine::LoadPendingScene() {
    if (pendingScene_ < 0) return;
    const int index = pendingScene_;
    // Cleared before the load, so a builder or listener that requests another scene has it loaded
    // at the end of the next frame.
    pendingScene_ = -1;
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (go->scene_ == activeScene_ && go->transform().parent() == nullptr) roots.push_back(go.get());
    }
    for (GameObject* root : roots) DestroyTreeNow(*root);
    // The old scene's objects are freed before the scene itself, because they hold pointers to it.
    FreeDestroyed();
    Scene* old = activeScene_;
    scenes_.push_back(std::make_unique<Scene>(buildList_[static_cast<std::size_t>(index)].first, index,
                                              nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    std::erase_if(scenes_, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
    {
        // The inner block ends the scope before the signal goes out, so listeners find the new
        // scene's active components already awake.
        BuildScope scope;
        try {
            buildList_[static_cast<std::size_t>(index)].second(*activeScene_);
        } catch (const std::exception& e) {
            // A failed build leaves the new scene active with whatever was created before the
            // error, and that is still woken when the scope closes.
            Debug::LogError(fmt::format("Building scene '{}' failed: {}", activeScene_->name(), e.what()));
        }
    }
    try {
        sceneLoaded_.Emit(*activeScene_);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("A scene-loaded listener threw: {}", e.what()));
    }
}

}  // namespace engine
