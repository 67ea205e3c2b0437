#pragma once
#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// The settings and controls shared by TweenHandle and Sequence; every setter
// returns the handle itself so calls chain:
//   Tween::Move(t, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Land(); });
// A handle is a generational id into the pool: once its tween has finished
// (and was auto-killed) or was killed, IsActive() is false and every setter
// and control is a no-op. Settings that shape the timeline (delay, loops,
// relative, From) take effect only before the tween first plays.
template <class Self>
class TweenControls {
public:
    TweenId id() const { return id_; }

    // Alive: not killed and not recycled. A finished tween with SetAutoKill(false) stays active.
    bool IsActive() const { return Record() != nullptr; }
    bool IsPlaying() const {
        const TweenManager* m = TweenManager::Find();
        return m != nullptr && m->IsPlaying(id_);
    }
    bool IsComplete() const {
        const TweenRecord* r = Record();
        return r != nullptr && r->complete;
    }
    // One loop's length in seconds (delay excluded), or all loops (-1 loops: infinity).
    float Duration(bool includeLoops = false) const {
        const TweenRecord* r = Record();
        if (r == nullptr) return 0.0f;
        return static_cast<float>(includeLoops ? r->span() - r->delay : r->duration);
    }
    // Seconds played since the delay ended, all loops included.
    float Elapsed() const {
        const TweenRecord* r = Record();
        return r == nullptr ? 0.0f : static_cast<float>(std::max(0.0, r->state->position - r->delay));
    }
    int CompletedLoops() const {
        const TweenRecord* r = Record();
        return r == nullptr ? 0 : r->stepsDone;
    }

    Self& SetEase(Ease ease) {
        if (TweenRecord* r = Edit()) {
            r->ease = ease;
            r->easeParams = {};
        }
        return self();
    }
    // Back: the overshoot (default 1.70158). Elastic: the amplitude (default 1).
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        if (TweenRecord* r = Edit()) {
            r->ease = ease;
            r->easeParams = {};
            r->easeParams.overshoot = overshootOrAmplitude;
            r->easeParams.amplitude = overshootOrAmplitude;
        }
        return self();
    }
    // Elastic: amplitude and period.
    Self& SetEase(Ease ease, float amplitude, float period) {
        if (TweenRecord* r = Edit()) {
            r->ease = ease;
            r->easeParams = {};
            r->easeParams.amplitude = amplitude;
            r->easeParams.period = period;
        }
        return self();
    }
    // Seconds before the tween starts (once, not per loop).
    Self& SetDelay(float seconds) {
        if (TweenRecord* r = Timeline("SetDelay")) r->delay = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // -1 loops for ever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (TweenRecord* r = Timeline("SetLoops")) {
            r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            r->loopType = type;
        }
        return self();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (TweenRecord* r = Timeline("SetRelative", false)) r->relative = relative;
        return self();
    }
    // Runs on unscaled time: keeps going while Time::timeScale() is 0.
    Self& SetUnscaledTime(bool unscaled = true) {
        if (TweenRecord* r = Edit()) r->unscaled = unscaled;
        return self();
    }
    // Off: the finished tween stays alive (and can be restarted) until killed.
    Self& SetAutoKill(bool autoKill) {
        if (TweenRecord* r = Edit()) r->autoKill = autoKill;
        return self();
    }
    // Binds the tween to an object: it dies silently with it and Tween::Kill(object)
    // reaches it. Value tweens whose getter or setter touch a component should be
    // bound to it.
    Self& SetTarget(const Object& target) {
        if (TweenRecord* r = Edit()) r->target = Ref<Object>(const_cast<Object*>(&target));
        return self();
    }
    // Plays from the given end value to the present one (a relative end counts
    // from the present value); the from value is shown at once.
    Self& From() {
        if (TweenManager* m = TweenManager::Find()) m->MakeFrom(id_);
        return self();
    }

    // Callbacks keep captures of up to 48 bytes inline; larger ones allocate.
    template <class F>
    Self& OnStart(F&& fn) {
        return Set(&TweenRecord::onStart, std::forward<F>(fn));
    }
    // After every frame's new value.
    template <class F>
    Self& OnUpdate(F&& fn) {
        return Set(&TweenRecord::onUpdate, std::forward<F>(fn));
    }
    // At the end of every loop, the last included.
    template <class F>
    Self& OnStepComplete(F&& fn) {
        return Set(&TweenRecord::onStepComplete, std::forward<F>(fn));
    }
    // Once, when the tween reaches its end (never for a tween that loops for ever).
    template <class F>
    Self& OnComplete(F&& fn) {
        return Set(&TweenRecord::onComplete, std::forward<F>(fn));
    }
    // When the tween is killed or auto-killed at its end; not when its target dies.
    template <class F>
    Self& OnKill(F&& fn) {
        return Set(&TweenRecord::onKill, std::forward<F>(fn));
    }

    // Kill(true) first jumps to the end, firing OnComplete.
    void Kill(bool complete = false) const {
        if (TweenManager* m = TweenManager::Find()) m->Kill(id_, complete);
    }
    // Jumps to the end (no effect on a tween that loops for ever).
    void Complete() const {
        if (TweenManager* m = TweenManager::Find()) m->Complete(id_);
    }
    void Pause() const {
        if (TweenManager* m = TweenManager::Find()) m->SetPlaying(id_, false);
    }
    void Play() const {
        if (TweenManager* m = TweenManager::Find()) m->SetPlaying(id_, true);
    }
    void TogglePause() const {
        if (IsPlaying()) {
            Pause();
        } else {
            Play();
        }
    }
    // Back to the start (delay included) and playing; start values are kept.
    void Restart() const {
        if (TweenManager* m = TweenManager::Find()) m->Restart(id_);
    }

    friend bool operator==(const TweenControls& a, const TweenControls& b) {
        return a.id_ == b.id_;
    }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}

    TweenRecord* Record() const {
        TweenManager* m = TweenManager::Find();
        return m != nullptr ? m->Resolve(id_) : nullptr;
    }
    // For changing settings (see TweenManager::Edit).
    TweenRecord* Edit() const {
        TweenManager* m = TweenManager::Find();
        return m != nullptr ? m->Edit(id_) : nullptr;
    }

    TweenId id_;

private:
    Self& self() { return static_cast<Self&>(*this); }

    // Settings that shape the timeline: only before the tween plays, and the
    // ones that change its length only before it joins a sequence.
    TweenRecord* Timeline(const char* setter, bool changesLength = true) const {
        TweenRecord* r = Edit();
        if (r == nullptr) return nullptr;
        if (r->started) {
            Debug::LogWarningFormat("Tween {} ignored: the tween has already started", setter);
            return nullptr;
        }
        if (changesLength && r->isNested()) {
            Debug::LogWarningFormat(
                "Tween {} ignored: set it before adding the tween to a sequence", setter);
            return nullptr;
        }
        return r;
    }

    template <class F>
    Self& Set(TweenCallback TweenRecord::*slot, F&& fn) {
        if (TweenRecord* r = Edit()) r->*slot = std::forward<F>(fn);
        return self();
    }
};

}  // namespace engine
