#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectLists.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem() {
    // Systems made while the frame walks the system list would upset its
    // order, so the screen cameras read exists before it does.
    Engine::Current().System<InputSystem>();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(Renderer& renderer) {
    renderer.registryIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
    renderersUnsorted_ = true;
    ++listVersion_;
}

void RenderSystem::Remove(Renderer& renderer) {
    const std::size_t at = renderer.registryIndex_;
    if (at >= renderers_.size() || renderers_[at] != &renderer) return;
    renderers_[at] = nullptr;
    rendererGaps_ = true;
    ++listVersion_;
}

void RenderSystem::SortingChanged() {
    renderersUnsorted_ = true;
    ++listVersion_;
}

const std::vector<Renderer*>& RenderSystem::renderers() {
    if (!rendererGaps_ && !renderersUnsorted_) return renderers_;
    if (rendererGaps_) std::erase(renderers_, nullptr);
    if (renderersUnsorted_) {
        std::sort(renderers_.begin(), renderers_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder() != b->sortingOrder())
                return a->sortingOrder() < b->sortingOrder();
            return a->GetInstanceID() < b->GetInstanceID();
        });
    }
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = i;
    rendererGaps_ = false;
    renderersUnsorted_ = false;
    return renderers_;
}

void RenderSystem::Add(Camera& camera) {
    InsertByCreation(cameras_, camera);
    ++listVersion_;
}

void RenderSystem::Remove(Camera& camera) {
    if (EraseItem(cameras_, camera)) ++listVersion_;
}

std::vector<Camera*> RenderSystem::camerasInDrawOrder() const {
    std::vector<Camera*> ordered = cameras_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return ordered;
}

void RenderSystem::Add(ParticleSystem& system) {
    InsertByCreation(particleSystems_, system);
    ++listVersion_;
}

void RenderSystem::Remove(ParticleSystem& system) {
    if (EraseItem(particleSystems_, system)) ++listVersion_;
}

RenderTexture* RenderSystem::activeRenderTexture() const {
    return active_.Get();
}

void RenderSystem::SetActiveRenderTexture(RenderTexture* target) {
    active_ = target;
}

Material& RenderSystem::defaultMaterial() {
    if (!defaultMaterial_) defaultMaterial_ = std::make_unique<Material>("Default-Material");
    return *defaultMaterial_;
}

void RenderSystem::LateFrame() {
    // Particle systems never call game code, so the list cannot change under us.
    const float dt = Time::deltaTime();
    const float unscaledDt = Time::unscaledDeltaTime();
    for (ParticleSystem* system : particleSystems_) system->Step(dt, unscaledDt);
    UpdateVisibility();
}

bool RenderSystem::SeenNow(const Renderer& renderer) const {
    const Bounds bounds = renderer.bounds();
    const int layer = renderer.gameObject().layer();
    return std::any_of(cameras_.begin(), cameras_.end(),
                       [&](const Camera* camera) { return camera->culling().Sees(bounds, layer); });
}

void RenderSystem::UpdateVisibility() {
    const std::uint64_t previous = cullCount_++;
    // Nobody to tell: isVisible() asks the cameras when it is called.
    if (Engine::Current().visibilityListenerCount() == 0) return;
    std::vector<Camera::Culling>& views = views_;
    views.clear();
    for (const Camera* camera : cameras_) views.push_back(camera->culling());

    changes_.clear();
    for (Renderer* renderer : renderers_) {
        if (renderer == nullptr) continue;  // left this frame; the gap closes in renderers()
        if (renderer->gameObject().visibilityListenerCount() == 0) continue;
        // One that went unculled last time (nobody listened) starts unseen, as a new one does.
        if (renderer->culledAt_ != previous) renderer->visible_ = false;
        renderer->culledAt_ = cullCount_;
        const Bounds bounds = renderer->bounds();
        const int layer = renderer->gameObject().layer();
        const bool seen = std::any_of(views.begin(), views.end(), [&](const Camera::Culling& view) {
            return view.Sees(bounds, layer);
        });
        if (seen != renderer->visible_) {
            renderer->visible_ = seen;
            changes_.emplace_back(renderer, seen);
        }
    }
    // Callbacks may enable, disable or destroy renderers: tell them only now.
    auto pending = std::move(changes_);
    for (const auto& [ref, visible] : pending) {
        Renderer* renderer = ref.Get();
        // An earlier callback may have switched it off (and told it so) already.
        if (renderer == nullptr || renderer->isDestroying() || renderer->visible_ != visible)
            continue;
        SendVisibility(renderer->gameObject(), visible);
    }
    pending.clear();
    changes_ = std::move(pending);
}

void RenderSystem::SendVisibility(GameObject& object, bool visible) {
    RenderSystem& system = Engine::Current().System<RenderSystem>();
    // Lists kept between calls, one per nesting depth (a callback may switch
    // another renderer off), so a renderer entering or leaving view allocates nothing.
    if (system.visibilityDepth_ == system.visibilityTargets_.size()) system.visibilityTargets_.emplace_back();
    std::vector<Ref<Behaviour>>& targets = system.visibilityTargets_[system.visibilityDepth_];
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(system.visibilityDepth_);
    std::vector<Behaviour*>& behaviours = system.visibilityBehaviours_;
    behaviours.clear();
    object.GetComponents(behaviours);
    // As handles: a callback may destroy the behaviours after it.
    targets.assign(behaviours.begin(), behaviours.end());
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        if (b == nullptr || b->isDestroying()) continue;
        if (visible) {
            Engine::Guard(*b, "OnBecameVisible", [b] { b->OnBecameVisible(); });
        } else {
            Engine::Guard(*b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
        }
    }
    targets.clear();
}

}  // namespace engine
