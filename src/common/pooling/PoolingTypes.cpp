/*
 * Binds the two pooling types to the text names by which the engine looks them up.
 */
#include "common/pooling/PoolingTypes.h"

#include "common/pooling/Pooler.h"
#include "common/pooling/TemplateContainer.h"
#include "platform/data/Reflect.h"

namespace Pooling {

void RegisterPoolingTypes() {
    engine::RegisterType<TemplateContainer>("TemplateContainer");
    engine::RegisterType<Pooler>("Pooler");
}

}  // namespace Pooling
