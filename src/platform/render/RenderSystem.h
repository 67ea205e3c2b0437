#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace engine {

class Behaviour;
class Material;
class ParticleSystem;
class RenderTexture;
class Renderer;

// The rendering model of one engine: the live renderers, cameras and particle
// systems, the fog settings and the active render target. In LateFrame it
// advances particles and works out which renderers some camera sees, sending
// OnBecameVisible/OnBecameInvisible, so headless runs behave like the window.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // After other systems' late work (camera rigs settle in LateUpdate).
    int phaseOrder() const override { return 100; }
    void LateFrame() override;

    // Enabled renderers on active objects, in draw order: sortingOrder, then
    // creation. Stable from frame to frame.
    const std::vector<Renderer*>& renderers();
    // Enabled cameras on active objects, in creation order.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The same, in the order they draw: by depth, then creation.
    std::vector<Camera*> camerasInDrawOrder() const;
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    // Bumped when a renderer, camera or particle system comes or goes, or a
    // renderer's sorting order changes.
    std::uint64_t listVersion() const { return listVersion_; }

    RenderSettingsState& settings() { return settings_; }
    RenderTexture* activeRenderTexture() const;
    void SetActiveRenderTexture(RenderTexture* target);
    // What renderers without a material draw with.
    Material& defaultMaterial();

    // The visibility pass on its own (LateFrame runs it after the particles).
    // It culls only the renderers of objects with a behaviour that listens for
    // visibility; with none in the engine it costs nothing.
    void UpdateVisibility();
    // Visibility passes so far.
    std::uint64_t cullCount() const { return cullCount_; }
    // Whether some enabled camera sees the renderer as things stand now.
    bool SeenNow(const Renderer& renderer) const;
    // Tells every behaviour of the object that it became visible or invisible.
    static void SendVisibility(GameObject& object, bool visible);

private:
    friend class Renderer;
    friend class Camera;
    friend class ParticleSystem;
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void SortingChanged();

    // A renderer that leaves leaves a null slot (each knows its slot), so n
    // renderers switched off in a row cost O(n); renderers() closes the gaps.
    std::vector<Renderer*> renderers_;
    bool renderersUnsorted_ = false;
    bool rendererGaps_ = false;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particleSystems_;
    std::uint64_t listVersion_ = 1;
    RenderSettingsState settings_;
    Ref<RenderTexture> active_;
    std::unique_ptr<Material> defaultMaterial_;
    std::vector<std::pair<Ref<Renderer>, bool>> changes_;  // reused by the visibility pass
    std::vector<Camera::Culling> views_;
    std::uint64_t cullCount_ = 0;
    // Scratch of SendVisibility: behaviours of the object, and their handles by
    // nesting depth (a deque: a nested call adding a depth moves no outer list).
    std::vector<Behaviour*> visibilityBehaviours_;
    std::deque<std::vector<Ref<Behaviour>>> visibilityTargets_;
    std::size_t visibilityDepth_ = 0;
};

}  // namespace engine
