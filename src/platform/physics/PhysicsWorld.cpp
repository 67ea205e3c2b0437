/*
 * Runs the fixed physics step and answers ray and sphere queries over the registered colliders. A
 * step moves the bodies, copies each collider's shape, gathers candidate pairs, pushes solids
 * apart, finds which pairs overlap, turns the changes into events and calls the listeners last.
 * The phases pass data on through entries_, candidates_, entered_ and events_, so their order is
 * fixed. Queries bypass the copied shapes and ask the colliders for their present ones. A collider
 * is known by its slot in entries_; slots are reused, and a generation number tells one occupant
 * from the next.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// One NaN or infinity in either corner is enough to fail. RefreshEntries uses this to keep such
// boxes out of the broadphase.
bool IsFinite(Vector3 min, Vector3 max) {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
           std::isfinite(max.y) && std::isfinite(max.z);
}

// Keeps shifts by a layer inside a 32-bit mask; a negative shift, or one of 32 or more, is
// undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Slab test of a ray against a box, for skipping shapes cheaply.
bool RayMeetsBounds(const Bounds& bounds, Vector3 origin, Vector3 direction, float maxDistance) {
    const Vector3 mn = bounds.min();
    const Vector3 mx = bounds.max();
    // [tMin, tMax] is the stretch of the ray still inside the box, narrowed axis by axis; once it
    // is empty the ray misses. Starting at 0 and maxDistance rules out boxes behind the origin or
    // out of reach. From x = 0 along +x, a box from 2 to 4 gives [2, 4] with maxDistance 10, but
    // with maxDistance 1 tMin 2 exceeds tMax 1.
    float tMin = 0.0f;
    float tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces would divide by nearly zero. It is between them along
        // its whole length or nowhere, so the origin decides.
        if (Mathf::Abs(direction[i]) < 1e-12f) {
            if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - origin[i]) / direction[i];
        float t2 = (mx[i] - origin[i]) / direction[i];
        // Against a negative direction the max face is met first; the swap makes t1 the way in and
        // t2 the way out.
        if (t1 > t2) std::swap(t1, t2);
        tMin = Mathf::Max(tMin, t1);
        tMax = Mathf::Min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

template <class F>
void NotifyObject(GameObject& object, const char* callback, F& fn) {
    if (object.contactListenerCount() == 0) return;
    // Indexed: a callback may add components to the object.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Behaviour* behaviour = components[i]->asBehaviour();
        // Tested when the component's turn comes, so one that an earlier callback disabled is
        // passed over.
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
        Engine::Guard(*behaviour, callback, [&] { fn(*behaviour); });
    }
}

// The collider's object, then its body's object when that is another one.
template <class F>
void NotifySide(Collider& self, Rigidbody* body, const char* callback, F fn) {
    GameObject& object = self.gameObject();
    NotifyObject(object, callback, fn);
    if (body != nullptr && &body->gameObject() != &object) NotifyObject(body->gameObject(), callback, fn);
}

}  // namespace

// All bits set: each layer meets each other layer until IgnoreLayerCollision clears the bits.
PhysicsWorld::PhysicsWorld() { layerMasks_.fill(0xFFFFFFFFu); }

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies can outlive the world, so their pointers back to it are cleared. Freed
    // slots hold no collider and are skipped.
    for (Entry& entry : entries_) {
        if (entry.collider != nullptr) {
            entry.collider->world_ = nullptr;
            entry.collider->slot_ = -1;
        }
    }
    for (Rigidbody* body : bodies_) body->world_ = nullptr;
}

// ---- registration -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    std::int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::int32_t>(entries_.size());
        entries_.emplace_back();
        // Room for every slot to be freed, so removing colliders (bills going
        // back to their pool) never allocates.
        if (freeSlots_.capacity() < entries_.capacity()) freeSlots_.reserve(entries_.capacity());
        if (live_.capacity() < entries_.capacity()) live_.reserve(entries_.capacity());
    }
    // live_ stays sorted by slot. RemoveCollider depends on that for its binary search, and the
    // step and the queries walk live_ so that free slots cost them nothing.
    live_.insert(std::lower_bound(live_.begin(), live_.end(), slot), slot);
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    // The entry goes back to its defaults for the new occupant, but the generation must survive.
    // If it started over, an event queued for an earlier occupant could match again in Dispatch.
    const std::uint32_t generation = entry.generation;
    entry = Entry{};
    entry.generation = generation;
    entry.collider = &collider;
    collider.world_ = this;
    collider.slot_ = slot;
    // Sized by capacity, so this resizes only after entries_ has outgrown its earlier storage.
    if (slotLayers_.size() < entries_.size()) slotLayers_.resize(entries_.capacity());
    // Filled in at once, because RefreshQueryLayers reloads the layers only when the engine's
    // layer version changes.
    slotLayers_[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(collider.gameObject().layer());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const std::int32_t slot = collider.slot_;
    // The collider is detached first, even when the checks below find that the slot is not its
    // own; in that case the world's lists stay as they are.
    collider.world_ = nullptr;
    collider.slot_ = -1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return;
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    if (entry.collider != &collider) return;
    entry.collider = nullptr;
    entry.body = nullptr;
    ++entry.generation;  // events still queued for the old occupant are dropped
    freeSlots_.push_back(slot);
    // The slot is in live_ exactly once, so lower_bound lands on it.
    live_.erase(std::lower_bound(live_.begin(), live_.end(), slot));
    // Forgotten without an Exit, so a later enable starts a fresh overlap.
    pairs_.Forget(slot);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
    const std::int32_t slot = collider.slot_;
    // A collider without an entry here has nowhere to cache its body, so it is searched for on
    // each call.
    if (slot < 0 || static_cast<std::size_t>(slot) >= entries_.size()) return collider.FindRigidbody();
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    if (entry.collider != &collider) return collider.FindRigidbody();
    const Engine* engine = Engine::TryCurrent();
    const std::uint64_t hierarchy = engine != nullptr ? engine->hierarchyVersion() : 0;
    // The cached body holds while neither the set of bodies nor the hierarchy has changed. Null is
    // cached too, so a collider without a body is not searched again on each call.
    if (entry.bodyEpoch != bodyEpoch_ || entry.bodyHierarchy != hierarchy) {
        entry.body = collider.FindRigidbody();
        entry.bodyEpoch = bodyEpoch_;
        entry.bodyHierarchy = hierarchy;
    }
    return entry.body;
}

void PhysicsWorld::ResetSweep(Collider& collider) {
    // Without a previous centre the next step uses a displacement of zero, so a jump in position
    // is not swept as a path through whatever lies between.
    if (collider.slot_ >= 0) entries_[static_cast<std::size_t>(collider.slot_)].hasPrevious = false;
}

// Asked only when an object holds more than one body.
Rigidbody* PhysicsWorld::FirstEnabledBody(const GameObject& object, const Rigidbody* leaving) {
    for (const auto& component : object.components()) {
        // Component order decides. A body with a world_ is a registered one, and `leaving` is
        // passed over.
        auto* body = dynamic_cast<Rigidbody*>(component.get());
        if (body != nullptr && body != leaving && body->world_ != nullptr) return body;
    }
    return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.world_ = this;
    bodies_.push_back(&body);
    // Outdates the body cached in each entry, since the new body may now be the answer for some
    // colliders.
    ++bodyEpoch_;
    GameObject& object = body.gameObject();
    // The first body on an object needs no search. With several, component order picks one,
    // whatever order they were registered in.
    object.rigidbody_ = object.rigidbody_ == nullptr ? &body : FirstEnabledBody(object, nullptr);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    body.world_ = nullptr;
    std::erase(bodies_, &body);
    ++bodyEpoch_;
    GameObject& object = body.gameObject();
    if (object.rigidbody_ == &body) object.rigidbody_ = FirstEnabledBody(object, &body);
    // The new epoch already outdates the caches, but SendTrigger and SendCollision read
    // Entry::body without checking it. Clearing the pointer keeps a body removed by one callback
    // out of the events that follow.
    for (const std::int32_t slot : live_) {
        Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (entry.body == &body) entry.body = nullptr;
    }
}

// ---- settings -----------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Debug::LogError(fmt::format("IgnoreLayerCollision: layers must be between 0 and 31 (got {} and {})",
                                    layerA, layerB));
        return;
    }
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    // Both rows change together because readers look at only one of them. Ignoring layers 3 and 5
    // clears bit 5 in row 3 and bit 3 in row 5.
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An invalid layer counts as not ignored, and nothing is logged.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (layerMasks_[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

// ---- the step -----------------------------------------------------------------

void PhysicsWorld::FixedStep() { Step(Time::fixedDeltaTime()); }

// Contacts are resolved before pairs are detected, so the events describe the shapes after they
// were pushed apart. Dispatch comes last because its callbacks may add or remove the colliders
// that the other phases work on.
void PhysicsWorld::Step(float dt) {
    IntegrateBodies(dt);
    RefreshEntries();
    FindCandidates();
    ResolveContacts();
    DetectPairs();
    EndPairs();
    // Centres are noted after the pushes, so the next sweep starts where the shape really ended.
    // It is done before Dispatch, so that a ResetSweep made in a callback is not overwritten.
    for (const std::int32_t slot : live_) {
        Entry& entry = entries_[static_cast<std::size_t>(slot)];
        if (!entry.inStep) continue;
        entry.previousCenter = entry.shape.center;
        entry.hasPrevious = true;
    }
    Dispatch();
}

void PhysicsWorld::IntegrateBodies(float dt) {
    for (Rigidbody* body : bodies_) {
        // Emptied here and filled again by RefreshEntries with the slots that take part in this
        // step.
        body->colliderSlots_.clear();
        Transform& t = body->transform();
        // Requested poses apply to kinematic bodies as well; forces, drag and velocity below do
        // not.
        if (body->hasPendingPosition_ && body->hasPendingRotation_) {
            t.SetPositionAndRotation(body->pendingPosition_, body->pendingRotation_);
        } else if (body->hasPendingPosition_) {
            t.SetPosition(body->pendingPosition_);
        } else if (body->hasPendingRotation_) {
            t.SetRotation(body->pendingRotation_);
        }

        if (!body->isKinematic) {
            Vector3 acceleration = body->pendingAcceleration_;
            if (body->useGravity) acceleration += gravity_;
            // The velocity is updated first and the new value moves the body. Acceleration is
            // scaled by dt, while a velocity change is added whole. From rest, without drag, an
            // acceleration of -10 and a dt of 0.02 give a velocity of -0.2 and a move of -0.004.
            body->velocity += acceleration * dt + body->pendingVelocityChange_;
            // Dividing can slow the body but not turn it round, however strong the drag. With drag
            // 100 and dt 0.02 the divisor is 3, where a factor of 1 - drag * dt would be -1.
            if (body->drag > 0.0f) body->velocity /= 1.0f + body->drag * dt;
            if (body->angularDrag > 0.0f) body->angularVelocity /= 1.0f + body->angularDrag * dt;
            // A MovePosition this step puts the body there instead of the velocity.
            if (!body->hasPendingPosition_) t.SetPosition(t.position() + body->velocity * dt);
            const float spin = Magnitude(body->angularVelocity);
            // The axis is the angular velocity divided by its length, so a spin of zero has to be
            // skipped.
            if (!body->hasPendingRotation_ && spin > 0.0f) {
                const Quaternion turn = AngleAxis(spin * dt * Mathf::Rad2Deg, body->angularVelocity / spin);
                // The turn stands on the left, so its axis is read in world space. Normalising
                // keeps rounding errors from building up over many steps.
                t.SetRotation(Normalize(turn * t.rotation()));
            }
        }
        // Saved before ResolveContacts takes out the part that runs into a solid. SendCollision
        // reports the relative velocity from this copy, so listeners get the speed of the impact.
        body->stepVelocity_ = body->velocity;
        // Requests last for one step, and are cleared on kinematic bodies too.
        body->hasPendingPosition_ = false;
        body->hasPendingRotation_ = false;
        body->pendingAcceleration_ = Vector3{0.0f};
        body->pendingVelocityChange_ = Vector3{0.0f};
    }
}

void PhysicsWorld::RefreshEntries() {
    broadphase_.Clear();
    const Engine* engine = Engine::TryCurrent();
    hierarchy_ = engine != nullptr ? engine->hierarchyVersion() : 0;
    for (const std::int32_t slot : live_) {
        Entry& entry = entries_[static_cast<std::size_t>(slot)];
        // Stays false if the swept box is not finite, so Step does not record a centre for this
        // entry.
        entry.inStep = false;
        Collider& collider = *entry.collider;

        entry.shape = collider.worldShape();
        // The same test as in BodyOf, with the hierarchy version read once for the whole loop.
        if (entry.bodyEpoch != bodyEpoch_ || entry.bodyHierarchy != hierarchy_) {
            entry.body = collider.FindRigidbody();
            entry.bodyEpoch = bodyEpoch_;
            entry.bodyHierarchy = hierarchy_;
        }
        const GameObject& object = collider.gameObject();
        // NotifySide tells the collider's object and its body's object, so the listeners of both
        // count.
        int listeners = object.contactListenerCount();
        if (entry.body != nullptr && &entry.body->gameObject() != &object) {
            listeners += entry.body->gameObject().contactListenerCount();
        }
        entry.listens = listeners > 0;
        entry.aligned = collider.cachedAligned_;
        const int layer = object.layer();
        slotLayers_[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(layer);
        entry.trigger = collider.isTrigger;
        // Without a previous centre the shape is tested only where it stands now.
        entry.displacement = entry.hasPrevious ? entry.shape.center - entry.previousCenter : Vector3{0.0f};

        // The box over where the shape stood at the last step and stands now.
        const Vector3 extents = collider.cachedExtents_;
        // A centre that went from x = 0 to x = 5 with a half size of 1 gives a box from -1 to 6,
        // so a fast shape still meets what it passed on the way.
        const Vector3 before = entry.shape.center - entry.displacement;
        const Vector3 sweptMin = glm::min(before, entry.shape.center) - extents;
        const Vector3 sweptMax = glm::max(before, entry.shape.center) + extents;
        if (!IsFinite(sweptMin, sweptMax)) {
            // Warned once for each occupant of the slot and not again at each step.
            if (!entry.warnedNonFinite) {
                Debug::LogWarning("Collider '" + collider.name() +
                                  "' has a non-finite position or size and is left out of the physics step");
                entry.warnedNonFinite = true;
            }
            // A bad centre must not become the start of a sweep once the collider is finite again.
            entry.hasPrevious = false;
            continue;
        }
        entry.inStep = true;
        // Lets ResolveContacts shift the copied shapes of a body together when it pushes that
        // body.
        if (entry.body != nullptr) entry.body->colliderSlots_.push_back(slot);
        Broadphase::Box box{sweptMin, sweptMax, slot, 0u, 0u};
        if (ValidLayer(layer)) {
            box.layerBit = 1u << layer;
            box.layerMask = layerMasks_[static_cast<std::size_t>(layer)];
        }
        // Someone hears its pairs, or it is a solid that the step pushes out of others.
        const bool pushed = !entry.trigger && entry.body != nullptr && !entry.body->isKinematic;
        broadphase_.Add(box, entry.listens || pushed);
    }
}

bool PhysicsWorld::ShouldPair(std::int32_t slotA, std::int32_t slotB) const {
    const Entry& a = entries_[static_cast<std::size_t>(slotA)];
    const Entry& b = entries_[static_cast<std::size_t>(slotB)];
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    // Two colliders without a body both hold null, so null is ruled out first. Otherwise the
    // comparison would drop such pairs, and a trigger without a body could not meet another one.
    if (a.body != nullptr && a.body == b.body) return false;
    // Layers are 0 to 31 (GameObject::SetLayer sees to it).
    const int layerA = slotLayers_[static_cast<std::size_t>(slotA)];
    const int layerB = slotLayers_[static_cast<std::size_t>(slotB)];
    return (layerMasks_[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

void PhysicsWorld::FindCandidates() {
    broadphase_.FindPairs(candidates_);
    // The rules on shared objects, shared bodies and layers are applied once here, so
    // ResolveContacts and DetectPairs can both take the list as it stands.
    std::erase_if(candidates_, [this](const std::pair<std::int32_t, std::int32_t>& p) {
        return !ShouldPair(p.first, p.second);
    });
}

void PhysicsWorld::ResolveContacts() {
    // A single pass in candidate order: later pairs see the shapes where earlier pushes left them.
    // A push into a pair that was already handled waits for the next step.
    for (const auto& [ia, ib] : candidates_) {
        Entry& a = entries_[static_cast<std::size_t>(ia)];
        Entry& b = entries_[static_cast<std::size_t>(ib)];
        if (a.trigger || b.trigger) continue;
        const bool dynamicA = a.body != nullptr && !a.body->isKinematic;
        const bool dynamicB = b.body != nullptr && !b.body->isKinematic;
        // Equal also covers two sides that are both static or kinematic, where there is nothing to
        // push.
        if (dynamicA == dynamicB) continue;  // two dynamic bodies pass through each other
        Entry& mover = dynamicA ? a : b;
        const Entry& solid = dynamicA ? b : a;

        detail::ContactInfo contact;
        // The mover is passed first, so the normal points from the solid towards it and the push
        // leads outwards. A depth of zero is mere touching and needs no push.
        if (!detail::ComputeContact(mover.shape, solid.shape, 0.0f, contact) || contact.depth <= 0.0f) continue;
        Rigidbody& body = *mover.body;
        const Vector3 push = contact.normal * contact.depth;
        Transform& t = body.transform();
        t.SetPosition(t.position() + push);
        // Keep this step's copies of the body's shapes in step with the push.
        for (std::int32_t slot : body.colliderSlots_) entries_[static_cast<std::size_t>(slot)].shape.Translate(push);
        // Only the speed into the solid is removed, so sliding along it goes on. With velocity (3,
        // -4, 0) and normal (0, 1, 0), `into` is -4 and (3, 0, 0) remains. A body already moving
        // away keeps its velocity.
        const float into = Dot(body.velocity, contact.normal);
        if (into < 0.0f) body.velocity -= contact.normal * into;
    }
}

void PhysicsWorld::DetectPairs() {
    entered_.clear();
    for (const auto& [ia, ib] : candidates_) {
        const Entry& a = entries_[static_cast<std::size_t>(ia)];
        const Entry& b = entries_[static_cast<std::size_t>(ib)];
        if (!a.listens && !b.listens) continue;  // paired only to be pushed apart
        PairState state{{ia, ib, PairKind::Trigger}, {}};
        if (a.trigger || b.trigger) {
            // Taking the difference holds b still and lets one sweep cover both motions. If a
            // moved by 3 and b by 1 along x, a is swept by 2.
            const Vector3 displacement = a.displacement - b.displacement;
            const bool overlap =
                a.aligned && b.aligned
                    ? detail::SweptAlignedBoxesOverlap(a.shape.bounds(), displacement, b.shape.bounds())
                    : detail::SweptShapesOverlap(a.shape, displacement, b.shape);
            if (!overlap) continue;
        } else {
            // A collision needs a body on at least one side; a trigger pair does not.
            if (a.body == nullptr && b.body == nullptr) continue;
            // The kind is part of the key, so a pair that changes from solid to trigger while
            // touching counts as a new pair, and its Collision pair ends.
            state.key.kind = PairKind::Collision;
            // Bounds apart by more than the contact offset: no contact, and no GJK.
            Bounds reach = a.shape.bounds();
            reach.extents += Vector3{kContactOffset};
            if (!reach.Intersects(b.shape.bounds())) continue;
            // ResolveContacts uses an offset of 0, which can leave the shapes just touching. The
            // wider reach here keeps such a resting pair in contact, so it does not end and begin
            // again with small rounding differences.
            if (!detail::ComputeContact(a.shape, b.shape, kContactOffset, state.contact)) continue;
        }
        // A pair that a `continue` above skipped is not stamped, and EndPairs then ends it. Only a
        // pair that was not there before is queued as entered.
        if (pairs_.Touch(state.key)) entered_.push_back(state);
    }
}

void PhysicsWorld::EndPairs() {
    events_.clear();
    auto eventFor = [this](const PairKey& key, bool enter, const detail::ContactInfo& contact) {
        EventType type;
        if (key.kind == PairKind::Trigger) {
            type = enter ? EventType::TriggerEnter : EventType::TriggerExit;
        } else {
            type = enter ? EventType::CollisionEnter : EventType::CollisionExit;
        }
        // The generations are noted now so that Dispatch can tell whether a slot has changed hands
        // before the event's turn comes.
        events_.push_back({type, key.a, key.b, entries_[static_cast<std::size_t>(key.a)].generation,
                           entries_[static_cast<std::size_t>(key.b)].generation, contact});
    };
    // Exits first, so moving from one volume into the next reads in order; each
    // kind in slot order, so the callbacks never depend on the pair storage.
    pairs_.EndStep([&](const PairKey& key) { eventFor(key, false, {}); });
    auto byKey = [](const Event& x, const Event& y) {
        auto kindOf = [](EventType type) {
            return type == EventType::TriggerEnter || type == EventType::TriggerExit ? PairKind::Trigger
                                                                                       : PairKind::Collision;
        };
        return PairKey{x.a, x.b, kindOf(x.type)} < PairKey{y.a, y.b, kindOf(y.type)};
    };
    std::sort(events_.begin(), events_.end(), byKey);
    // Marks where the exits end, so the second sort orders the enters alone and cannot mix the two
    // groups.
    const std::size_t exits = events_.size();
    for (const PairState& state : entered_) eventFor(state.key, true, state.contact);
    std::sort(events_.begin() + static_cast<std::ptrdiff_t>(exits), events_.end(), byKey);
}

void PhysicsWorld::Dispatch() {
    // Indexed: callbacks may enable or disable colliders (never nested steps).
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        // Looked up anew for each event, because a callback that adds a collider may make entries_
        // reallocate.
        const Entry& a = entries_[static_cast<std::size_t>(event.a)];
        const Entry& b = entries_[static_cast<std::size_t>(event.b)];
        // A slot freed by an earlier callback has no collider, and one that was also reused has a
        // higher generation. In either case neither side hears the event.
        if (a.collider == nullptr || a.generation != event.generationA) continue;
        if (b.collider == nullptr || b.generation != event.generationB) continue;
        if (event.type == EventType::TriggerEnter || event.type == EventType::TriggerExit) {
            SendTrigger(event);
        } else {
            SendCollision(event);
        }
    }
}

void PhysicsWorld::SendTrigger(const Event& event) {
    // Both sides hear the event even if the first side's handler disables a collider.
    Collider& a = *entries_[static_cast<std::size_t>(event.a)].collider;
    Collider& b = *entries_[static_cast<std::size_t>(event.b)].collider;
    Rigidbody* bodyA = entries_[static_cast<std::size_t>(event.a)].body;
    Rigidbody* bodyB = entries_[static_cast<std::size_t>(event.b)].body;
    if (event.type == EventType::TriggerEnter) {
        NotifySide(a, bodyA, "OnTriggerEnter", [&b](Behaviour& x) { x.OnTriggerEnter(b); });
        NotifySide(b, bodyB, "OnTriggerEnter", [&a](Behaviour& x) { x.OnTriggerEnter(a); });
    } else {
        NotifySide(a, bodyA, "OnTriggerExit", [&b](Behaviour& x) { x.OnTriggerExit(b); });
        NotifySide(b, bodyB, "OnTriggerExit", [&a](Behaviour& x) { x.OnTriggerExit(a); });
    }
}

void PhysicsWorld::SendCollision(const Event& event) {
    Collider& a = *entries_[static_cast<std::size_t>(event.a)].collider;
    Collider& b = *entries_[static_cast<std::size_t>(event.b)].collider;
    Rigidbody* bodyA = entries_[static_cast<std::size_t>(event.a)].body;
    Rigidbody* bodyB = entries_[static_cast<std::size_t>(event.b)].body;
    // These are the velocities from before the contacts were resolved. A side without a body
    // counts as standing still.
    const Vector3 velocityA = bodyA != nullptr ? bodyA->stepVelocity_ : Vector3{0.0f};
    const Vector3 velocityB = bodyB != nullptr ? bodyB->stepVelocity_ : Vector3{0.0f};
    const bool enter = event.type == EventType::CollisionEnter;

    Collision forA;
    forA.collider = &b;
    forA.rigidbody = bodyB;
    forA.gameObject = &b.gameObject();
    forA.thisCollider = &a;
    // Each side gets the other's velocity as seen from itself, so the two are opposites. With a at
    // 5 and b at rest along x, forA holds -5 and forB holds 5.
    forA.relativeVelocity = velocityB - velocityA;
    Collision forB;
    forB.collider = &a;
    forB.rigidbody = bodyA;
    forB.gameObject = &a.gameObject();
    forB.thisCollider = &b;
    forB.relativeVelocity = velocityA - velocityB;
    if (enter) {
        // Exits have no contact to report, so the count and the contact are filled in only for
        // enters.
        forA.contactCount = forB.contactCount = 1;
        // The normal points towards the side that receives it, so it is turned round for b. Depth
        // is positive for an overlap and its sign is flipped here: an overlap of 0.02 is passed on
        // as -0.02.
        forA.contact = {event.contact.point, event.contact.normal, -event.contact.depth};
        forB.contact = {event.contact.point, -event.contact.normal, -event.contact.depth};
        NotifySide(a, bodyA, "OnCollisionEnter", [&forA](Behaviour& x) { x.OnCollisionEnter(forA); });
        NotifySide(b, bodyB, "OnCollisionEnter", [&forB](Behaviour& x) { x.OnCollisionEnter(forB); });
    } else {
        NotifySide(a, bodyA, "OnCollisionExit", [&forA](Behaviour& x) { x.OnCollisionExit(forA); });
        NotifySide(b, bodyB, "OnCollisionExit", [&forB](Behaviour& x) { x.OnCollisionExit(forB); });
    }
}

// ---- queries --------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    // Read at the time of the query, so a change of the global setting takes effect from the next
    // one.
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers_;
    return triggers == QueryTriggerInteraction::Collide;
}

void PhysicsWorld::RefreshQueryLayers() const {
    const Engine* engine = Engine::TryCurrent();
    const std::uint64_t version = engine != nullptr ? engine->layerVersion() : 0;
    // While the version stands still the copied layers are current, so a run of queries pays for
    // one comparison each.
    if (version == queryLayersAt_) return;
    queryLayersAt_ = version;
    for (const std::int32_t slot : live_) {
        slotLayers_[static_cast<std::size_t>(slot)] =
            static_cast<std::uint8_t>(entries_[static_cast<std::size_t>(slot)].collider->gameObject().layer());
    }
}

bool PhysicsWorld::QuerySees(std::int32_t slot, std::uint32_t layerMask, bool withTriggers) const {
    // The layer from the world's own dense copy: a query over thousands of
    // colliders reads their objects only for those on the layers it asks.
    const int layer = slotLayers_[static_cast<std::size_t>(slot)];
    // The cheap mask test comes first. With kDefaultRaycastLayers, where bit 2 is clear, a
    // collider on layer 2 is turned away here without its object being read.
    if ((layerMask & (1u << layer)) == 0) return false;
    return withTriggers || !entries_[static_cast<std::size_t>(slot)].collider->isTrigger;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    const Vector3 unit = Normalize(direction);
    // A direction without length hits nothing. Writing the comparison in the negative turns away
    // NaN as well as negative distances, while infinity passes.
    if (SqrMagnitude(unit) == 0.0f || !(maxDistance >= 0.0f)) return false;
    const bool withTriggers = HitsTriggers(triggers);
    bool found = false;
    // Shrinks with each nearer hit, so boxes and shapes beyond the nearest one so far are rejected
    // early.
    float best = maxDistance;
    RefreshQueryLayers();
    for (const std::int32_t slot : live_) {
        if (!QuerySees(slot, layerMask, withTriggers)) continue;
        const Collider* collider = entries_[static_cast<std::size_t>(slot)].collider;
        const WorldShape& shape = collider->worldShape();
        if (!RayMeetsBounds(shape.bounds(), origin, unit, best)) continue;
        float distance = 0.0f;
        Vector3 normal{0.0f};
        if (!detail::RaycastShape(shape, origin, unit, best, distance, normal)) continue;
        // Equal distances go to the older collider, so results never depend on slots.
        if (found && distance == best && collider->GetInstanceID() > hit.collider->GetInstanceID()) continue;
        found = true;
        best = distance;
        hit.collider = const_cast<Collider*>(collider);
        hit.distance = distance;
        hit.point = origin + unit * distance;
        hit.normal = normal;
    }
    return found;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    hits.clear();
    const Vector3 unit = Normalize(direction);
    if (SqrMagnitude(unit) == 0.0f || !(maxDistance >= 0.0f)) return;
    const bool withTriggers = HitsTriggers(triggers);
    RefreshQueryLayers();
    for (const std::int32_t slot : live_) {
        if (!QuerySees(slot, layerMask, withTriggers)) continue;
        const Collider* collider = entries_[static_cast<std::size_t>(slot)].collider;
        const WorldShape& shape = collider->worldShape();
        // Tested against the full maxDistance each time, since farther hits are wanted too.
        if (!RayMeetsBounds(shape.bounds(), origin, unit, maxDistance)) continue;
        RaycastHit hit;
        if (!detail::RaycastShape(shape, origin, unit, maxDistance, hit.distance, hit.normal)) continue;
        hit.collider = const_cast<Collider*>(collider);
        hit.point = origin + unit * hit.distance;
        hits.push_back(hit);
    }
    // Breaking ties by instance ID makes the result independent of slot order, which std::sort
    // would not preserve for equal distances.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
}

int PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    results.clear();
    // Turns away negative and NaN radii. A radius of zero is allowed and asks about a single
    // point.
    if (!(radius >= 0.0f)) return 0;
    const bool withTriggers = HitsTriggers(triggers);
    const Bounds query{centre, Vector3{radius}};
    RefreshQueryLayers();
    for (const std::int32_t slot : live_) {
        if (!QuerySees(slot, layerMask, withTriggers)) continue;
        Collider* collider = entries_[static_cast<std::size_t>(slot)].collider;
        const WorldShape& shape = collider->worldShape();
        // The box test spares the exact shape test for colliders that are clearly too far away.
        if (!shape.bounds().Intersects(query)) continue;
        if (detail::SphereOverlapsShape(centre, radius, shape)) results.push_back(collider);
    }
    // The walk went in slot order, and a reused slot can put a newer collider before an older one,
    // so the results are put in order of instance ID.
    std::sort(results.begin(), results.end(),
              [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    return static_cast<int>(results.size());
}

}  // namespace engine
