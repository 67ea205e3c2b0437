/*
 * Imitates a social platform whose start-up takes until the next frame. Init only stores the
 * callbacks; the following Advance marks the platform initialised, writes the record and runs the
 * completion callback. Activations are refused before that point, while app events are written at
 * any time.
 */
#include "platform/services/LocalSocialPlatform.h"

#include <string>
#include <utility>
#include <variant>

#include "platform/core/Debug.h"

namespace engine {

void LocalSocialPlatform::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    ++initCalls_;
    if (initialized_ || initPending_) {
        Debug::LogWarning("social platform: Init called again; ignored");
        return;
    }
    onInitComplete_ = std::move(onInitComplete);
    onHideGame_ = std::move(onHideGame);
    initPending_ = true;
}

void LocalSocialPlatform::Advance(float /*unscaledDeltaTime*/) {
    if (!initPending_) return;
    initPending_ = false;
    // Set before the callback runs, so the callback can already call ActivateApp.
    initialized_ = true;
    sink_->Write(EventRecord::Now(kService, "init"));
    if (auto done = onInitComplete_) done();
}

void LocalSocialPlatform::ActivateApp() {
    if (!initialized_) {
        Debug::LogWarning("social platform: ActivateApp before initialisation; ignored");
        return;
    }
    ++activations_;
    sink_->Write(EventRecord::Now(kService, "activate_app"));
}

void LocalSocialPlatform::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                      const Parameters& parameters) {
    EventRecord record = EventRecord::Now(kService, std::string(name));
    if (valueToSum) record.params["valueToSum"] = *valueToSum;
    for (const auto& [key, value] : parameters) {
        // Keeps each parameter's own type in the JSON; a parameter named valueToSum replaces the
        // value set above.
        std::visit([&, &k = key](const auto& v) { record.params[k] = v; }, value);
    }
    sink_->Write(record);
}

void LocalSocialPlatform::HideGame(bool isGameShown) {
    // Does nothing until Init has supplied a callback.
    if (auto hide = onHideGame_) hide(isGameShown);
}

}  // namespace engine
