/*
 * Samples through the registered module, asking HasInstance first because Instance() could create
 * one.
 */
#include "common/input/PointerInputSampler.h"

#include "common/input/PointerInputModule.h"

namespace Corvane::Input {

void PointerInputSampler::BeginFrame() {
    if (!PointerInputModule::HasInstance()) return;
    PointerInputModule* module = PointerInputModule::Instance();
    if (module != nullptr && module->isActiveAndEnabled()) module->Sample();
}

}  // namespace Corvane::Input
