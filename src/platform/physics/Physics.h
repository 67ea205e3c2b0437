#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mathf.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders. UseGlobal follows
// Physics::queriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Static face of the current engine's PhysicsWorld. Queries test the shapes
// where the transforms stand now, including moves made earlier in this frame.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Colliders on layers a and b neither trigger nor collide with each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit within maxDistance; a collider the ray starts inside is not hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `results` (cleared first), reusing its storage; returns the count.
    static int OverlapSphereNonAlloc(Vector3 centre, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
