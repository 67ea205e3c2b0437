/*
 * Ties a drawable to the RenderSystem: OnEnable registers it, OnDisable or the destructor takes it
 * out, and registered_ guards against doing so twice. While it is registered, the system's
 * visibility pass calls bounds() and writes visible_ and culledAt_, which isVisible() reads back
 * when the object has listeners.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace engine {

// Covers a renderer destroyed while still registered, whose raw pointer would otherwise stay in
// the system's list. Engine and system are looked up with null checks, as either may be absent by
// then.
Renderer::~Renderer() {
    if (!registered_) return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<RenderSystem>()) system->Remove(*this);
    }
}

void Renderer::SetSharedMaterial(Material* material) {
    sharedMaterial_ = material;
}

Material* Renderer::material() {
    if (hasInstanceMaterial()) return instance_.get();
    const Material* source = sharedMaterial_.Get();
    if (source == nullptr) source = &Engine::Current().System<RenderSystem>().defaultMaterial();
    auto copy = std::make_unique<Material>(*source);
    copy->SetName(source->name() + " (Instance)");
    instance_ = std::move(copy);
    // Pointing the shared slot at the copy makes hasInstanceMaterial() true, so the next call
    // returns it. Once another material is assigned, the next call copies that one and frees this
    // instance.
    sharedMaterial_ = instance_.get();
    return instance_.get();
}

void Renderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (registered_) Engine::Current().System<RenderSystem>().SortingChanged();
}

Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform& t = transform();
    const std::uint64_t version = t.version();
    // The cached box holds only for the same transform, at the same version, with an unchanged
    // local box.
    if (worldOf_ == &t && worldAt_ == version && local.center == worldFrom_.center &&
        local.extents == worldFrom_.extents) {
        return world_;
    }
    const Matrix4x4& m = t.localToWorldMatrix();
    Bounds world;
    world.center = Vector3(m * Vector4(local.center, 1.0f));
    // Each world extent is the sum of the local extents along the rotated,
    // scaled axes.
    for (int row = 0; row < 3; ++row) {
        // The matrix is indexed column first, so m[0][row] is the local x axis's share of this
        // world axis. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3); abs keeps
        // negative terms from shrinking the box.
        world.extents[row] = std::abs(m[0][row]) * local.extents.x +
                             std::abs(m[1][row]) * local.extents.y +
                             std::abs(m[2][row]) * local.extents.z;
    }
    world_ = world;
    worldFrom_ = local;
    worldOf_ = &t;
    worldAt_ = version;
    return world;
}

bool Renderer::isVisible() const {
    if (!registered_) return false;
    const RenderSystem& system = Engine::Current().System<RenderSystem>();
    // A differing count means the latest pass did not cull this renderer, so visible_ is out of
    // date and counts as unseen.
    if (gameObject().visibilityListenerCount() > 0) return culledAt_ == system.cullCount() && visible_;
    return system.SeenNow(*this);
}

void Renderer::OnEnable() {
    Engine::Current().System<RenderSystem>().Add(*this);
    registered_ = true;
}

void Renderer::OnDisable() {
    const bool wasVisible = visible_;
    // Cleared before any callback runs, so isVisible() is already false there and a "became
    // visible" still queued in UpdateVisibility is dropped.
    visible_ = false;
    if (registered_) {
        registered_ = false;
        if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
    }
    // Switching the renderer off hides it at once; a whole object going away
    // or inactive tells its behaviours nothing more.
    if (wasVisible && !gameObject().isDestroying() && gameObject().activeInHierarchy()) {
        RenderSystem::SendVisibility(gameObject(), false);
    }
}

}  // namespace engine
