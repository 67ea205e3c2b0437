#pragma once
#include "common/variables/ObjectReferenceVariable.h"
#include "platform/data/Sprite.h"

namespace Ambergrid::Variables {

// A sprite asset chosen at run time or in the editor.
class SpriteVariable final : public ObjectReferenceVariable<engine::Sprite*> {};

}  // namespace Ambergrid::Variables
