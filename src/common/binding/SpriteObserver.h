#pragma once
#include "common/binding/DataObserver.h"
#include "common/variables/SpriteReference.h"

namespace Ambergrid::DataBinding {

// Follows a sprite variable.
class SpriteObserver : public DataObserver<Variables::SpriteReference, Variables::SpriteVariable,
                                           engine::CallbackList<engine::Sprite*>, engine::Sprite*> {
};

}  // namespace Ambergrid::DataBinding
