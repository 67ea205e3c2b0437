/*
 * Ties each concrete binding type to the string under which it can be looked up. The types come
 * from four namespaces, but their strings carry no namespace.
 */
#include "common/binding/BindingTypes.h"

#include "common/binding/AnimatorParameterController.h"
#include "common/binding/AnimatorParameterHash.h"
#include "common/binding/BoolObserver.h"
#include "common/binding/ColorObserver.h"
#include "common/binding/FloatConditionalInvoke.h"
#include "common/binding/FloatObserver.h"
#include "common/binding/ImageFillSetter.h"
#include "common/binding/IntConditionalInvoke.h"
#include "common/binding/IntObserver.h"
#include "common/binding/SpriteObserver.h"
#include "common/binding/StringObserver.h"
#include "common/binding/TextSetter.h"
#include "common/binding/TextSetterMultiVar.h"
#include "common/binding/TwoWayToggleBinder.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::DataBinding {

void RegisterBindingTypes() {
    // Data refers to a type by this string, not by its C++ name. A class can be renamed freely if
    // its string stays, while a changed string no longer matches data that holds the old one.
    engine::RegisterType<BoolObserver>("BoolObserver");
    engine::RegisterType<IntObserver>("IntObserver");
    engine::RegisterType<FloatObserver>("FloatObserver");
    engine::RegisterType<ColorObserver>("ColorObserver");
    engine::RegisterType<SpriteObserver>("SpriteObserver");
    engine::RegisterType<StringObserver>("StringObserver");
    engine::RegisterType<TwoWayToggleBinder>("TwoWayToggleBinder");
    engine::RegisterType<UI::TextSetter>("TextSetter");
    engine::RegisterType<UI::TextSetterMultiVar>("TextSetterMultiVar");
    engine::RegisterType<UI::ImageFillSetter>("ImageFillSetter");
    // The Runtime prefix is needed: these invokers live in Ambergrid::Runtime::DataBinding, a
    // different namespace from the enclosing Ambergrid::DataBinding that holds the observers.
    engine::RegisterType<Runtime::DataBinding::FloatConditionalInvoke>("FloatConditionalInvoke");
    engine::RegisterType<Runtime::DataBinding::IntConditionalInvoke>("IntConditionalInvoke");
    engine::RegisterType<Runtime::Animators::AnimatorParameterHash>("AnimatorParameterHash");
    engine::RegisterType<Runtime::Animators::AnimatorParameterController>(
        "AnimatorParameterController");
}

}  // namespace Ambergrid::DataBinding
