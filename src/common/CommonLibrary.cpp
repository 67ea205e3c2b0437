/*
 * Gathers the library's boot work in two calls, one that runs the type registration of each group
 * in turn and one that initializes pointer input.
 */
#include "common/CommonLibrary.h"

#include "common/binding/BindingTypes.h"
#include "common/callbacks/CallbackTypes.h"
#include "common/collections/CollectionTypes.h"
#include "common/event_components/EventComponentTypes.h"
#include "common/events/EventContext.h"
#include "common/input/PointerInput.h"
#include "common/pooling/PoolingTypes.h"
#include "common/variables/VariableTypes.h"

namespace Ambergrid {

// A new group of types needs its registration call in this list to be covered by the boot.
void RegisterCommonLibraryTypes() {
    Variables::RegisterVariableTypes();
    Events::RegisterEventTypes();
    Pooling::RegisterPoolingTypes();
    RuntimeCollections::RegisterCollectionTypes();
    DataBinding::RegisterBindingTypes();
    Events::CallbackBinding::RegisterCallbackTypes();
    Events::RegisterEventComponentTypes();
}

void StartCommonLibrary() { Corvane::Input::PointerInput::Initialize(); }

}  // namespace Ambergrid
