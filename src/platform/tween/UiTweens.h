#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Tweens of the UI model, each bound to the component it changes.
namespace engine::Tween {

// Colour and alpha of any graphic (Image, Text, ...).
TweenHandle Color(Graphic& graphic, engine::Color end, float duration);
TweenHandle Fade(Graphic& graphic, float endAlpha, float duration);
TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration);
// Image::fillAmount, which stays within 0..1.
TweenHandle FillAmount(Image& image, float end, float duration);

TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration);
TweenHandle AnchorPosX(RectTransform& rect, float end, float duration);
TweenHandle AnchorPosY(RectTransform& rect, float end, float duration);
TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration);

// Punch and shake of the anchored position, as for the transform versions
// (see TransformTweens.h); the offsets stay in the rect's plane.
TweenHandle PunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, float strength = 100.0f,
                           int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine::Tween
