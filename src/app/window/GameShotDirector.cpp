/*
 * Plays a scripted list of steps against the virtual pointer by calling the current step's
 * function once a frame and moving on when it returns true. The second Update takes input away
 * from the window, and the end of the list or the destruction of the object gives it back. Steps
 * read the time and frame count of their own run, which start again at zero for the next step. A
 * swipe spans many frames, so the pressed state lives in the director and must be released before
 * the window gets its input back.
 */
#include "app/window/GameShotDirector.h"

#include "app/window/UiReach.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine::frontend {

namespace {

// Looking buttons up by name is a walk over the scene: the waiting steps do
// it a few times a second, not every frame.
constexpr int kLookupEvery = 6;

}  // namespace

void GameShotDirector::Awake() { Object::DontDestroyOnLoad(&gameObject()); }

void GameShotDirector::OnDestroy() { GiveInputBack(); }

engine::VirtualInput& GameShotDirector::pointer() {
    return Engine::Current().System<InputSystem>().virtualInput();
}

void GameShotDirector::TakeInput() {
    InputSystem& input = Engine::Current().System<InputSystem>();
    // The old source has to be remembered before it is replaced. Null stands for the virtual
    // pointer here, as the hand-back below also shows.
    previous_ = &input.source();
    // The window's source has told the screen size by now; the scripted
    // pointer plays on the same screen.
    pointer().SetScreen(Screen::width(), Screen::height(), Screen::dpi());
    input.SetSource(nullptr);
    took_ = true;
}

// Can run twice, at the end of the steps and again on destruction: took_ makes the second call do
// nothing. A pointer still held is let go first, so no press outlives the script.
void GameShotDirector::GiveInputBack() {
    if (!took_) return;
    Release();
    took_ = false;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;
    engine->System<InputSystem>().SetSource(previous_ == &pointer() ? nullptr : previous_);
}

void GameShotDirector::Update() {
    ++framesAlive_;
    // The first frame lets the window announce the screen.
    if (framesAlive_ < 2) return;
    // After the hand-back took_ is false again, so the ready flag is what stops the next frame
    // from taking the input a second time.
    if (!took_ && (progress == nullptr || !progress->ready)) TakeInput();
    if (current_ >= steps.size()) {
        if (progress != nullptr && !progress->ready) {
            progress->ready = true;
            Debug::Log(fmt::format("shot: at its moment after {} frames ({:.1f} s)", Time::frameCount(), Time::time()));
            GiveInputBack();
        }
        return;
    }
    // The reference is used again after the step has run, so a step must not add to or remove from
    // the list.
    Step& step = steps[current_];
    if (progress != nullptr) progress->stuckAt = step.what;
    // The clocks advance after the call, so a step first runs at time 0 and frame 0. At 0.25 s a
    // frame, Wait(1.0) is asked at 0, 0.25, 0.5, 0.75 and 1.0 and ends on the fifth call.
    const bool done = step.run(*this);
    stepTime_ += Time::deltaTime();
    ++stepFrames_;
    if (done) {
        Debug::Log(fmt::format("shot: {} (frame {})", step.what, Time::frameCount()));
        ++current_;
        stepTime_ = 0.0f;
        stepFrames_ = 0;
    }
}

engine::Button* GameShotDirector::ReachableButton(std::string_view name) { return FindReachableButton(name); }

bool GameShotDirector::ButtonReady(std::string_view name) {
    if (stepFrames_ % kLookupEvery != 0) return false;
    return ReachableButton(name) != nullptr;
}

bool GameShotDirector::TapButton(std::string_view name) {
    // Lets the lookup through on step frames 0, 6, 12 and so on, so a button that is already up is
    // tapped at once.
    if (stepFrames_ % kLookupEvery != 0) return false;
    Button* button = ReachableButton(name);
    if (button == nullptr) return false;
    Tap(ScreenCentreOf(*button));
    return true;
}

void GameShotDirector::Tap(Vector2 screenPoint) { pointer().Tap(screenPoint); }

// Meant to be called every frame of a swipe: the first call just presses in the middle, later ones
// move. The period divides the clock and must be above zero.
void GameShotDirector::HoldSwipe(float period) {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    const float y = h * 0.3f;
    if (!pressed_) {
        pointer().Press({w * 0.5f, y});
        pressed_ = true;
        sweepClock_ = 0.0f;
        return;
    }
    sweepClock_ += Time::deltaTime();
    if (sweepClock_ >= period) {
        sweepClock_ = 0.0f;
        sweepSide_ = -sweepSide_;
    }
    // A steady sideways drag: from the middle out to one side and back across.
    const float t = sweepClock_ / period;
    // The bracket climbs from 0 to 1 and falls back within a period. At t = 0.25 x is 0.65 w, at
    // 0.5 it is 0.8 w, and at the turn it is back near the middle, so flipping the side makes no
    // jump. The other side reaches 0.2 w.
    const float x = w * (0.5f + 0.3f * static_cast<float>(sweepSide_) * (t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f));
    pointer().Move({x, y});
}

void GameShotDirector::Release() {
    if (!pressed_) return;
    pointer().Release();
    pressed_ = false;
}

GameShotDirector::Step GameShotDirector::Wait(float seconds) {
    return {fmt::format("waited {:.1f} s", seconds), [seconds](GameShotDirector& d) { return d.stepTime() >= seconds; }};
}

GameShotDirector::Step GameShotDirector::WaitFor(std::string what, std::function<bool()> condition) {
    return {std::move(what), [condition = std::move(condition)](GameShotDirector& d) {
                // The condition is polled every sixth frame, so one that holds for a shorter time
                // can be missed.
                return d.stepFrames() % kLookupEvery == 0 && condition();
            }};
}

GameShotDirector::Step GameShotDirector::TapWhenReady(std::string buttonName) {
    std::string what = "tapped " + buttonName;
    return {std::move(what), [name = std::move(buttonName)](GameShotDirector& d) { return d.TapButton(name); }};
}

GameShotDirector::Step GameShotDirector::SwipeUntil(std::string what, std::function<bool()> condition, float period) {
    return {std::move(what), [condition = std::move(condition), period](GameShotDirector& d) {
                // Asked every frame and before the swipe, so a condition that already holds ends
                // the step without a press.
                if (condition()) {
                    d.Release();
                    return true;
                }
                d.HoldSwipe(period);
                return false;
            }};
}

}  // namespace engine::frontend
