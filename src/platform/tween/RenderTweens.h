#pragma once
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

// Tweens of materials and cameras, bound to the material (or camera) they
// change. A renderer's own material is renderer.material(); tweening a shared
// material changes every renderer that uses it.
namespace engine::Tween {

// The main colour ("_Color"/"_BaseColor"), or a named colour property.
TweenHandle Color(Material& material, engine::Color end, float duration);
TweenHandle Color(Material& material, std::string_view property, engine::Color end, float duration);
// The alpha of the main colour.
TweenHandle Fade(Material& material, float endAlpha, float duration);
// A named float property ("_CutoffHeight", ...).
TweenHandle Float(Material& material, std::string_view property, float end, float duration);

// Vertical field of view in degrees.
TweenHandle FieldOfView(Camera& camera, float end, float duration);

}  // namespace engine::Tween
