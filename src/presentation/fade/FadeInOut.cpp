/*
 * Runs each transition as two chained animations on one shared image: the cover animation, whose
 * completion runs the caller's action, and the uncover animation, which starts a few frames later
 * and finally switches the canvas off. The canvas and image are either taken from the object or
 * built in code, once, at Start or at the first transition if that comes sooner. One overload
 * animates the image's colour, the other a material property.
 */
#include "presentation/fade/FadeInOut.h"

#include <memory>
#include <utility>

#include "common/animation/AnimationModule.h"
#include "common/conditionals/Conditional.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Ambergrid::Runtime::UI {

using Ambergrid::Modules::AnimationModule;
using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::Interpolator;


void FadeInOut::Awake() {
    SetupInstance(true);
}

void FadeInOut::SetupCover() {
    engine::Object::DontDestroyOnLoad(&gameObject());
    // Start and both transitions can call this, so an existing canvas ends the setup here and the
    // cover is not built twice.
    if (canvas != nullptr) return;

    if (auto* own = GetComponent<engine::Canvas>()) {
        canvas = own;
        // An authored canvas stays off until a transition switches it on. The built one below is
        // on from the start, with a clear image.
        own->SetEnabled(false);
        std::vector<engine::Image*> images;
        for (engine::Transform* child : transform().children()) {
            child->gameObject().GetComponentsInChildren(images, true);
            // The first child that has an image in its subtree supplies the cover; later children
            // are not searched.
            if (!images.empty()) break;
        }
        if (!images.empty()) {
            image = images.front();
            image->SetColor(image->color().WithAlpha(0.0f));
        }
        return;
    }

    gameObject().AddComponent<engine::RectTransform>();
    auto* built = gameObject().AddComponent<engine::Canvas>();
    built->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    built->SetSortingOrder(COVER_SORTING_ORDER);
    auto* scaler = gameObject().AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(1080.0f, 1920.0f);
    built->SetEnabled(true);
    canvas = built;

    GameObject* child = GameObject::Create("Image", &transform());
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetLocalScale(engine::Vector3(1.0f));
    rect->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    auto* cover = child->AddComponent<engine::Image>();
    cover->SetColor(engine::Color::clear());
    // While see-through it must not swallow taps meant for the game's UI.
    cover->SetRaycastTarget(false);
    image = cover;
    StartRoutine(StretchImage(cover));
}

// Stretches the image over its parent one frame after it is built. It holds a Ref because the
// image may be destroyed during that frame, which ends the routine.
engine::Routine FadeInOut::StretchImage(engine::Ref<engine::Image> target) {
    co_await engine::NextFrame{};
    auto* img = target.Get();
    if (img == nullptr) co_return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&img->transform());
    if (rect == nullptr) co_return;
    rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    rect->SetPivot(engine::Vector2(0.5f, 0.5f));
    rect->SetAnchoredPosition(engine::Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(engine::Vector2(1.0f, 1.0f));
}

void FadeInOut::SetCanvasOn(bool on) {
    if (auto* c = canvas.Get()) c->SetEnabled(on);
}

void FadeInOut::UncoverLater(Action uncover) {
    Conditional::WaitFrames(COVERED_FRAMES).Do(std::move(uncover));
}

void FadeInOut::DoTransition(Action onOut, float duration, engine::Color color,
                             float durationOutPercent) {
    // The action runs inside this call, before any canvas or image is touched.
    if (duration < 0.01f) {
        if (onOut) onOut();
        return;
    }
    if (canvas == nullptr) SetupCover();
    SetCanvasOn(true);
    if (auto* img = image.Get()) {
        // Removes the material that an earlier shader transition left on the shared image, so that
        // the plain colour is drawn.
        img->SetMaterial(nullptr);
        img->SetColor(color);
    }
    // The setter holds a Ref and looks the image up at each step, so an image destroyed during the
    // animation is skipped.
    auto setColor = [target = image](engine::Color c) {
        if (auto* img = target.Get()) img->SetColor(c);
    };
    const engine::Ref<FadeInOut> self = this;

    // Built before the cover animation because that one's completion captures it. With duration
    // 0.7 and share 0.6, covering takes 0.42 s and uncovering 0.28 s.
    auto uncover = AnimationModule::Animate<engine::Color>(setColor);
    uncover->From(color)
        .To(color.WithAlpha(0.0f))
        .For((1.0f - durationOutPercent) * duration)
        .With(Interpolator::Smooth())
        .OnCompleted([self] {
            if (auto* fade = self.Get()) fade->SetCanvasOn(false);
        });

    auto cover = AnimationModule::Animate<engine::Color>(setColor);
    cover->From(color.WithAlpha(0.0f))
        .To(color)
        .For(durationOutPercent * duration)
        .With(Interpolator::Accelerate(1.0f))
        .OnCompleted([onOut = std::move(onOut), uncover] {
            // The action runs at full cover, and the wait is counted from its return. The lambda's
            // copy of uncover keeps the animation alive until it starts.
            if (onOut) onOut();
            UncoverLater([uncover] { uncover->Start(); });
        });
    cover->Start();
}

// Here the image keeps its colour and only the material's values move. There is no shortcut for
// short durations. With a null mat the setter does nothing, but the timing and onOut are still set
// up.
void FadeInOut::DoTransition(Action onOut, float duration, engine::Color color,
                             float durationOutPercent, engine::Material* mat) {
    if (canvas == nullptr) SetupCover();
    const engine::Ref<engine::Material> material = mat;
    // Reset before the canvas goes on, since the material may still hold the value of an earlier
    // transition.
    if (mat != nullptr) mat->SetFloat(HASH_TRANSITION, 0.0f);
    if (auto* img = image.Get()) {
        img->SetMaterial(mat);
        img->SetColor(color);
    }
    SetCanvasOn(true);
    auto setTransition = [material](float v) {
        if (auto* m = material.Get()) m->SetFloat(HASH_TRANSITION, v);
    };
    const engine::Ref<FadeInOut> self = this;

    auto uncover = AnimationModule::Animate<float>(setTransition);
    uncover->From(1.0f)
        .To(0.0f)
        .For((1.0f - durationOutPercent) * duration)
        .With(Interpolator::Decelerate(1.0f))
        .OnCompleted([self] {
            if (auto* fade = self.Get()) fade->SetCanvasOn(false);
        });

    // HASH_IN tells the shader which half is running: 1 while HASH_TRANSITION climbs from 0 to 1,
    // then -1, set after onOut, while it falls back to 0.
    if (mat != nullptr) mat->SetFloat(HASH_IN, 1.0f);

    auto cover = AnimationModule::Animate<float>(setTransition);
    cover->From(0.0f)
        .To(1.0f)
        .For(durationOutPercent * duration)
        .OnCompleted([onOut = std::move(onOut), uncover, material] {
            if (onOut) onOut();
            if (auto* m = material.Get()) m->SetFloat(HASH_IN, -1.0f);
            UncoverLater([uncover] { uncover->Start(); });
        });
    cover->Start();
}

}  // namespace Ambergrid::Runtime::UI
