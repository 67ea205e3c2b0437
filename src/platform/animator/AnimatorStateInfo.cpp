/*
 * Tells whether a state answers to a name, by comparing hashes rather than text.
 */
#include "platform/animator/AnimatorStateInfo.h"

#include "platform/animator/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace engine
