#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prelude.h"

namespace engine {
class Button;
class InputSource;
class VirtualInput;
}  // namespace engine

namespace engine::frontend {

// What a game shot shares with the runner: set once the game stands at the
// shot's moment, and what went wrong when it never gets there.
struct ShotProgress {
    bool ready = false;
    std::string stuckAt;  // the step that was waiting when the runner gave up
};

// Plays the real game to a named moment on the virtual clock the way a player
// would: taps the buttons the screens show (found by name, hit-tested like a
// finger), holds swipes across the screen, waits for screens to come up. It
// takes the pointer from the window while it plays and hands it back once the
// moment is reached, so `--shot NAME` in the window lets the player go on.
// It survives scene loads; steps run one after the other, each until it
// reports done.
class GameShotDirector : public Behaviour {
public:
    struct Step {
        std::string what;  // for the log and the "stuck at" message
        std::function<bool(GameShotDirector&)> run;  // true when done
    };

    std::vector<Step> steps;
    std::shared_ptr<ShotProgress> progress;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds and frames since the current step began.
    float stepTime() const { return stepTime_; }
    int stepFrames() const { return stepFrames_; }

    // Taps the centre of the active, interactable button called `name` once
    // it is the top-most thing under that point; true on the frame it taps.
    bool TapButton(std::string_view name);
    // True while such a button is up and reachable.
    bool ButtonReady(std::string_view name);
    // Holds the pointer down near the bottom of the screen and sweeps it
    // sideways, turning every `period` seconds, so bills fly both ways.
    void HoldSwipe(float period);
    void Release();
    void Tap(Vector2 screenPoint);
    engine::VirtualInput& pointer();

    // Common steps.
    static Step Wait(float seconds);
    static Step WaitFor(std::string what, std::function<bool()> condition);
    static Step TapWhenReady(std::string buttonName);
    // Swipes while the condition holds false, then lets go.
    static Step SwipeUntil(std::string what, std::function<bool()> condition, float period = 0.7f);

private:
    engine::Button* ReachableButton(std::string_view name);
    void TakeInput();
    void GiveInputBack();

    std::size_t current_ = 0;
    float stepTime_ = 0.0f;
    int stepFrames_ = 0;
    int framesAlive_ = 0;
    bool took_ = false;
    bool pressed_ = false;
    int sweepSide_ = 1;
    float sweepClock_ = 0.0f;
    engine::InputSource* previous_ = nullptr;
};

}  // namespace engine::frontend
