/*
 * Forwards static calls to the PhysicsWorld of the current engine and keeps no state of its own.
 * The overloads differ in how the ray comes in and how results go out; the searching, the
 * filtering and the checks on arguments happen in the world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so a call goes to the engine that is current at that
// moment.
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(Vector3 gravity) { World().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // A layer outside 0 to 31 logs an error and changes nothing.
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // On a miss `hit` keeps what the caller had in it, so it means something only when this
    // returns true.
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The world needs a place to write the nearest hit; here it is dropped and only the answer is
    // returned.
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> results;
    World().OverlapSphere(centre, radius, results, layerMask, triggers);
    return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 centre, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The caller's vector goes straight through, so storage is allocated only when the colliders
    // found exceed its capacity.
    return World().OverlapSphere(centre, radius, results, layerMask, triggers);
}

}  // namespace engine
