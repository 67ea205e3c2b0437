#include "presentation/behaviours/FPSCounter.h"

#include <fmt/format.h>

#include "platform/core/Time.h"

namespace Ambergrid::Runtime::Utility {

void FPSCounter::Update() {
    timer.Update(engine::Time::deltaTime());
}

void FPSCounter::Show() {
    auto* label = text.Get();
    if (label == nullptr) return;
    const float frame = engine::Time::smoothDeltaTime();
    // Before the first timed frame there is no rate to show.
    const int fps = frame > 0.0f ? static_cast<int>(1.0f / frame) : 0;
    label->SetText(fmt::format("FPS: {0}", fps));
}

}  // namespace Ambergrid::Runtime::Utility
