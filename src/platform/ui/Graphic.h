#pragma once
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

// Something a canvas draws in its RectTransform. The drawn colour is
// color x rendererColor, with the alpha of the canvas groups above it; a
// version counter tells the front end when to rebuild its geometry.
class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color color);
    // Hit by the pointer (and so blocking what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target);

    // The material set on this graphic, or the canvas default when none is.
    Material* material() const;
    Material* materialOverride() const;
    void SetMaterial(Material* material);

    // A tint kept apart from `color`, for state transitions (a pressed
    // button darkens without touching the colour game code animates).
    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color color);
    void SetRendererAlpha(float alpha);

    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // Whether the pointer at `screenPoint` is inside the rect as drawn;
    // `eventCamera` is null for overlay canvases.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera);

    std::uint64_t version() const { return version_; }
    void SetVerticesDirty() { ++version_; }

    bool IsPointerHandler() const override { return false; }
    Graphic* AsGraphic() final { return this; }
    // The canvas system keeps each canvas's graphics; these tell it.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;

private:
    // The rect's world corners as last worked out, kept while the transform
    // and the layout stay put: the pointer is tested against every target
    // each frame it is down.
    const Vector3 (&WorldCorners(const RectTransform& rect))[4];

    Color color_ = Color::white();
    Color rendererColor_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    std::uint64_t version_ = 1;
    Vector3 corners_[4]{};
    Vector2 cornersMin_{0.0f};  // their x/y bounds
    Vector2 cornersMax_{0.0f};
    std::uint64_t cornersTransformVersion_ = 0;
    std::uint64_t cornersLayoutVersion_ = 0;  // 0: never worked out (layout versions start at 1)
};

}  // namespace engine
