/*
 * Ties each concrete variable class to the string under which the asset loader finds it, as a flat
 * list of registrations with no state kept here.
 */
#include "common/variables/VariableTypes.h"

#include "common/variables/AnimationCurveVariable.h"
#include "common/variables/AnimatorVariable.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/ColorVariable.h"
#include "common/variables/DoubleVariable.h"
#include "common/variables/FloatVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/LayerMaskVariable.h"
#include "common/variables/LongVariable.h"
#include "common/variables/SceneObjectVariable.h"
#include "common/variables/SpriteVariable.h"
#include "common/variables/StringVariable.h"
#include "common/variables/Vector3Variable.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Variables {

// A new variable class needs its include above and a line here before assets can name it. The
// strings are literals, independent of the C++ identifiers: a class can be renamed in code while
// its string stays, but changing a string means changing the assets that use it.
void RegisterVariableTypes() {
    engine::RegisterType<BoolVariable>("BoolVariable");
    engine::RegisterType<IntVariable>("IntVariable");
    engine::RegisterType<LongVariable>("LongVariable");
    engine::RegisterType<FloatVariable>("FloatVariable");
    engine::RegisterType<DoubleVariable>("DoubleVariable");
    engine::RegisterType<StringVariable>("StringVariable");
    engine::RegisterType<ColorVariable>("ColorVariable");
    engine::RegisterType<Vector3Variable>("Vector3Variable");
    engine::RegisterType<LayerMaskVariable>("LayerMaskVariable");
    engine::RegisterType<SpriteVariable>("SpriteVariable");
    engine::RegisterType<SceneObjectVariable>("SceneObjectVariable");
    engine::RegisterType<AnimatorVariable>("AnimatorVariable");
    engine::RegisterType<AnimationCurveVariable>("AnimationCurveVariable");
}

}  // namespace Ambergrid::Variables
