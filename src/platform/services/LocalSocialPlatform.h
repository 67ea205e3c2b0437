#pragma once
#include <functional>
#include <memory>

#include "platform/services/EventSink.h"
#include "platform/services/SocialPlatform.h"

namespace engine {

// A social platform without a network: initialisation completes at the next
// frame; activations and app events go to the event log as service "social".
// HideGame lets a front end (or a test) report the platform's own screen.
class LocalSocialPlatform final : public SocialPlatform {
public:
    static constexpr const char* kService = "social";

    explicit LocalSocialPlatform(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const Parameters& parameters) override;
    void Advance(float unscaledDeltaTime) override;

    // The platform's screen covers (false) or uncovers (true) the game.
    void HideGame(bool isGameShown);
    int activations() const { return activations_; }
    int initCalls() const { return initCalls_; }

private:
    std::shared_ptr<EventSink> sink_;
    std::function<void()> onInitComplete_;
    std::function<void(bool)> onHideGame_;
    bool initialized_ = false;
    bool initPending_ = false;
    int activations_ = 0;
    int initCalls_ = 0;
};

}  // namespace engine
