#pragma once
#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;

// Draws a sprite (or a plain colour rectangle without one) in its rect. A
// filled image shows only fillAmount of it, cut horizontally, vertically or
// radially from fillOrigin.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;
    ~Image() override;

    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* sprite);
    // Shown instead of `sprite` while set (selectable sprite swaps).
    Sprite* overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(Sprite* sprite);
    Sprite* activeSprite() const { return overrideSprite_ != nullptr ? overrideSprite_ : sprite_; }

    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rect to the sprite's pixel size (scaled by the canvas's
    // reference pixels per unit over the sprite's).
    void SetNativeSize();
    // The part of the local rect a linear fill leaves visible, with the same
    // share of the sprite's UV square; radial fills and unfilled images give
    // the whole rect (the front end cuts radial fills itself).
    Rect FilledRect(Rect* uv = nullptr) const;

private:
    Sprite* sprite_ = nullptr;
    Sprite* overrideSprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
