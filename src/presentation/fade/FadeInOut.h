#pragma once
#include <functional>

#include "common/modules/SingletonBehaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Ambergrid::Runtime::UI {

// The full-screen cover through which scenes change: covers the screen, runs
// an action while it is covered (typically a scene load) and uncovers again.
// One instance, kept across scene loads.
class FadeInOut : public Ambergrid::Singletons::SingletonBehaviour<FadeInOut> {
public:
    using Action = std::function<void()>;

    static constexpr int HASH_TRANSITION = engine::Shader::PropertyToID("_Transition");
    static constexpr int HASH_IN = engine::Shader::PropertyToID("_In");
    // The cover it builds draws over the game's canvases (the front end draws
    // overlay canvases by sorting order); one authored above it draws over it.
    static constexpr int COVER_SORTING_ORDER = 10000;
    // Frames the screen stays covered after the action, so a scene loaded by
    // it is built before the cover lifts.
    static constexpr int COVERED_FRAMES = 3;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> image;

    void DoTransition(Action onOut) { DoTransition(std::move(onOut), 0.7f); }
    void DoTransition(Action onOut, float duration) {
        DoTransition(std::move(onOut), duration, engine::Color::black(), 0.6f);
    }
    // Covers with `color` over durationOutPercent x duration (accelerating),
    // runs onOut, and uncovers over the rest (smooth). Below 0.01 s the action
    // runs at once without a cover.
    void DoTransition(Action onOut, float duration, engine::Color color, float durationOutPercent);
    // The same driven by a transition shader through "_Transition" and "_In".
    void DoTransition(Action onOut, float duration, engine::Color color, float durationOutPercent,
                      engine::Material* mat);

    void Awake() override;
    void Start() override { SetupCover(); }

private:
    void SetupCover();
    void SetCanvasOn(bool on);
    // Runs `uncover` after the covered frames.
    static void UncoverLater(Action uncover);
    engine::Routine StretchImage(engine::Ref<engine::Image> target);
};

}  // namespace Ambergrid::Runtime::UI
