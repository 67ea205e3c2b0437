#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/Narrowphase.h"
#include "platform/physics/PairSet.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace engine {

class Collider;
class Rigidbody;

// The engine's physics: the enabled colliders and rigid bodies, stepped in
// the fixed step after FixedUpdate.
//
// Each step integrates the dynamic bodies, pushes them out of static and
// kinematic solids, then finds the overlapping pairs and sends Enter/Exit to
// every enabled Behaviour of both objects (and of the object of an attached
// Rigidbody when the collider sits on a child):
// - trigger pairs (either collider a trigger) report whether or not a body is
//   involved, since track triggers are met by characters moved by their
//   transforms; a moving collider is swept from where it stood at the last
//   step, so nothing passes a thin trigger unseen. The swept overlap counts
//   for the step it happened in: Enter there, Exit at the next step.
// - solid pairs report OnCollisionEnter/Exit when at least one side has a
//   Rigidbody; touching within kContactOffset counts, so resting stays entered.
// Pairs on layers ignored by the collision matrix, colliders of one object and
// colliders of one body never pair. A collider that is disabled, deactivated or
// destroyed leaves the world at once: its pairs are forgotten without an Exit
// (a pending Enter is dropped), and enabling it again gives a fresh Enter.
//
// The step costs what is heard, not what overlaps: a pair is only tested when
// one side has a listener (a behaviour overriding a trigger or collision
// callback on the collider's object or on its body's object, switched on or
// not, so switching it does not restart its pairs), or when a dynamic body
// must be pushed out of a solid. Bills resting on bills, with
// nothing listening, are never paired. A pair whose listener arrives while it
// overlaps starts with an Enter at the next step.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kContactOffset = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;
    // One step of `dt` seconds (FixedStep uses the fixed delta time).
    void Step(float dt);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers) const;
    void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    int OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& results, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) const;

    std::size_t colliderCount() const { return live_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Pairs overlapping after the last step (trigger and solid).
    std::size_t activePairCount() const { return pairs_.size(); }

    // The collider's body, found again only when bodies or the hierarchy changed.
    Rigidbody* BodyOf(const Collider& collider);

private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry {
        Collider* collider = nullptr;  // null: a free slot
        std::uint32_t generation = 0;
        WorldShape shape;
        Vector3 previousCenter{0.0f};
        Vector3 displacement{0.0f};
        Rigidbody* body = nullptr;
        std::uint64_t bodyHierarchy = ~std::uint64_t{0};
        std::uint32_t bodyEpoch = ~std::uint32_t{0};
        bool trigger = false;
        bool listens = false;  // its object or its body's object hears contacts
        bool aligned = false;  // an axis-aligned box
        bool hasPrevious = false;
        bool inStep = false;
        bool warnedNonFinite = false;
    };
    struct PairState {
        PairKey key;
        detail::ContactInfo contact;  // b towards a
    };
    enum class EventType : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventType type;
        std::int32_t a;
        std::int32_t b;
        std::uint32_t generationA;
        std::uint32_t generationB;
        detail::ContactInfo contact;
    };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ResetSweep(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // The object's first registered body in component order, other than `leaving`.
    static Rigidbody* FirstEnabledBody(const GameObject& object, const Rigidbody* leaving);

    void IntegrateBodies(float dt);
    void RefreshEntries();
    void FindCandidates();
    bool ShouldPair(std::int32_t slotA, std::int32_t slotB) const;
    void ResolveContacts();
    void DetectPairs();
    void EndPairs();
    void Dispatch();
    void SendTrigger(const Event& event);
    void SendCollision(const Event& event);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::vector<Entry> entries_;
    std::vector<std::int32_t> freeSlots_;
    std::vector<std::int32_t> live_;  // occupied slots, ascending, so steps skip the free ones
    // Each slot's object layer, kept current for queries (refreshed whenever
    // any object changed layer), so they filter without touching the objects.
    mutable std::vector<std::uint8_t> slotLayers_;
    mutable std::uint64_t queryLayersAt_ = 0;
    void RefreshQueryLayers() const;
    bool QuerySees(std::int32_t slot, std::uint32_t layerMask, bool withTriggers) const;
    std::vector<Rigidbody*> bodies_;  // in order of enabling
    std::uint32_t bodyEpoch_ = 0;     // bumped when a body comes or goes

    Broadphase broadphase_;
    std::vector<std::pair<std::int32_t, std::int32_t>> candidates_;
    std::vector<PairState> entered_;  // new this step
    PairSet pairs_;                   // overlapping after the last step
    std::vector<Event> events_;
    std::uint64_t hierarchy_ = 0;     // the engine's hierarchy version at this step

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    std::array<std::uint32_t, 32> layerMasks_;  // bit b of [a]: layers a and b interact
};

}  // namespace engine
