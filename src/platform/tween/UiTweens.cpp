/*
 * Builds tweens for UI components by two routes. Property tweens give To a getter and a setter
 * that capture the component's address, so the lambdas stay usable after the creating function
 * returns. Punch and shake instead ask TweenManager for a tweener that reaches the rect through
 * AnchoredAccess. On both routes the component is also passed as the tween's target.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/PunchTweener.h"
#include "platform/tween/ShakeTweener.h"

namespace engine::Tween {

namespace {

// Lets the punch and shake tweener templates work on a 2D anchored position although their offsets
// are 3D.
struct AnchoredAccess {
    using Base = Vector2;
    RectTransform* rect;

    Vector2 Read() const { return rect->anchoredPosition(); }
    void Write(const Vector2& base, Vector3 offset) const {
        // Adds the offset to the given base and not to the current position, so offsets from
        // successive frames do not pile up; z is dropped.
        rect->SetAnchoredPosition(base + Vector2(offset.x, offset.y));
    }
};

// Axis indexes the vector: 0 is x, 1 is y. The setter reads the whole position again on each write
// and replaces one component, so an X tween and a Y tween can run on the same rect together.
template <int Axis>
TweenHandle AnchorAxis(RectTransform& rect, float end, float duration) {
    return To(
        rect, [r = &rect] { return r->anchoredPosition()[Axis]; },
        [r = &rect](float v) {
            Vector2 p = r->anchoredPosition();
            p[Axis] = v;
            r->SetAnchoredPosition(p);
        },
        end, duration);
}

}  // namespace

TweenHandle Color(Graphic& graphic, engine::Color end, float duration) {
    return To(
        graphic, [g = &graphic] { return g->color(); },
        [g = &graphic](engine::Color c) { g->SetColor(c); }, end, duration);
}

// Changes alpha within the colour the graphic has at that moment, so rgb set by others during the
// fade survives. Color writes the alpha too, so when both run on one graphic the later write
// decides it.
TweenHandle Fade(Graphic& graphic, float endAlpha, float duration) {
    return To(
        graphic, [g = &graphic] { return g->color().a; },
        [g = &graphic](float a) { g->SetColor(g->color().WithAlpha(a)); }, endAlpha, duration);
}

TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration) {
    return To(
        group, [g = &group] { return g->alpha(); }, [g = &group](float a) { g->SetAlpha(a); },
        endAlpha, duration);
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    return To(
        image, [i = &image] { return i->fillAmount(); },
        [i = &image](float v) { i->SetFillAmount(v); }, end, duration);
}

// Overshooting eases carry the position past `end` for a while: from x = 0 to 100, an eased
// progress of 1.1 writes 110.
TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return To(
        rect, [r = &rect] { return r->anchoredPosition(); },
        [r = &rect](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

TweenHandle AnchorPosX(RectTransform& rect, float end, float duration) {
    return AnchorAxis<0>(rect, end, duration);
}

TweenHandle AnchorPosY(RectTransform& rect, float end, float duration) {
    return AnchorAxis<1>(rect, end, duration);
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return To(
        rect, [r = &rect] { return r->sizeDelta(); },
        [r = &rect](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

TweenHandle PunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato,
                           float elasticity) {
    return TweenHandle(TweenManager::Get().CreateTweener<PunchTweener<AnchoredAccess>>(
        &rect, duration, AnchoredAccess{&rect}, Vector3(punch, 0.0f), vibrato, elasticity));
}

TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato,
                           float randomness, bool fadeOut) {
    return TweenHandle(TweenManager::Get().CreateTweener<ShakeTweener<AnchoredAccess>>(
        &rect, duration, AnchoredAccess{&rect}, Vector3(strength, 0.0f), vibrato, randomness,
        fadeOut, true));
}

TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    // Uses the same strength on both axes, so 100 becomes (100, 100). Calls that omit strength
    // land here, because the Vector2 overload has no default for it.
    return ShakeAnchorPos(rect, duration, Vector2(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine::Tween
