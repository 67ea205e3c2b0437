/*
 * Adds the typed blend that an animation calls once per update.
 */
#pragma once
#include "common/animation/Lerper.h"

namespace Ambergrid::Modules {

template <class T>
class TypedLerper : public Lerper {
public:
    virtual T Lerp(T a, T b, float t) const = 0;
};

}  // namespace Ambergrid::Modules
