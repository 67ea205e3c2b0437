#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace engine {

// Base of everything drawn in the 3D scene. Holds the shared material and,
// once `material()` has been asked for, a private copy of it that this
// renderer owns. Visibility is worked out by the RenderSystem each frame.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    Material* sharedMaterial() const { return sharedMaterial_.Get(); }
    // Replaces the material; an instance made earlier stays alive with this
    // renderer but is no longer drawn.
    void SetSharedMaterial(Material* material);
    // This renderer's own copy of its material, made on the first call (from
    // the shared material, or the default one) and returned from then on.
    // Changing it leaves every other user of the shared material alone.
    Material* material();
    // Assigns the material as is (no copy), like SetSharedMaterial.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    bool hasInstanceMaterial() const {
        return instance_ != nullptr && sharedMaterial_ == instance_.get();
    }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Seen by some camera. Where a behaviour of the object listens for
    // visibility, as the end of the last frame found it (the moment its
    // callbacks were sent); elsewhere nobody is told, so the frame skips it
    // and the cameras are asked now.
    bool isVisible() const;
    // World-space box around what is drawn.
    Bounds bounds() const;
    virtual Bounds localBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class RenderSystem;

    Ref<Material> sharedMaterial_;
    std::unique_ptr<Material> instance_;
    int sortingOrder_ = 0;
    bool visible_ = false;
    bool registered_ = false;
    std::uint64_t culledAt_ = 0;  // the render system's cull count when visible_ was last worked out
    std::size_t registryIndex_ = 0;  // its slot in the render system's list while registered
    // bounds() as last worked out, for the transform and local box it came from:
    // culling asks every frame, and most things have not moved.
    mutable Bounds world_{};
    mutable Bounds worldFrom_{};
    mutable const Transform* worldOf_ = nullptr;
    mutable std::uint64_t worldAt_ = 0;
};

}  // namespace engine
