/*
 * Makes empty sequences and passes the global controls on to the tween manager. The controls look
 * the manager up with Find and, when there is none, answer 0 or false.
 */
#include "platform/tween/Tween.h"

namespace engine::Tween {

// The return type is qualified because plain Sequence names this function inside the namespace.
// The new sequence has no target and zero length.
engine::Sequence Sequence() {
    return engine::Sequence(
        TweenManager::Get().Create(TweenRecord::Kind::Sequence, nullptr, 0.0f).id());
}

int Kill(const Object& target, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m != nullptr ? m->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m != nullptr ? m->KillAll(complete) : 0;
}

int Complete(const Object& target) {
    TweenManager* m = TweenManager::Find();
    return m != nullptr ? m->Complete(target) : 0;
}

bool IsTweening(const Object& target) {
    const TweenManager* m = TweenManager::Find();
    return m != nullptr && m->IsTweening(target);
}

int ActiveCount() {
    const TweenManager* m = TweenManager::Find();
    return m != nullptr ? m->ActiveCount() : 0;
}

int PlayingCount() {
    const TweenManager* m = TweenManager::Find();
    return m != nullptr ? m->PlayingCount() : 0;
}

}  // namespace engine::Tween
